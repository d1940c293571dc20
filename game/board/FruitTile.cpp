/*
 * Carries one fruit tile through its phases. Each onUpdate() shows the phase's picture and then
 * either moves the tile or starts a movement; the next phase comes from arrival in move() or from
 * the completed movement in animationEvent(). m_jumping joins the two, so a movement starts once
 * although the step repeats every frame. init() must succeed before the first step, because show()
 * relies on the bone it finds.
 */
#include "game/board/FruitTile.h"

#include <algorithm>

#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "game/board/BoardFrameReader.h"
#include "game/board/FruitBoard.h"

const char* const FruitTile::kProject = "fruit";

namespace {

// Rows are kind - 1 and columns are display indexes. The column order must match the constants
// below, since init() adds each picture under its column number and show() asks for it by
// constant.
const char* const kFrames[5][4] = {
    {"apple.png", "apple_open.png", "apple_dead.png", "apple_open1.png"},
    {"mango.png", "mango_open.png", "mango_dead.png", "mango_open1.png"},
    {"blueberry.png", "blueberry_open.png", "blueberry_dead.png", "blueberry_open1.png"},
    {"watermelon.png", "watermelon_open.png", "watermelon_dead.png", "watermelon_open1.png"},
    {"grape.png", "grape_open.png", "grape_dead.png", "grape_open1.png"},
};

constexpr int kNormal = 0, kOpen = 1, kDead = 2, kSelected = 3;
constexpr float kAnimationSpeed = 2.0f;

}  // namespace

const char* FruitTile::frameName(int kind, int display) {
    // Out-of-range values take the nearest picture: kind 0 gives the apple, kind 9 the grape.
    return kFrames[std::clamp(kind, 1, 5) - 1][std::clamp(display, 0, 3)];
}

// The motion policy is kept by reference, so it must outlive the tile.
FruitTile::FruitTile(int kind, FruitBoard* board, BoardShape shape, const TileMotionPolicy& motion)
    : m_kind(std::clamp(kind, 1, 5)), m_board(board), m_shape(shape), m_motion(motion) {}

FruitTile::~FruitTile() = default;

bool FruitTile::init(const std::string& project) {
    if (!engine::Armature::init(project)) return false;
    m_jelly = getBone("jelly");
    if (m_jelly == nullptr) {
        engine::log("FruitTile: the project \"%s\" has no bone \"jelly\"", project.c_str());
        return false;
    }
    for (int display = 0; display < 4; ++display) {
        engine::Skin* skin = engine::Skin::createWithSpriteFrameName(frameName(m_kind, display));
        if (skin == nullptr) return false;
        m_jelly->addDisplay(skin, display);
    }
    getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            animationEvent(armature, type, movement);
        });
    getAnimation()->setSpeedScale(kAnimationSpeed);
    return true;
}

void FruitTile::setPos(const engine::Vec2& point) {
    setPosition(point);
    m_destination = point;
}

// Position alone is not enough: a tile that has just landed is in place but still has its bounce
// to play.
bool FruitTile::isResting() const { return getPosition().equals(m_destination) && m_phase == APPLE_IDLE; }

void FruitTile::show(int display) {
    // Switching to the display already shown changes nothing; skipping it
    // keeps the per-frame step free of work.
    if (m_jelly->getCurrentDisplayIndex() != display) m_jelly->changeDisplayByIndex(display, true);
}

void FruitTile::playOnce(const char* movement, int display) {
    // Later frames of the same phase return here, otherwise the movement would restart on every
    // step and never complete.
    if (m_jumping) return;
    show(display);
    getAnimation()->play(movement);
    // A policy value of 0 or less keeps the speed set in init().
    if (m_motion.playSpeedScale > 0.0f) getAnimation()->setSpeedScale(m_motion.playSpeedScale);
    m_jumping = true;
}

void FruitTile::move(const MoveRule& rule, float dt, APPLE_STATE onArrival) {
    const MoveStep step = stepTowards(rule, toBoardPoint(getPosition()), toBoardPoint(m_destination), dt);
    setPosition(toVec2(step.position));
    // The phase changes only on the step that arrives, and the new phase is first acted on in the
    // next onUpdate().
    if (step.arrived) m_phase = onArrival;
}

void FruitTile::onUpdate(float dt) {
    switch (m_phase) {
        case APPLE_FALL_IN:
            show(kOpen);
            // A bouncing tile goes on to APPLE_LANDED and becomes idle when that movement
            // completes; others are idle on arrival.
            move(m_motion.dropIn, dt, m_motion.bounces ? APPLE_LANDED : APPLE_IDLE);
            break;
        case APPLE_LANDED:
            playOnce("fruit1_luoxia1", kOpen);
            break;
        case APPLE_IDLE:
            show(kNormal);
            break;
        case APPLE_HINT:
            playOnce("fruit1_tishi", kSelected);
            break;
        case APPLE_SELECTED:
            show(kSelected);
            break;
        case APPLE_FALLING:
            // A tile that does not bounce passes through the sideways state,
            // whose next step finds it at rest and makes it idle.
            show(kNormal);
            move(m_motion.fall, dt, m_motion.bounces ? APPLE_SETTLED : APPLE_SLIDING);
            break;
        case APPLE_SLIDING:
            show(kNormal);
            move(m_motion.sideways, dt, APPLE_IDLE);
            break;
        case APPLE_SETTLED:
            playOnce("fruit1_luoxia2", kNormal);
            break;
        case APPLE_DYING:
            // The phase stays APPLE_DYING to the end; the tile leaves through died() when the
            // movement completes.
            playOnce("fruit1_dead", kDead);
            break;
    }
}

void FruitTile::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // Other events are ignored, so a bounce or death takes effect only after it has played out.
    if (type != engine::COMPLETE) return;
    if (movement == "fruit1_luoxia1" || movement == "fruit1_luoxia2") {
        m_jumping = false;
        m_phase = APPLE_IDLE;
    } else if (movement == "fruit1_dead") {
        m_jumping = false;
        died();
    }
}

void FruitTile::died() {
    if (m_board != nullptr) {
        // The tile stores no row or column, so its cell is worked out from where it stands; it
        // must therefore die in place, not between cells.
        const BoardCell cell = currentBoardGeometry(m_shape).cellAt(toBoardPoint(getPosition()));
        m_board->deletestar(cell.row, cell.col);
    }
    // Comes last because it may destroy the tile, and after the cell is emptied so that the grid
    // keeps no pointer to it.
    removeFromParentAndCleanup(true);
}
