#pragma once
// The argument list of Sequence::create / Spawn::create as a vector. A
// terminating NULL (an integer zero, as older code writes it) or nullptr is
// accepted and dropped later with the other null entries.
#include <type_traits>
#include <vector>

#include "engine/scene/actions/Action.h"

namespace engine {

template <typename A>
FiniteTimeAction* asFiniteTimeAction(A action) {
    if constexpr (std::is_pointer<A>::value)
        return static_cast<FiniteTimeAction*>(action);
    else
        return nullptr;  // NULL or nullptr
}

template <typename... Actions>
std::vector<FiniteTimeAction*> actionList(Actions... actions) {
    return std::vector<FiniteTimeAction*>{asFiniteTimeAction(actions)...};
}

}  // namespace engine
