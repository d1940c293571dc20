#pragma once
// The host of the desktop program: native functions registered under the
// class, method and signature a Java host would have. A method nobody
// registered is reported as missing, exactly as JNI reports it.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/platform/HostBackend.h"

namespace engine {

using HostMethod = std::function<HostValue(const std::vector<HostValue>& args)>;

class NativeHostRegistry : public HostBackend {
public:
    void add(const std::string& className, const std::string& method, const std::string& signature,
             HostMethod function);
    void remove(const std::string& className, const std::string& method, const std::string& signature);
    void clear();
    bool contains(const std::string& className, const std::string& method, const std::string& signature) const;

    bool invoke(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue::Kind resultKind,
                HostValue& result) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex mutex_;
    std::map<Key, HostMethod> methods_;
};

}  // namespace engine
