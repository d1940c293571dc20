#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Draws all its particle-system children with one texture in as few submissions as
// their blend functions allow (one when they share it). Only systems using the batch's
// texture may be added.
class ParticleBatchNode : public Node {
public:
    // `capacity` is the expected number of quads (storage is reserved; it grows beyond).
    static ParticleBatchNode* create(Texture2D* texture, int capacity);
    // Null with one log line when the image cannot be loaded.
    static ParticleBatchNode* create(const std::string& imageFile, int capacity);

    Texture2D* getTexture() const { return texture_.get(); }

    using Node::addChild;
    // Only ParticleSystemQuad children with the batch's texture; others are refused
    // with a log line.
    void addChild(Node* child, int z, int tag) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleBatchNode() = default;
    bool initWithTexture(Texture2D* texture, int capacity);

private:
    RefPtr<Texture2D> texture_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
};

}  // namespace engine
