#pragma once
// Scales the node to given X/Y scales over a duration.
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

}  // namespace engine
