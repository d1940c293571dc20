/*
 * Accepts a parent, a position and a kind and draws nothing.
 */
#include "hosts/desktop/ShowcaseBurst.h"

namespace desktop {

void ShowcaseBurst::emit(engine::Node* parent, const engine::Vec2& at, int kind) {
  (void)parent;
  (void)at;
  (void)kind;
}

}  // namespace desktop
