#pragma once
// Changes the node's opacity to a value over a duration.
#include <cstdint>

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

}  // namespace engine
