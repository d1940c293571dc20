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
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

}  // namespace engine
