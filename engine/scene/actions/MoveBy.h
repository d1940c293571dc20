#pragma once
// Moves the node by a displacement over a duration.
#include "engine/base/Vec2.h"
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 startPosition_;
    Vec2 delta_;
};

}  // namespace engine
