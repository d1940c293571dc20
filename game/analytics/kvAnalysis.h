#pragma once
// The usage-analytics client: the data server's address, the protection and
// log switches, the signing key and the device profile read from the host,
// the typed recording operations and the start report.
//
// Game thread only. The singleton lives for the whole process.
#include <json/json.h>

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "game/data/VeskIO.h"

namespace engine {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

// Getter (first) and setter of one string field of the profile.
#define KV_STRING_ACCESSORS(Name)                                \
    virtual std::string getKv##Name() const { return m_##Name; } \
    virtual void setKv##Name(std::string value) { m_##Name = std::move(value); }

class kvAnalysis : public engine::Ref, public VeskIO {
public:
    static kvAnalysis* sharedkvAnalysis();
    // Drops the singleton (the next call makes a fresh one); tests use it to
    // simulate a restart of the process.
    static void purgesharedkvAnalysis();

    virtual bool init();

    KV_STRING_ACCESSORS(SeverURL)
    virtual bool getKvFlag() const { return m_KvFlag; }
    virtual void setKvFlag(bool flag) { m_KvFlag = flag; }
    virtual bool getKvLogFlag() const { return m_KvLogFlag; }
    virtual void setKvLogFlag(bool flag) { m_KvLogFlag = flag; }
    KV_STRING_ACCESSORS(AppPackageName)
    KV_STRING_ACCESSORS(Version)
    KV_STRING_ACCESSORS(PassWordMd5)
    KV_STRING_ACCESSORS(OSversion)
    KV_STRING_ACCESSORS(DeviceID)
    KV_STRING_ACCESSORS(PhoneModel)
    KV_STRING_ACCESSORS(Operators)
    KV_STRING_ACCESSORS(ChannelType)
    KV_STRING_ACCESSORS(ChannelID)
    KV_STRING_ACCESSORS(Sdk_version)
    KV_STRING_ACCESSORS(Imsi)
    KV_STRING_ACCESSORS(Device_id_type)
    KV_STRING_ACCESSORS(Access)
    KV_STRING_ACCESSORS(Idfv)
    KV_STRING_ACCESSORS(Idfa)
    KV_STRING_ACCESSORS(Country)
    KV_STRING_ACCESSORS(Language)
    KV_STRING_ACCESSORS(Resolution)
    KV_STRING_ACCESSORS(Isdebug)
    KV_STRING_ACCESSORS(Time_zone)

    // Fills the fields from the deployment settings and the host's queries.
    void kvConfig();

    // The device profile as reported (each through kvToEncode).
    std::string get_appname();
    std::string get_os_type();
    std::string get_os_version();
    std::string get_device_id();
    std::string get_phone_model();
    std::string get_operators();
    std::string get_channel_type();
    std::string get_channel_id();
    std::string get_version();
    std::string get_sdk_version();
    std::string get_imsi();
    std::string get_device_id_type();
    std::string get_access();
    std::string get_idfv();
    std::string get_idfa();
    std::string get_country();
    std::string get_language();
    std::string get_resolution();
    std::string get_isdebug();
    std::string get_time_zone();

    // Seconds since 1970-01-01 UTC, from the engine clock.
    static unsigned long getTime_stamp();
    unsigned long getLaunchTime() const { return m_launchTime; }

    std::string kvToEncode(std::string text);
    std::string kvMD5Encode(std::string text);
    void savedataToLocal(std::string key, std::string value);
    std::string loadDataFromLocal(std::string key);
    bool isHaveDataSaveFile();

    // Typed recording operations (the coin record is the free function
    // coins_info_push below).
    void game_start_push(unsigned long start_time);
    void levels_info_push(unsigned long start, unsigned long end, int flag, int level, unsigned long runtime);
    void items_info_push(int id, int num, int usetype, int level, std::string scene, unsigned long time);
    void iap_info_push(int items, std::string order_id, std::string trade_id, std::string results, std::string state,
                       std::string rec, int money, std::string currency, int level, std::string scene,
                       unsigned long time, std::string type);
    void share_info_push(std::string id, int level, std::string scene, unsigned long time);
    void hero_info_push(std::string id, int level, std::string state, unsigned long time);

    // Copies of the queue's categories (null when empty).
    Json::Value get_game_start();
    Json::Value get_levels_info();
    Json::Value get_items_info();
    Json::Value get_coins_info();
    Json::Value get_iap_info();
    Json::Value get_share_info();
    Json::Value get_hero_info();

    // The report.
    void gameLanched();
    void uploadRequest();
    void uploadRequest_Finished(engine::network::HttpClient* sender, engine::network::HttpResponse* data);
    // Empties every category of the queue.
    void uploadSucc();
    Json::Value get_post_info();
    // The records no report in flight carries.
    Json::Value get_post_data();
    std::string get_post_id();
    std::string get_post_device_time();
    std::string get_md5();

    // Number of reports posted and not yet answered.
    size_t getReportsInFlight() const { return m_inFlight.size(); }

protected:
    kvAnalysis();
    ~kvAnalysis() override;

private:
    unsigned long m_launchTime = 0;
    std::string m_SeverURL;
    bool m_KvFlag = false;
    bool m_KvLogFlag = false;
    std::string m_AppPackageName;
    std::string m_Version;
    std::string m_PassWordMd5;
    std::string m_OSversion;
    std::string m_DeviceID;
    std::string m_PhoneModel;
    std::string m_Operators;
    std::string m_ChannelType;
    std::string m_ChannelID;
    std::string m_Sdk_version;
    std::string m_Imsi;
    std::string m_Device_id_type;
    std::string m_Access;
    std::string m_Idfv;
    std::string m_Idfa;
    std::string m_Country;
    std::string m_Language;
    std::string m_Resolution;
    std::string m_Isdebug;
    std::string m_Time_zone;

    // The number of each unanswered report: the queue marks the records it
    // carries with it, so that an accepting answer removes only those, a
    // failure sends them again, and no other report carries them meanwhile.
    std::map<const engine::network::HttpRequest*, unsigned> m_inFlight;
    unsigned m_lastReport = 0;
};

#undef KV_STRING_ACCESSORS

// Records a coin change; `time` is truncated toward zero (negative or not a
// number gives 0).
void coins_info_push(int id, int num, float time);
