#pragma once
// Sine easing that starts at full speed, ends slowly.
#include "engine/scene/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

}  // namespace engine
