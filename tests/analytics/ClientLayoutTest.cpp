// The client's shape that other code relies on: configuration goes through
// the virtual setters in a fixed order, and the virtual accessors occupy
// their slots in a fixed order after the creation hook.
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsFixture.h"

using namespace testing_analytics;

namespace {

// Records every setter call of configuration, then lets the client store it.
class RecordingClient : public kvAnalysis {
public:
    // The constructor is private, so outside code gets a client only here. The caller owns the
    // returned object and gives it up with release(), as the test does at its end.
    static RecordingClient* create() { return new RecordingClient(); }

    // One entry per setter call, in call order: the setter's name without its setKv prefix, then
    // the value as text.
    std::vector<std::pair<std::string, std::string>> steps;

// The value is copied into steps before the base call, because that call moves from it; the other
// way round would record a moved-from string. #Name turns the macro argument into text, so
// setKvImsi records "Imsi". The override keyword also stops the build if a base setter is no
// longer virtual or takes another type.
#define RECORD_SETTER(Name)                        \
    void setKv##Name(std::string value) override { \
        steps.emplace_back(#Name, value);          \
        kvAnalysis::setKv##Name(std::move(value)); \
    }
    RECORD_SETTER(SeverURL)
    RECORD_SETTER(AppPackageName)
    RECORD_SETTER(Version)
    RECORD_SETTER(PassWordMd5)
    RECORD_SETTER(OSversion)
    RECORD_SETTER(DeviceID)
    RECORD_SETTER(PhoneModel)
    RECORD_SETTER(Operators)
    RECORD_SETTER(ChannelType)
    RECORD_SETTER(ChannelID)
    RECORD_SETTER(Sdk_version)
    RECORD_SETTER(Imsi)
    RECORD_SETTER(Device_id_type)
    RECORD_SETTER(Access)
    RECORD_SETTER(Idfv)
    RECORD_SETTER(Idfa)
    RECORD_SETTER(Country)
    RECORD_SETTER(Language)
    RECORD_SETTER(Resolution)
    RECORD_SETTER(Isdebug)
    RECORD_SETTER(Time_zone)
#undef RECORD_SETTER
    void setKvFlag(bool flag) override {
        // Booleans are written as words so that they fit the same list of string pairs as the
        // other values.
        steps.emplace_back("Flag", flag ? "true" : "false");
        kvAnalysis::setKvFlag(flag);
    }
    void setKvLogFlag(bool flag) override {
        steps.emplace_back("LogFlag", flag ? "true" : "false");
        kvAnalysis::setKvLogFlag(flag);
    }

private:
    RecordingClient() = default;
};

TEST_F(AnalyticsTest, ConfigurationRunsItsTwentyTwoStepsInOrderThroughTheVirtualSetters) {
    // The address has to be in place before kvConfig runs, because the first expected step already
    // carries it.
    setServerUrl("http://127.0.0.1:9/collect");
    // Each query answers its own name, so a step that asks the wrong
    // method shows it.
    std::map<std::string, std::string> answers;
    // The profile's own values are dropped and only its query names are kept: getCountry answers
    // "host:getCountry".
    for (const auto& query : fixedProfile()) answers[query.first] = "host:" + query.first;
    registerProfile(answers);

    RecordingClient* client = RecordingClient::create();
    client->kvConfig();
    // Fifteen steps carry a host answer, and the other seven carry the address, the key or a fixed
    // value. LogFlag is recorded too but is not listed here, so a configuration that called
    // setKvLogFlag would fail the comparison.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SeverURL", "http://127.0.0.1:9/collect"},
        {"Flag", "false"},
        {"PassWordMd5", kKey},
        {"DeviceID", "host:getDeviceID"},
        {"OSversion", "host:getAndroidVersion"},
        {"PhoneModel", "host:getPhoneModel"},
        {"Operators", "host:getOperator"},
        {"Access", "host:getAccess"},
        {"Country", "host:getCountry"},
        {"Time_zone", "host:getTimeZone"},
        {"Language", "host:getLanguage"},
        {"Isdebug", "NO"},
        {"Idfv", ""},
        {"Idfa", ""},
        {"Imsi", "host:getIMSI"},
        {"Device_id_type", "host:getDeviceIDType"},
        {"AppPackageName", "host:getPackageName"},
        {"Version", "host:getVersion"},
        {"Sdk_version", "5"},
        {"Resolution", "host:getScreenResolution"},
        {"ChannelID", "host:getChannelID"},
        {"ChannelType", "host:getChannelType"},
    };
    // Comparing whole vectors checks the number of steps, their order and their values at once.
    EXPECT_EQ(client->steps, expected);
    EXPECT_EQ(client->getKvChannelType(), "host:getChannelType") << "the base setter still stores the value";
    client->release();
}

// Under the Itanium C++ ABI a pointer to a virtual member function holds
// 1 + the byte offset of its slot in the virtual table; any other member
// function pointer holds the (even) function address.
template <typename MemberFunction>
std::ptrdiff_t vtableSlot(MemberFunction function) {
    // The pointer is two words, the function word and an adjustment of this; the check keeps the
    // copy below from reading past it.
    static_assert(sizeof(function) == 2 * sizeof(std::ptrdiff_t), "Itanium member function pointer");
    std::ptrdiff_t raw[2];
    // C++ has no cast from a member function pointer to an integer, so the bytes are copied out.
    std::memcpy(raw, &function, sizeof raw);
    // With 8-byte pointers, slot 3 is held as 1 + 24 = 25, and (25 - 1) / 8 gives 3 back. A
    // non-virtual function gives -1, which cannot be mistaken for a slot because slots count from
    // 0.
    return (raw[0] & 1) ? (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)) : -1;
}

TEST(AnalyticsClientLayout, VirtualAccessorsFollowTheCreationHookInTheirSlotOrder) {
#if !defined(__x86_64__) || !defined(__GXX_ABI_VERSION)
    GTEST_SKIP() << "the slot check reads Itanium x86-64 member function pointers";
#else
// Each name expands to its getter followed by its setter, so the array also fixes that order
// within a pair.
#define GETTER_SETTER(Name) vtableSlot(&kvAnalysis::getKv##Name), vtableSlot(&kvAnalysis::setKv##Name)
    // The hook and 23 pairs make 47 entries. If init sits in slot s, getKvSeverURL must be in s +
    // 1, setKvSeverURL in s + 2 and setKvTime_zone in s + 46.
    const std::ptrdiff_t slots[] = {
        vtableSlot(&kvAnalysis::init), GETTER_SETTER(SeverURL),       GETTER_SETTER(Flag),
        GETTER_SETTER(LogFlag),        GETTER_SETTER(AppPackageName), GETTER_SETTER(Version),
        GETTER_SETTER(PassWordMd5),    GETTER_SETTER(OSversion),      GETTER_SETTER(DeviceID),
        GETTER_SETTER(PhoneModel),     GETTER_SETTER(Operators),      GETTER_SETTER(ChannelType),
        GETTER_SETTER(ChannelID),      GETTER_SETTER(Sdk_version),    GETTER_SETTER(Imsi),
        GETTER_SETTER(Device_id_type), GETTER_SETTER(Access),         GETTER_SETTER(Idfv),
        GETTER_SETTER(Idfa),           GETTER_SETTER(Country),        GETTER_SETTER(Language),
        GETTER_SETTER(Resolution),     GETTER_SETTER(Isdebug),        GETTER_SETTER(Time_zone),
    };
#undef GETTER_SETTER
    // This is an ASSERT because the loop measures every entry from slots[0]; with a non-virtual
    // hook that base would be -1 and the later failures would mean nothing.
    ASSERT_GE(slots[0], 1) << "the creation hook is virtual and comes after the object base's own slots";
    for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i) {
        EXPECT_EQ(slots[i], slots[0] + static_cast<std::ptrdiff_t>(i)) << "accessor #" << i;
    }
    EXPECT_EQ(vtableSlot(&kvDataVector::init), slots[0]) << "the queue's only virtual is its creation hook";

    // Making one of these virtual would give it a slot, so the expected -1 would no longer match.
    const std::ptrdiff_t nonVirtual[] = {
        vtableSlot(&kvAnalysis::kvConfig),         vtableSlot(&kvAnalysis::get_appname),
        vtableSlot(&kvAnalysis::kvToEncode),       vtableSlot(&kvAnalysis::savedataToLocal),
        vtableSlot(&kvAnalysis::uploadRequest),    vtableSlot(&kvAnalysis::uploadRequest_Finished),
        vtableSlot(&kvAnalysis::uploadSucc),       vtableSlot(&kvDataVector::push_vector_items_info),
        vtableSlot(&kvDataVector::init_items_info)};
    for (std::ptrdiff_t slot : nonVirtual) EXPECT_EQ(slot, -1);
#endif
}

}  // namespace
