/*
 * Checks particle systems from definition file to drawn quads, without a real GPU: emission,
 * motion, position modes, seeding, batching and the refusal of bad definitions. Some tests add a
 * system to the scene and let the director's main loop update and draw it into the fixture's
 * NullRenderer. Others leave it out of the scene, call update by hand for exact time steps and
 * collect its quads with quadsOf. The director, file root, texture cache and definition store are
 * singletons, so tests depend on the fixture's set-up and teardown and on removing the files they
 * write.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "armature/LogCapture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleDefinitions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureCache.h"

using engine::ParticleBatchNode;
using engine::ParticleSystemQuad;
using engine::RefPtr;
using engine::Vec2;

namespace {

// The midpoint of a diagonal is the middle of a rectangle even when the quad is turned, so two
// corners are enough.
Vec2 centre(const engine::V3F_C4B_T2F_Quad& q) { return Vec2((q.bl.x + q.tr.x) * 0.5f, (q.bl.y + q.tr.y) * 0.5f); }

// Draws one node with a renderer of its own, so the fixture's frames stay untouched and no time
// passes for the particles. Visiting from the identity transform makes the returned positions
// include the transforms of the given node and its children, but of no parent above it. The quads
// are returned by value because the renderer dies here.
std::vector<engine::V3F_C4B_T2F_Quad> quadsOf(engine::Node* node) {
    engine::NullRenderer renderer;
    renderer.beginFrame();
    node->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    return renderer.lastFrameQuads();
}

}  // namespace

// Gives each test a running scene, a recording renderer and the fixture folder as resources root.
// The director does not belong to the fixture, so whatever SetUp hands it must be taken back in
// TearDown.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is set first, so relative names such as burst.plist and spark.png resolve in
        // the fixture folder for all that follows.
        engine::FileUtils::getInstance()->setResourcesRoot(fixtures());
        director->setRenderer(&renderer);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // One frame of zero length passes the new scene through the main loop before the test
        // body, without ageing anything.
        director->mainLoop(0.0f);
    }
    void TearDown() override {
        // The director lets go of its state while the renderer is still set. The renderer is a
        // member that dies with the fixture, so the director must then drop its pointer to it. The
        // pool is cleared last, to release the autoreleased objects the test left behind.
        director->reset();
        director->setRenderer(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::getInstance()->resetResourcesRoot();
    }
    static std::string fixtures() { return std::string(ORCHARDPOP_SOURCE_DIR) + "/tests/particles/fixtures"; }
    // Runs whole frames only, so it can overshoot the requested time by up to one frame, and
    // rounding in the running sum may add another at the boundary. Particle counts taken after it
    // therefore need a tolerance of about one particle.
    void runFor(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) director->mainLoop(dt);
    }

    engine::Director* director = engine::Director::getInstance();
    engine::NullRenderer renderer;
    engine::Scene* scene = nullptr;
};

// burst.plist: 20 particles, life 1 s (rate 20/s), duration 0.5 s.
TEST_F(Particles, EmitAtTheirRateStopAfterTheDurationAndRemoveThemselves) {
    // Loaded before the count is taken: the cached texture outlives the burst and would otherwise
    // look like a leaked object in the comparison at the end.
    engine::TextureCache::getInstance()->addImage("spark.png");  // the cache keeps it
    const long liveBefore = engine::Ref::liveCount();
    ParticleSystemQuad* burst = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 20.0f);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    EXPECT_TRUE(burst->isActive());

    // At 20 particles per second, 0.25 s gives 5 particles, and none has reached its life of 1 s
    // yet.
    runFor(0.25f);
    EXPECT_TRUE(burst->isActive());
    EXPECT_NEAR(static_cast<double>(burst->getParticleCount()), 5.0, 1.0);
    EXPECT_TRUE(renderer.drew(burst));
    EXPECT_EQ(renderer.lastFrame().back().quadCount, burst->getParticleCount()) << "one quad per live particle";

    // The total is now 0.55 s, past the duration of 0.5 s, so emission has ended at about 0.5 * 20
    // = 10 particles.
    runFor(0.3f);
    EXPECT_FALSE(burst->isActive()) << "the emitter stops after its duration";
    const size_t emitted = burst->getParticleCount();
    EXPECT_NEAR(static_cast<double>(emitted), 10.0, 1.0);
    // At 0.85 s even the oldest particle is younger than 1 s, so the system must still be in the
    // scene.
    runFor(0.3f);
    EXPECT_LE(burst->getParticleCount(), emitted) << "nothing is emitted after the duration";
    ASSERT_EQ(scene->getChildrenCount(), 1u) << "live particles finish their lives first";

    // The last particle is born at about 0.5 s and dies at about 1.5 s, so by 1.85 s the system
    // has removed itself. The burst pointer must not be used from here on, because the scene held
    // the system and has released it.
    runFor(1.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(engine::Ref::liveCount(), liveBefore) << "the removed system is released";
}

TEST_F(Particles, WithoutAutoRemoveAFinishedSystemStaysAndCanBeReset) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("burst.plist");
    scene->addChild(burst);
    // Two seconds cover the 0.5 s of emission and the 1 s life of the last particle with room to
    // spare.
    runFor(2.0f);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // The reset restarts the emission clock as well: the system had used up its duration, yet it
    // is active again and emits about 4 particles in 0.2 s.
    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
    runFor(0.2f);
    EXPECT_GT(burst->getParticleCount(), 0u);
    // Stopping ends emission at once, so isActive is false although particles are still alive.
    burst->stopSystem();
    EXPECT_FALSE(burst->isActive());
}

// fountain.plist: 30 particles, life 0.5 ± 0.25 s (rate 60/s), forever; maxParticles is a string.
TEST_F(Particles, AForeverEmitterNeverExceedsMaxParticles) {
    ParticleSystemQuad* fountain = ParticleSystemQuad::create("fountain.plist");
    ASSERT_NE(fountain, nullptr);
    scene->addChild(fountain);
    // The peak is taken over every frame, because a count read only at the end could miss a frame
    // that went over the limit.
    size_t most = 0;
    // 600 frames are 10 s. At 60 particles per second and a mean life of 0.5 s about 30 would be
    // alive on average, and lives of up to 0.75 s would push the count higher, so the limit is
    // really put to work.
    for (int frame = 0; frame < 600; ++frame) {
        director->mainLoop(1.0f / 60.0f);
        most = std::max(most, fountain->getParticleCount());
    }
    EXPECT_TRUE(fountain->isActive());
    // Equality checks both sides: the limit is reached and never passed.
    EXPECT_EQ(most, 30u);
    EXPECT_LE(fountain->getParticleCount(), 30u);
    EXPECT_EQ(fountain->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED) << "770, 771 on premultiplied";
}

TEST_F(Particles, AParticleFollowsItsVelocityGravitySizeAndColour) {
    // The system is never added to the scene, so the RefPtr is what keeps it alive, and only the
    // explicit update calls move its clock.
    RefPtr<ParticleSystemQuad> burst = ParticleSystemQuad::create("burst.plist");
    burst->setPosition(100, 200);
    // One particle is due every 0.05 s, so a step of 0.06 s yields exactly one. Stopping right
    // after it keeps the count at one for the rest of the test.
    burst->update(0.06f);  // 20/s: the first particle
    burst->stopSystem();
    ASSERT_EQ(burst->getParticleCount(), 1u);
    // The particle counts as 0.06 s old after its first step, and 300 steps of 1/600 s bring it to
    // about 0.56 s. The expected height is then 200 + 56 - 15.7 = 240.3, the size 10 + 11.2 = 21.2
    // and the alpha 255 * 0.44 = 112.
    float age = 0.06f;
    for (int i = 0; i < 300; ++i, age += 1.0f / 600.0f) burst->update(1.0f / 600.0f);

    const auto quads = quadsOf(burst.get());
    ASSERT_EQ(quads.size(), 1u);
    // Straight up at 100 points/s against a gravity of -100; sourcePosition is ignored.
    const Vec2 c = centre(quads[0]);
    EXPECT_NEAR(c.x, 100.0f, 1e-3f);
    EXPECT_NEAR(c.y, 200.0f + 100.0f * age - 50.0f * age * age, 3.5f);
    EXPECT_NEAR(quads[0].tr.x - quads[0].bl.x, 10.0f + 20.0f * age, 0.1f) << "size 10 -> 30 over the life";
    EXPECT_NEAR(quads[0].bl.color.a, 255.0f * (1.0f - age), 1.5f) << "alpha 1 -> 0 over the life";
    EXPECT_EQ(quads[0].bl.color.r, quads[0].bl.color.a) << "white, premultiplied";
    EXPECT_EQ(burst->getBlendFunc(), (engine::BlendFunc{1, 1})) << "770, 1 stays additive on premultiplied";
}

// Each type gets a fresh system with a single particle. The emitter moves between two draws with
// no update in between, so any shift of the quad comes from the position type and not from the
// particle's own motion.
TEST_F(Particles, FreeParticlesStayInTheWorldGroupedOnesMoveWithTheEmitter) {
    for (auto type : {ParticleSystemQuad::PositionType::FREE, ParticleSystemQuad::PositionType::GROUPED}) {
        RefPtr<ParticleSystemQuad> burst = ParticleSystemQuad::create("burst.plist");
        burst->setPositionType(type);
        burst->update(0.06f);
        burst->stopSystem();
        const Vec2 before = centre(quadsOf(burst.get()).at(0));
        burst->setPosition(50, -30);
        const Vec2 after = centre(quadsOf(burst.get()).at(0));
        // A FREE particle keeps its place, while a GROUPED one shifts by the full (50, -30).
        const Vec2 expected = type == ParticleSystemQuad::PositionType::FREE ? before : before + Vec2(50, -30);
        EXPECT_NEAR(after.x, expected.x, 1e-3f);
        EXPECT_NEAR(after.y, expected.y, 1e-3f);
    }
}

TEST_F(Particles, RelativeParticlesFollowTheParentButNotTheEmitter) {
    // The system needs a parent here, since RELATIVE differs from FREE only once the parent moves.
    // The quads are drawn from the holder so that its transform is included, and the holder keeps
    // the burst alive.
    RefPtr<engine::Node> holder = engine::Node::create();
    ParticleSystemQuad* burst = ParticleSystemQuad::create("burst.plist");
    burst->setPositionType(ParticleSystemQuad::PositionType::RELATIVE);
    holder->addChild(burst);
    burst->update(0.06f);
    burst->stopSystem();
    const Vec2 before = centre(quadsOf(holder.get()).at(0));
    burst->setPosition(40, 0);
    Vec2 now = centre(quadsOf(holder.get()).at(0));
    EXPECT_NEAR(now.x, before.x, 1e-3f) << "the emitter's own move leaves it";
    holder->setPosition(0, 25);
    now = centre(quadsOf(holder.get()).at(0));
    EXPECT_NEAR(now.x, before.x, 1e-3f);
    EXPECT_NEAR(now.y, before.y + 25, 1e-3f) << "the parent's move carries it";
}

// Radius mode: start 50 from the emitter at angle 0, shrinking to 0 over a 1 s life
// while turning 90°/s counter-clockwise.
TEST_F(Particles, RadiusModeCirclesInwards) {
    // Every variance is zero, so the path can be computed exactly. One particle with a life of 1 s
    // gives a rate of one per second.
    engine::ParticleConfig config;
    config.maxParticles = 1;
    config.mode = engine::ParticleConfig::Mode::Radius;
    config.life = {1.0f, 0.0f};
    config.maxRadius = {50.0f, 0.0f};
    config.minRadius = {0.0f, 0.0f};
    config.rotatePerSecond = {90.0f, 0.0f};
    config.startSize = {4.0f, 0.0f};
    config.textureFileName = "spark.png";
    engine::Texture2D* spark = engine::TextureCache::getInstance()->addImage("spark.png");
    engine::TexturedQuadSource source;
    source.pixels = engine::Rect(0, 0, 4, 4);
    RefPtr<ParticleSystemQuad> ring = ParticleSystemQuad::createWithConfig(config, spark, source);
    ASSERT_TRUE(ring);
    // The emitter stays at the origin, so the quad's centre is directly the offset from it.
    ring->setPositionType(ParticleSystemQuad::PositionType::GROUPED);
    ring->update(1.0f);  // rate 1/s: the particle is born, then moves 1 s... and dies
    EXPECT_EQ(ring->getParticleCount(), 0u) << "its life was exactly one step";
    ring->resetSystem();
    // The two steps add up to 1.0001 s and straddle the birth at 1 s. The short second step lets
    // the particle be born with almost no age, whereas one full step would use up its whole life
    // as above.
    ring->update(1.0f - 1e-4f);  // not yet born
    ring->update(2e-4f);         // born; moved by 2e-4 s
    ASSERT_EQ(ring->getParticleCount(), 1u);
    ring->stopSystem();
    // Five steps of 0.1 s bring the age to 0.5002 s: a turn of about 45 degrees and a radius of
    // about 25, so the centre lies near (17.7, 17.7).
    for (int i = 0; i < 5; ++i) ring->update(0.1f);
    const float t = 0.5f + 2e-4f;
    // The factor turns degrees into radians for cos and sin.
    const float angle = 90.0f * t * 0.01745329252f, radius = 50.0f * (1.0f - t);
    const Vec2 c = centre(quadsOf(ring.get()).at(0));
    EXPECT_NEAR(c.x, std::cos(angle) * radius, 0.05f);
    EXPECT_NEAR(c.y, std::sin(angle) * radius, 0.05f);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    // Each run builds a new system and seeds it before the first update, so no random state
    // carries over from the run before. The left edges of the quads serve as the fingerprint of a
    // run.
    const auto run = [](uint32_t seed) {
        RefPtr<ParticleSystemQuad> fountain = ParticleSystemQuad::create("fountain.plist");
        fountain->setRandomSeed(seed);
        for (int i = 0; i < 20; ++i) fountain->update(1.0f / 60.0f);
        std::vector<float> xs;
        for (const auto& q : quadsOf(fountain.get())) xs.push_back(q.bl.x);
        return xs;
    };
    const auto first = run(7);
    // Two empty lists would compare equal, so the repeat check means something only if particles
    // were drawn.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
}

TEST_F(Particles, ABatchNodeDrawsItsSystemsInOneSubmission) {
    engine::Texture2D* spark = engine::TextureCache::getInstance()->addImage("spark.png");
    ParticleBatchNode* batch = ParticleBatchNode::create(spark, 64);
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);
    ParticleSystemQuad* a = ParticleSystemQuad::create("burst.plist");
    ParticleSystemQuad* b = ParticleSystemQuad::create("burst.plist");
    // Both systems get the same blend function before they join the batch, replacing the additive
    // one that burst.plist gives them.
    a->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    b->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    batch->addChild(a);
    batch->addChild(b);
    {
        // This LogCapture comes from the armature tests and exposes lines as a field. The block
        // limits it to the refused child, so log lines from later frames are not counted.
        LogCapture logs;
        batch->addChild(ParticleSystemQuad::create("red.plist"));
        EXPECT_EQ(logs.lines.size(), 1u) << "another texture is refused";
    }
    EXPECT_EQ(batch->getChildrenCount(), 2u);

    // After 0.3 s each system has about 6 particles, and the single submission must carry the
    // quads of both.
    runFor(0.3f);
    ASSERT_EQ(renderer.lastFrame().size(), 1u);
    EXPECT_EQ(renderer.lastFrame()[0].node, batch);
    EXPECT_EQ(renderer.lastFrame()[0].texture, spark);
    EXPECT_EQ(renderer.lastFrame()[0].quadCount, a->getParticleCount() + b->getParticleCount());
}

TEST_F(Particles, EveryTruncationOfADefinitionIsRefusedWithOneLogLine) {
    std::ifstream in(fixtures() + "/burst.plist", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whatever follows the closing tag does not matter to the definition, so truncation is
    // measured from the tag. A fixture that could not be read leaves the text empty and stops the
    // test at the next line.
    const size_t end = whole.rfind("</plist>");
    ASSERT_NE(end, std::string::npos);
    const std::string path = std::string(ORCHARDPOP_BINARY_DIR) + "/truncated_burst.plist";
    std::vector<size_t> wrong;  // lengths that were not refused with exactly one line
    // The closing tag has 8 characters, so the longest prefix tried lacks only its final bracket,
    // and length 0 is the empty file.
    for (size_t length = 0; length < end + 8; ++length) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before create reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
        LogCapture logs;
        // Failing lengths are collected and reported once at the end, instead of one failure for
        // each byte of the file.
        if (ParticleSystemQuad::create(path) != nullptr || logs.lines.size() != 1u) wrong.push_back(length);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, end + 8);
    EXPECT_NE(ParticleSystemQuad::create(path), nullptr) << "the file up to its closing tag is whole";
    std::remove(path.c_str());
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " truncations, the first at " << (wrong.empty() ? 0 : wrong[0]);
}

// Builds the text at run time, so the body may be a std::string such as one holding a formatted
// number.
#define PLIST_OF(body) \
    (std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") + (body) + "</dict></plist>")

namespace {

// Writes a definition with the given particle count and sets the file's
// modification time, so a test decides whether the file looks changed.
void writeDefinition(const std::string& path, int maxParticles, time_t modified) {
    // The temporary stream must be closed before the time is set, since a later write to the file
    // would replace the modification time with the current one.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << PLIST_OF("<key>maxParticles</key><integer>" + std::to_string(maxParticles) +
                    "</integer><key>textureFileName</key><string>spark.png</string>");
    // The first entry is the access time and the second the modification time.
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

TEST_F(Particles, ADefinitionIsReadOnceAndAgainOnlyWhenItsFileChanged) {
    const std::string path = std::string(ORCHARDPOP_BINARY_DIR) + "/kept_burst.plist";
    engine::ParticleDefinitions* definitions = engine::ParticleDefinitions::getInstance();
    // The steps build on each other and must run in this order. All counts have two digits, so the
    // file size never changes and only the modification time can reveal a rewrite. The last step
    // reuses the size and time of the third: getting 56 rather than 34 shows that the removal also
    // dropped the kept definition.
    const struct {
        const char* what;
        int written;  // 0: the file is removed
        time_t modified;
        int expected;  // 0: no system
    } steps[] = {
        {"first read", 12, 1000000, 12},
        {"same size and time: the kept definition, the file is not read", 34, 1000000, 12},
        {"a newer file is read again", 34, 1000050, 34},
        {"a removed file gives no system", 0, 0, 0},
        {"and a new file of that name is read", 56, 1000050, 56},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.written != 0)
            writeDefinition(path, step.written, step.modified);
        else
            std::remove(path.c_str());
        LogCapture logs;
        ParticleSystemQuad* burst = ParticleSystemQuad::create(path);
        // No system counts as 0, which matches the expected value of the step that removes the
        // file.
        EXPECT_EQ(burst != nullptr ? burst->getTotalParticles() : 0, step.expected);
        EXPECT_EQ(logs.lines.size(), step.expected == 0 ? 1u : 0u);
    }
    std::remove(path.c_str());
    // The definitions are kept in a singleton, so the entry for the deleted file is cleared here
    // rather than left for later tests.
    definitions->clear();
    EXPECT_EQ(definitions->size(), 0u);
}

TEST_F(Particles, BurstsFromAKeptDefinitionTakeTheTextureTheCacheHoldsNow) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Held for the whole test, so that the texture it was created with can be compared with those
    // of later bursts.
    RefPtr<ParticleSystemQuad> first = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTexture(), textures->getTextureForKey("spark.png"));
    // A new GL context: every texture is uploaded again, the objects stay.
    textures->reloadAllTextures();
    RefPtr<ParticleSystemQuad> afterReload = ParticleSystemQuad::create("burst.plist");
    EXPECT_EQ(afterReload->getTexture(), first->getTexture());
    // The cache dropped its textures (a memory warning): the next burst does
    // not draw with the old one nobody reloads any more.
    textures->removeAllTextures();
    RefPtr<ParticleSystemQuad> afterPurge = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(afterPurge, nullptr);
    EXPECT_NE(afterPurge->getTexture(), first->getTexture());
    EXPECT_EQ(afterPurge->getTexture(), textures->getTextureForKey("spark.png"));
}

// One row of the table below. The label becomes part of both the file name and the test name, so
// it must be unique and consist of letters, digits and underscores.
struct BrokenDefinition {
    const char* label;
    const char* text;  // null: the file does not exist
};

// Reuses the Particles fixture, so spark.png can be found and a case does not fail merely for want
// of its texture.
class BrokenParticleDefinitions : public Particles, public ::testing::WithParamInterface<BrokenDefinition> {};

TEST_P(BrokenParticleDefinitions, GiveNullAndOneLogLine) {
    const std::string name = std::string("broken_") + GetParam().label + ".plist";
    const std::string path = std::string(ORCHARDPOP_BINARY_DIR) + "/" + name;
    // A file left by an aborted run would spoil the case that needs the file to be missing.
    std::remove(path.c_str());
    // A null text writes nothing, while an empty text creates an empty file; both must be refused.
    if (GetParam().text) std::ofstream(path) << GetParam().text;
    LogCapture logs;
    EXPECT_EQ(ParticleSystemQuad::create(path), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u) << (logs.lines.empty() ? "" : logs.lines[0]);
    std::remove(path.c_str());
}

// Joins string literals at compile time, so the body must itself be made of literals. This lets
// the table hold plain char pointers with no storage to manage.
#define PLIST(body) "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" body "</dict></plist>"
// Appended to the cases that test another key, so the wrong value is the only reason for a
// refusal.
#define TEXTURE "<key>textureFileName</key><string>spark.png</string>"

// Each row breaks one thing: the file, the XML, the root type, a number, a range or the texture
// name. The particle count is bounded on both sides, as 0 and 99999999 are both refused. The last
// row names a fixture that exists but is no image, so finding the texture file is not enough. The
// function at the end turns the label into the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenParticleDefinitions,
    ::testing::Values(
        BrokenDefinition{"missing_file", nullptr}, BrokenDefinition{"empty", ""},
        BrokenDefinition{"not_xml", "maxParticles = 10"},
        BrokenDefinition{"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxPart"},
        BrokenDefinition{"root_array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        BrokenDefinition{"no_max_particles", PLIST(TEXTURE)},
        BrokenDefinition{"zero_max_particles", PLIST("<key>maxParticles</key><integer>0</integer>" TEXTURE)},
        BrokenDefinition{"huge_max_particles", PLIST("<key>maxParticles</key><integer>99999999</integer>" TEXTURE)},
        BrokenDefinition{"word_for_number", PLIST("<key>maxParticles</key><string>ten</string>" TEXTURE)},
        BrokenDefinition{"bad_speed", PLIST("<key>maxParticles</key><integer>3</integer>"
                                            "<key>speed</key><string>fast</string>" TEXTURE)},
        BrokenDefinition{"dict_for_number", PLIST("<key>maxParticles</key><integer>3</integer>"
                                                  "<key>angle</key><dict/>" TEXTURE)},
        BrokenDefinition{"bad_emitter_type", PLIST("<key>maxParticles</key><integer>3</integer>"
                                                   "<key>emitterType</key><integer>4</integer>" TEXTURE)},
        BrokenDefinition{"negative_blend", PLIST("<key>maxParticles</key><integer>3</integer>"
                                                 "<key>blendFuncSource</key><integer>-1</integer>" TEXTURE)},
        BrokenDefinition{"no_texture_name", PLIST("<key>maxParticles</key><integer>3</integer>")},
        BrokenDefinition{"texture_not_found", PLIST("<key>maxParticles</key><integer>3</integer>"
                                                    "<key>textureFileName</key><string>nowhere.png</string>")},
        BrokenDefinition{"texture_outside_resources",
                         PLIST("<key>maxParticles</key><integer>3</integer>"
                               "<key>textureFileName</key><string>../../../../etc/hostname</string>")},
        BrokenDefinition{"texture_absolute", PLIST("<key>maxParticles</key><integer>3</integer>"
                                                   "<key>textureFileName</key><string>/etc/hostname</string>")},
        BrokenDefinition{"texture_not_a_picture", PLIST("<key>maxParticles</key><integer>3</integer>"
                                                        "<key>textureFileName</key><string>red.plist</string>")}),
    [](const ::testing::TestParamInfo<BrokenDefinition>& info) { return std::string(info.param.label); });

#undef PLIST
#undef TEXTURE
