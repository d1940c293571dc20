/*
 * Keeps native functions in a map keyed by class, method and signature, and answers host calls
 * from it. One mutex guards the map, but invoke() holds it just long enough to copy the function
 * out. The returned value is then fitted to the expected kind, so callers get the same kinds as
 * from the Java VM.
 */
#include "engine/platform/NativeHostRegistry.h"

#include "engine/base/Log.h"

namespace engine {

void NativeHostRegistry::add(const std::string& className, const std::string& method, const std::string& signature,
                             HostMethod function) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering the same three names again replaces the earlier function.
    methods_[Key{className, method, signature}] = std::move(function);
}

void NativeHostRegistry::remove(const std::string& className, const std::string& method, const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.erase(Key{className, method, signature});
}

void NativeHostRegistry::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.clear();
}

bool NativeHostRegistry::contains(const std::string& className, const std::string& method,
                                  const std::string& signature) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return methods_.count(Key{className, method, signature}) != 0;
}

bool NativeHostRegistry::invoke(const HostMethodKey& key, const std::vector<HostValue>& args,
                                HostValue::Kind resultKind, HostValue& result) {
    // The key is made of std::strings, which cannot be built from null pointers.
    if (!key.className || !key.method || !key.signature) {
        return false;
    }
    HostMethod function;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = methods_.find(Key{key.className, key.method, key.signature});
        // An empty std::function counts as missing, since calling it would throw.
        if (it == methods_.end() || !it->second) {
            return false;
        }
        function = it->second;  // called unlocked: it may register or call other methods
    }
    // Works on the copy, so a removal by another thread during the call does not destroy the
    // running function.
    HostValue value = function(args);
    // Hand back what the signature promises, whatever the function returned.
    const bool wantsString = resultKind == HostValue::Kind::String || resultKind == HostValue::Kind::Null;
    // Null passes as a string answer, just as a Java method may return null.
    if (wantsString && value.kind != HostValue::Kind::String && value.kind != HostValue::Kind::Null) {
        log("HostBridge: %s.%s%s returned no string", key.className, key.method, key.signature);
        value = HostValue::nullString();
    } else if (resultKind == HostValue::Kind::Int && value.kind != HostValue::Kind::Int) {
        log("HostBridge: %s.%s%s returned no int", key.className, key.method, key.signature);
        value = HostValue::fromInt(0);
    } else if (resultKind == HostValue::Kind::Void) {
        value = HostValue::none();
    }
    result = std::move(value);
    return true;
}

}  // namespace engine
