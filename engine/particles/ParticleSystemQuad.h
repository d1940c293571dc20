#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {

class Texture2D;

// A particle emitter drawn as one quad per live particle (docs/particle-format.md).
// It starts emitting when created and advances in its own per-frame update.
class ParticleSystemQuad : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Null with one log line when the definition cannot be read or used.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture,
                                                const TexturedQuadSource& source);
    ~ParticleSystemQuad() override;

    void resetSystem();  // kills every particle and emits again from time 0
    void stopSystem();   // stops emitting; live particles finish their lives
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= static_cast<size_t>(config_.maxParticles); }
    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    float getDuration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getEmissionRate() const { return config_.emissionRate(); }
    const ParticleConfig& getConfig() const { return config_; }

    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setRandomSeed(uint32_t seed) { random_.setSeed(seed); }

    Texture2D* getTexture() const { return texture_.get(); }
    // The blend used to draw; a GL_SRC_ALPHA source becomes GL_ONE for the
    // premultiplied textures the engine loads.
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Appends this system's quads as seen through `nodeToWorld`.
    void appendQuads(std::vector<V3F_C4B_T2F_Quad>& out, const AffineTransform& nodeToWorld) const;

protected:
    ParticleSystemQuad() = default;
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture, const TexturedQuadSource& source);

private:
    void emit(int count);
    void initParticle(Particle& particle, const Vec2& origin);
    void advance(Particle& particle, float dt) const;
    Vec2 currentOrigin() const;
    Vec2 drawOffset(const AffineTransform& nodeToWorld, const Particle& particle) const;
    float vary(const Varying& v) { return v.value + v.variance * random_.minusOneToOne(); }
    bool inBatch() const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    TexturedQuadSource source_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Particle> particles_;
    ParticleRandom random_;
    PositionType positionType_ = PositionType::FREE;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    mutable std::vector<V3F_C4B_T2F_Quad> quads_;
};

}  // namespace engine
