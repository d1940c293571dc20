/*
 * Maps a fruit kind to its particle definition and texture, and starts one burst as a child of a
 * given node, set to remove itself once it has finished.
 */
#include "hosts/desktop/showcase/ShowcaseBurst.h"

#include "engine/particles/ParticleSystemQuad.h"

namespace desktop {

namespace {
const char* const kPlists[5] = {"particle/popstars01.plist", "particle/popstars02.plist", "particle/popstars03.plist",
                                "particle/popstars04.plist", "particle/popstars05.plist"};
const char* const kTextures[5] = {"particle/popstars01.png", "particle/popstars02.png", "particle/popstars03.png",
                                  "particle/popstars04.png", "particle/popstars05.png"};
// Kinds count from 1 and the arrays from 0, so kind 3 reads index 2; a kind such as 0 or 6 falls
// back to index 0 instead of reading outside the arrays.
int indexOf(int kind) { return kind >= 1 && kind <= 5 ? kind - 1 : 0; }
}  // namespace

const char* ShowcaseBurst::plistFor(int kind) { return kPlists[indexOf(kind)]; }
const char* ShowcaseBurst::textureFor(int kind) { return kTextures[indexOf(kind)]; }

engine::ParticleSystemQuad* ShowcaseBurst::emit(engine::Node* parent, const engine::Vec2& at, int kind) {
    if (parent == nullptr) return nullptr;
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(plistFor(kind));
    if (burst == nullptr) return nullptr;
    burst->setPosition(at);
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst, 0);
    return burst;
}

}  // namespace desktop
