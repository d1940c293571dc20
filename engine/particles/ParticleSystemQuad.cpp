/*
 * Simulates a particle emitter and turns its live particles into textured quads. Creation copies a
 * checked config, and each update() then emits new particles, ages and moves all live ones, and
 * removes the dead. Particle positions are kept relative to the emitter, with the birth origin
 * stored beside them; drawOffset() uses that origin at draw time to decide whether a particle
 * follows the moving node. Quads reach the renderer through draw(), or through appendQuads() when
 * the parent is a batch node.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleDefinitions.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 0.01745329252f;
constexpr uint32_t kGlOne = 1;
constexpr uint32_t kGlSrcAlpha = 0x0302;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Systems get different default seeds so two bursts do not look alike; tests seed.
uint32_t nextDefaultSeed() {
    static uint32_t counter = 0;
    // The counter is raised before multiplying, so the first seed is the constant itself and not
    // 0.
    return 0x2545F491u * ++counter;
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    const ParticleConfig* config = ParticleDefinitions::getInstance()->find(plistFile);  // logs its failures
    if (!config) return nullptr;
    RefPtr<Texture2D> texture;
    TexturedQuadSource source;
    if (!findParticleTexture(plistFile, config->textureFileName, texture, source)) return nullptr;
    // The config is copied into the system, so the pointer from ParticleDefinitions only has to
    // stay valid during this call.
    return createWithConfig(*config, texture.get(), source);
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config, Texture2D* texture,
                                                         const TexturedQuadSource& source) {
    return initAndAutorelease(new ParticleSystemQuad(), [&](ParticleSystemQuad* system) {
        return system->initWithConfig(config, texture, source);
    });
}

ParticleSystemQuad::~ParticleSystemQuad() = default;

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, Texture2D* texture,
                                        const TexturedQuadSource& source) {
    if (!Node::init() || !texture || config.maxParticles < 1) return false;
    config_ = config;
    texture_ = texture;
    source_ = source;
    blend_ = config.blend;
    // Premultiplied texels already carry their alpha; a GL_SRC_ALPHA source would apply it a
    // second time and darken soft edges.
    if (texture->hasPremultipliedAlpha() && blend_.src == kGlSrcAlpha) blend_.src = kGlOne;
    random_.setSeed(nextDefaultSeed());
    // emit() stops at maxParticles, so the vector does not grow past this reservation.
    particles_.reserve(static_cast<size_t>(config.maxParticles));
    scheduleUpdate();
    return true;
}

void ParticleSystemQuad::resetSystem() {
    particles_.clear();
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    active_ = true;
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

// The birth origin is stored in world space for FREE and in the parent's space for RELATIVE;
// drawOffset() must read it in the same space. GROUPED needs none.
Vec2 ParticleSystemQuad::currentOrigin() const {
    switch (positionType_) {
        case PositionType::FREE:
            return getNodeToWorldTransform().apply(Vec2::ZERO);
        case PositionType::RELATIVE:
            return getPosition();
        case PositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystemQuad::emit(int count) {
    if (count <= 0) return;
    const Vec2 origin = currentOrigin();
    for (int i = 0; i < count && !isFull(); ++i) {
        particles_.emplace_back();
        initParticle(particles_.back(), origin);
    }
}

// The order of the vary() calls fixes which random number goes to which property, so reordering
// them changes what a given seed produces.
void ParticleSystemQuad::initParticle(Particle& p, const Vec2& origin) {
    p = Particle{};
    p.birthOrigin = origin;
    p.timeToLive = std::max(0.0f, vary(config_.life));
    // Stands in for a zero lifetime in the divisions below. Such a particle still has timeToLive 0
    // and is removed in the same update.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    // Scatters the birth point around the node. Radius mode replaces this position further down,
    // but both random numbers are drawn all the same.
    p.position =
        Vec2(config_.sourceX.variance * random_.minusOneToOne(), config_.sourceY.variance * random_.minusOneToOne());

    const VaryingColor& sc = config_.startColor;
    const VaryingColor& fc = config_.finishColor;
    p.r = clamp01(vary(sc.r));
    p.g = clamp01(vary(sc.g));
    p.b = clamp01(vary(sc.b));
    p.a = clamp01(vary(sc.a));
    // Deltas are per second: a channel going from 1 to 0 over a life of 2 seconds gets -0.5. Both
    // ends are clamped first, so the fade runs between displayable values.
    p.deltaR = (clamp01(vary(fc.r)) - p.r) / life;
    p.deltaG = (clamp01(vary(fc.g)) - p.g) / life;
    p.deltaB = (clamp01(vary(fc.b)) - p.b) / life;
    p.deltaA = (clamp01(vary(fc.a)) - p.a) / life;

    p.size = std::max(0.0f, vary(config_.startSize));
    // With -1 the end size equals the start size, the delta becomes 0 and no random number is
    // drawn.
    const float endSize = config_.finishSize.value == -1.0f ? p.size : std::max(0.0f, vary(config_.finishSize));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = vary(config_.startRotation);
    p.deltaRotation = (vary(config_.finishRotation) - p.rotation) / life;

    const float angle = vary(config_.angle) * kRadiansPerDegree;
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        const float speed = vary(config_.speed);
        p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = vary(config_.radialAccel);
        p.tangentialAccel = vary(config_.tangentialAccel);
    } else {
        p.angle = angle;
        p.radius = vary(config_.maxRadius);
        // The particle starts at maxRadius and reaches minRadius as it dies: from 100 to 20 over 2
        // seconds is -40 per second.
        p.deltaRadius = (vary(config_.minRadius) - p.radius) / life;
        p.radiansPerSecond = vary(config_.rotatePerSecond) * kRadiansPerDegree;
        p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
}

void ParticleSystemQuad::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        const float length = p.position.length();
        // At the exact centre there is no outward direction, so radial stays zero and a division
        // by zero is avoided; gravity still acts.
        if (length > 0.0f) radial = p.position / length;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration =
            radial * p.radialAccel + tangential * p.tangentialAccel + Vec2(config_.gravityX, config_.gravityY);
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    p.r += p.deltaR * dt;
    p.g += p.deltaG * dt;
    p.b += p.deltaB * dt;
    p.a += p.deltaA * dt;
    // Size is held at zero here, while colours may drift out of range and are clamped in
    // appendQuads().
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystemQuad::update(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    if (active_) {
        elapsed_ += dt;
        const float rate = config_.emissionRate();
        // Without a positive rate, each active update tries to fill all free slots at once.
        int count = config_.maxParticles;
        if (rate > 0.0f) {
            // Fractions carry over between frames: at 30 per second and a dt of 0.05 the counter
            // reaches 1.5, one particle is emitted and 0.5 remains.
            emitCounter_ += dt * rate;
            // The limit is applied before the cast, so a long frame cannot push the value beyond
            // the range of int.
            count = static_cast<int>(std::min(emitCounter_, static_cast<float>(config_.maxParticles)));
            emitCounter_ -= static_cast<float>(count);
            // Particles that found no free slot are dropped, not saved up for a burst.
            if (emitCounter_ >= 1.0f) emitCounter_ = std::fmod(emitCounter_, 1.0f);
        }
        emit(count);
        // Checked after emitting, so a duration of 0 still gives one round of particles before the
        // system stops.
        if (config_.duration >= 0.0f && elapsed_ >= config_.duration) stopSystem();
    }

    // Particles emitted just above are aged by this dt as well.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because this slot now holds a particle not yet
            // aged.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }

    // Kept as the last statement: leaving the parent can release this node, so no member should be
    // touched afterwards.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) removeFromParentAndCleanup(true);
}

bool ParticleSystemQuad::inBatch() const { return dynamic_cast<const ParticleBatchNode*>(getParent()) != nullptr; }

// World-space shift that cancels the emitter's movement since birth. For FREE, a particle born at
// x 100 while the node is now at 130 gets -30 and stays where it was. For RELATIVE only movement
// within the parent is cancelled, so moving the parent still carries the particles along.
Vec2 ParticleSystemQuad::drawOffset(const AffineTransform& nodeToWorld, const Particle& particle) const {
    switch (positionType_) {
        case PositionType::FREE:
            return particle.birthOrigin - nodeToWorld.apply(Vec2::ZERO);
        case PositionType::RELATIVE: {
            // Going from parent to node and then from node to world gives parent to world.
            const AffineTransform parentToWorld = getNodeToParentTransform().invert().concat(nodeToWorld);
            return parentToWorld.apply(particle.birthOrigin) - parentToWorld.apply(getPosition());
        }
        case PositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystemQuad::appendQuads(std::vector<V3F_C4B_T2F_Quad>& out, const AffineTransform& nodeToWorld) const {
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    const bool premultiplied = texture_->hasPremultipliedAlpha();
    for (const Particle& p : particles_) {
        const float alpha = clamp01(p.a) * opacity;
        // Premultiplied textures need the vertex colour scaled by alpha too: full red at alpha 0.5
        // becomes 128 instead of 255.
        const float colorScale = premultiplied ? alpha : 1.0f;
        const Color4B color{static_cast<uint8_t>(std::lround(clamp01(p.r) * tint.r * colorScale)),
                            static_cast<uint8_t>(std::lround(clamp01(p.g) * tint.g * colorScale)),
                            static_cast<uint8_t>(std::lround(clamp01(p.b) * tint.b * colorScale)),
                            static_cast<uint8_t>(std::lround(alpha * 255.0f))};
        // Centred on the particle, turned clockwise by its rotation.
        const float radians = p.rotation * kRadiansPerDegree;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        AffineTransform toWorld =
            AffineTransform(cosine, -sine, sine, cosine, p.position.x, p.position.y).concat(nodeToWorld);
        const Vec2 offset = drawOffset(nodeToWorld, p);
        // Added after the concat because the offset is already in world units and must not be
        // rotated or scaled again.
        toWorld.tx += offset.x;
        toWorld.ty += offset.y;
        const float half = p.size * 0.5f;
        out.push_back(makeTexturedQuad(*texture_, source_, Rect(-half, -half, p.size, p.size), toWorld, color));
    }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (inBatch() || particles_.empty()) return;  // a batch node draws its systems itself
    // The buffer is a member, so its capacity is reused from frame to frame and the quads outlive
    // this call until the next draw.
    quads_.clear();
    appendQuads(quads_, nodeToWorld);
    renderer.drawQuads(this, texture_.get(), quads_.data(), quads_.size(), blend_);
}

}  // namespace engine
