#pragma once
// What the classic and the timed fruit tile share: the "fruit" animation
// node with the four pictures of its kind on bone "jelly", its kind,
// highlight flag, destination and state, and the per-frame walk to its
// destination. The two tile classes differ only in their motion policy
// (speeds, bounces) and in how they number their states, so the state is
// kept here in the classic numbering (APPLE_STATE) and each class converts.
//
// When its death movement completes the tile empties its own cell on its
// board and leaves the screen; a board that takes a tile off itself (or goes
// away) detaches it first with setBoard(nullptr).
#include <string>

#include "engine/armature/Armature.h"
#include "game/board/rules/BoardGeometry.h"
#include "game/board/rules/TileMotion.h"

class FruitBoard;

// The tile states in their classic numbering.
enum APPLE_STATE : int {
    APPLE_FALL_IN = 0,   // falling in with the drop-in speeds
    APPLE_LANDED = 1,    // first landing bounce
    APPLE_IDLE = 2,      //
    APPLE_HINT = 3,      // hint movement (no board asks for it)
    APPLE_SELECTED = 4,  // part of a removal
    APPLE_FALLING = 5,   // falling after a removal
    APPLE_SLIDING = 6,   // moving sideways while columns close
    APPLE_SETTLED = 7,   // second landing bounce
    APPLE_DYING = 8,     // death movement
};

class FruitTile : public engine::Armature {
public:
    static const char* const kProject;
    // The frame of picture `display` (0 normal, 1 open, 2 dead, 3 selected) of `kind`.
    static const char* frameName(int kind, int display);

    using engine::Armature::init;
    // Builds the node from the project and puts the kind's pictures on "jelly".
    bool init(const std::string& project) override;
    ~FruitTile() override;

    int getIndex() const { return m_kind; }
    void setIndex(int kind) { m_kind = kind; }
    bool isHighLight() const { return m_highlight; }
    void setHighLight(bool on) { m_highlight = on; }
    const engine::Vec2& getDestPos() const { return m_destination; }
    void setDestPos(const engine::Vec2& destination) { m_destination = destination; }
    // Places the tile directly: position and destination.
    void setPos(const engine::Vec2& point);
    bool getIsJumping() const { return m_jumping; }
    void setIsJumping(bool jumping) { m_jumping = jumping; }

    APPLE_STATE getPhase() const { return m_phase; }
    void setPhase(APPLE_STATE phase) { m_phase = phase; }
    bool isResting() const;  // at its destination and idle

    void setBoard(FruitBoard* board) { m_board = board; }
    FruitBoard* getBoard() const { return m_board; }

    void onUpdate(float dt);
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

protected:
    FruitTile(int kind, FruitBoard* board, BoardShape shape, const TileMotionPolicy& motion);

private:
    void show(int display);
    void playOnce(const char* movement, int display);
    void move(const MoveRule& rule, float dt, APPLE_STATE onArrival);
    void died();

    int m_kind;
    bool m_highlight = false;
    engine::Vec2 m_destination;
    FruitBoard* m_board;
    APPLE_STATE m_phase = APPLE_IDLE;
    bool m_jumping = false;
    BoardShape m_shape;
    const TileMotionPolicy& m_motion;
    engine::Bone* m_jelly = nullptr;
};
