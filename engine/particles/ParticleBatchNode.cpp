/*
 * Collects the quads of its visible particle systems into one buffer and submits them in runs that
 * share a blend function. addChild() admits only quad systems with the batch's own texture, and
 * draw() relies on that when it casts children unchecked and submits with a single texture. The
 * buffer is refilled on each draw and keeps its storage.
 */
#include "engine/particles/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(Texture2D* texture, int capacity) {
    return initAndAutorelease(new ParticleBatchNode(), [&](ParticleBatchNode* batch) {
        if (batch->initWithTexture(texture, capacity)) return true;
        log("ParticleBatchNode: no texture");
        return false;
    });
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);  // logs a missing file
    return texture ? create(texture, capacity) : nullptr;
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!Node::init() || !texture) return false;
    texture_ = texture;
    // A negative capacity would turn into a huge size_t, so it counts as 0.
    quads_.reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0);
    return true;
}

void ParticleBatchNode::addChild(Node* child, int z, int tag) {
    auto* system = dynamic_cast<ParticleSystemQuad*>(child);
    if (!system) {
        log("ParticleBatchNode: only particle systems can be added");
        return;
    }
    if (system->getTexture() != texture_.get()) {
        log("ParticleBatchNode: a particle system with another texture is not added");
        return;
    }
    Node::addChild(child, z, tag);
}

void ParticleBatchNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    quads_.clear();
    bool haveBlend = false;
    BlendFunc blend{};
    const auto flush = [&]() {
        if (!quads_.empty()) renderer.drawQuads(this, texture_.get(), quads_.data(), quads_.size(), blend);
        quads_.clear();
    };
    sortAllChildren();
    for (Node* child : getChildren()) {
        auto* system = static_cast<ParticleSystemQuad*>(child);
        // Skipped before the blend check, so a hidden or empty system does not split a run.
        if (!system->isVisible() || system->getParticleCount() == 0) continue;
        // Child order is kept, so blends A, A, B, A give three submissions, not two.
        if (haveBlend && system->getBlendFunc() != blend) flush();
        blend = system->getBlendFunc();
        haveBlend = true;
        // Each child's own transform goes in with its quads, which lets systems at different
        // places share a submission.
        system->appendQuads(quads_, system->getNodeToParentTransform().concat(nodeToWorld));
    }
    flush();
}

}  // namespace engine
