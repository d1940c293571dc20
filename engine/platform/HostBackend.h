#pragma once
// Where HostBridge sends a call: the Java VM, or the natively implemented
// host of the desktop program. Both report a method they do not have the
// same way: invoke() returns false and leaves `result` untouched.
#include <vector>

#include "engine/platform/HostValue.h"

namespace engine {

struct HostMethodKey {
    const char* className;
    const char* method;
    const char* signature;
};

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // `resultKind` is what the signature returns: Void, Int or String.
    virtual bool invoke(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue::Kind resultKind,
                        HostValue& result) = 0;
};

}  // namespace engine
