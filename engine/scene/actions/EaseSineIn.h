#pragma once
// Sine easing that starts slowly, ends at full speed.
#include "engine/scene/actions/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

}  // namespace engine
