#pragma once

namespace engine {

// What a movement handler is told. The values are part of the engine contract.
enum MovementEventType : int {
    START = 0,          // the movement begins (first animation step after play)
    COMPLETE = 1,       // a non-looping movement reached its end
    LOOP_COMPLETE = 2,  // a looping movement finished one cycle
};

}  // namespace engine
