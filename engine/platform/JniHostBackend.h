#pragma once
// Host calls through the Java VM: static methods found by class name,
// method name and JNI signature.
#include "engine/platform/HostBackend.h"

namespace engine {

class JniHostBackend : public HostBackend {
public:
    bool invoke(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue::Kind resultKind,
                HostValue& result) override;
};

}  // namespace engine
