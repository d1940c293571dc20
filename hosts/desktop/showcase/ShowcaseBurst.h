#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine

namespace desktop {

// The star burst of a removed fruit: "particle/popstarsNN.plist" of its
// kind, a finite system that removes itself when done. `parent` may be a
// ParticleBatchNode of the matching "particle/popstarsNN.png" (one draw
// call for all bursts of a kind) or any node.
class ShowcaseBurst {
public:
    // The new system, or null when its definition cannot be read.
    static engine::ParticleSystemQuad* emit(engine::Node* parent, const engine::Vec2& at, int kind);
    static const char* plistFor(int kind);
    static const char* textureFor(int kind);
};

}  // namespace desktop
