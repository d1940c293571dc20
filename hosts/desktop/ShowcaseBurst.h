#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

namespace desktop {

// The star burst of a removed fruit: "particle/popstarsNN.plist" of its kind.
class ShowcaseBurst {
public:
  static void emit(engine::Node* parent, const engine::Vec2& at, int kind);
};

}  // namespace desktop
