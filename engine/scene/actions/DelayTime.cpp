/*
 * Creates an action that only lets time pass; a negative duration becomes zero in
 * initWithDuration().
 */
#include "engine/scene/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return initAndAutorelease(new DelayTime(), [&](DelayTime* action) {
        action->initWithDuration(duration);
        return true;
    });
}

}  // namespace engine
