#pragma once
// Moves the node to a position over a duration.
#include "engine/scene/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 endPosition_;
};

}  // namespace engine
