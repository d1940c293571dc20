/*
 * Turns a property-list dictionary into a checked ParticleConfig. Numeric keys go through one
 * KeyReader, which supplies fallbacks for absent keys and remembers the first failure. Reads after
 * a failure just return fallbacks, so long runs of fields are read without a check between them
 * and ok() is asked afterwards. The result is built in a local config and moved to the caller only
 * at the very end.
 */
#include "engine/particles/ParticleConfigReader.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Holds references to the caller's dictionary and error string, so it must not outlive them. Once
// ok_ is false it stays false.
class KeyReader {
public:
    KeyReader(const PlistValue& root, std::string& error) : root_(root), error_(error) {}

    bool ok() const { return ok_; }

    // An absent key gives the fallback, while a present one must convert: numbers as they are,
    // booleans as 1 or 0, strings through parse(). Any other type is a failure, not a silent
    // fallback.
    float number(const char* key, float fallback) {
        const PlistValue* value = root_.find(key);
        if (!ok_ || !value) return fallback;
        double result = 0.0;
        if (value->isNumber()) {
            result = value->asReal(fallback);
        } else if (value->getType() == PlistValue::Type::Boolean) {
            result = value->asBool() ? 1.0 : 0.0;
        } else if (!(value->isString() && parse(value->asString(), result))) {
            return failNumber(key, fallback);
        }
        // Text such as "inf" or "nan" parses as a double, so it is stopped here before it reaches
        // the range checks or the simulation.
        if (!std::isfinite(result)) return failNumber(key, fallback);
        return static_cast<float>(result);
    }

    Varying varying(const char* key, const char* varianceKey, Varying fallback) {
        return Varying{number(key, fallback.value), number(varianceKey, fallback.variance)};
    }

    // With the prefix "start" the first channel reads startColorRed and startColorVarianceRed. A
    // channel left out counts as 1, so a definition without colour keys gives opaque white.
    VaryingColor color(const std::string& prefix) {
        VaryingColor c;
        const char* const channels[] = {"Red", "Green", "Blue", "Alpha"};
        Varying* targets[] = {&c.r, &c.g, &c.b, &c.a};
        for (int i = 0; i < 4; ++i) {
            const std::string key = prefix + "Color" + channels[i];
            const std::string varianceKey = prefix + "ColorVariance" + channels[i];
            *targets[i] = varying(key.c_str(), varianceKey.c_str(), Varying{1.0f, 0.0f});
        }
        return c;
    }

    // Keeps only the first message, and returns false so that a caller can report and leave in one
    // statement.
    bool fail(const std::string& message) {
        if (ok_) error_ = message;
        ok_ = false;
        return false;
    }

private:
    static bool parse(const std::string& text, double& out) {
        size_t begin = text.find_first_not_of(" \t\r\n");
        const size_t end = text.find_last_not_of(" \t\r\n");
        if (begin == std::string::npos) return false;
        // std::from_chars takes neither leading blanks nor a plus sign, so both are skipped by
        // hand: " +1.5 " gives 1.5.
        if (text[begin] == '+') ++begin;
        const char* last = text.data() + end + 1;
        const auto result = std::from_chars(text.data() + begin, last, out);
        // The whole trimmed text must be used up: "12px" stops at the p and is refused.
        return result.ec == std::errc() && result.ptr == last;
    }

    float failNumber(const char* key, float fallback) {
        fail(std::string("\"") + key + "\" is not a number");
        return fallback;
    }

    const PlistValue& root_;
    std::string& error_;
    bool ok_ = true;
};

}  // namespace

bool readParticleConfig(const PlistValue& root, ParticleConfig& out, std::string& error) {
    if (!root.isDict()) {
        error = "the root is not a dictionary";
        return false;
    }
    KeyReader keys(root, error);
    ParticleConfig config;
    if (!root.find("maxParticles")) return keys.fail("\"maxParticles\" is missing");
    const float maxParticles = keys.number("maxParticles", 0.0f);
    // Judged before the cast to int, which drops fractions: 1.9 becomes 1, but 0.9 is refused here
    // instead of becoming 0.
    if (keys.ok() && !(maxParticles >= 1.0f && maxParticles <= 100000.0f)) {
        return keys.fail("\"maxParticles\" must be between 1 and 100000");
    }
    config.maxParticles = static_cast<int>(maxParticles);
    // A negative duration, as in the fallback, lets ParticleSystemQuad::update emit without a time
    // limit.
    config.duration = keys.number("duration", -1.0f);
    const float mode = keys.number("emitterType", 0.0f);
    if (keys.ok() && mode != 0.0f && mode != 1.0f) return keys.fail("\"emitterType\" must be 0 or 1");
    config.mode = mode == 1.0f ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    config.life = keys.varying("particleLifespan", "particleLifespanVariance", Varying{1.0f, 0.0f});
    config.sourceX = keys.varying("sourcePositionx", "sourcePositionVariancex", Varying{});
    config.sourceY = keys.varying("sourcePositiony", "sourcePositionVariancey", Varying{});

    config.angle = keys.varying("angle", "angleVariance", Varying{});
    config.speed = keys.varying("speed", "speedVariance", Varying{});
    config.gravityX = keys.number("gravityx", 0.0f);
    config.gravityY = keys.number("gravityy", 0.0f);
    config.radialAccel = keys.varying("radialAcceleration", "radialAccelVariance", Varying{});
    config.tangentialAccel = keys.varying("tangentialAcceleration", "tangentialAccelVariance", Varying{});

    config.maxRadius = keys.varying("maxRadius", "maxRadiusVariance", Varying{});
    config.minRadius = keys.varying("minRadius", "minRadiusVariance", Varying{});
    config.rotatePerSecond = keys.varying("rotatePerSecond", "rotatePerSecondVariance", Varying{});

    config.startSize = keys.varying("startParticleSize", "startParticleSizeVariance", Varying{});
    // A finish size of -1 tells initParticle to keep the size the particle started with.
    config.finishSize = keys.varying("finishParticleSize", "finishParticleSizeVariance", Varying{-1.0f, 0.0f});
    config.startColor = keys.color("start");
    config.finishColor = keys.color("finish");
    config.startRotation = keys.varying("rotationStart", "rotationStartVariance", Varying{});
    config.finishRotation = keys.varying("rotationEnd", "rotationEndVariance", Varying{});
    const float blendSource = keys.number("blendFuncSource", 0x0302);
    const float blendDestination = keys.number("blendFuncDestination", 0x0303);
    if (!keys.ok()) return false;
    for (float factor : {blendSource, blendDestination}) {
        // 770 passes, while 770.5 and -1 are refused, so the casts below lose nothing.
        if (!(factor >= 0.0f && factor <= 65535.0f) || factor != std::floor(factor)) {
            return keys.fail("a blend factor is not a GL enum value");
        }
    }
    config.blend.src = static_cast<uint32_t>(blendSource);
    config.blend.dst = static_cast<uint32_t>(blendDestination);

    const PlistValue* texture = root.find("textureFileName");
    if (!texture || !texture->isString() || texture->asString().empty()) return keys.fail("no \"textureFileName\"");
    config.textureFileName = texture->asString();
    // Reached only when every check has passed; after a failure the caller's config is unchanged.
    out = std::move(config);
    return true;
}

}  // namespace engine
