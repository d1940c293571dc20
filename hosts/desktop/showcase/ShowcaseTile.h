#pragma once

#include <functional>

#include "engine/base/Vec2.h"

namespace engine {
class Armature;
class Node;
}  // namespace engine

namespace desktop {

// One fruit of the showcase board: the "fruit" armature with its four
// pictures of one kind added to bone "jelly" (0 normal, 1 open, 2 dead,
// 3 selected). It drops into its cell, bounces, and dies when touched.
class ShowcaseTile {
public:
    // kind 1..5; the tile is added to parent and starts dropping from
    // dropFrom to its cell centre. Null (with a log line) when the project or
    // its frames are missing.
    static ShowcaseTile* create(engine::Node* parent, int kind, const engine::Vec2& cellCentre, float cellSize,
                                const engine::Vec2& dropFrom, float delay);
    ~ShowcaseTile();
    ShowcaseTile(const ShowcaseTile&) = delete;
    ShowcaseTile& operator=(const ShowcaseTile&) = delete;

    // Plays the death; onDead runs when the movement completes, after the
    // node has been removed.
    void die(std::function<void()> onDead);

    bool isIdle() const { return state_ == State::Idle; }
    bool isDying() const { return state_ == State::Dying; }
    int kind() const { return kind_; }
    const engine::Vec2& cellCentre() const { return cell_; }
    engine::Armature* node() const { return armature_; }

    static const char* const kFrameNames[5][4];

private:
    enum class State { Dropping, Bouncing, Idle, Dying, Dead };
    ShowcaseTile(engine::Armature* armature, int kind, const engine::Vec2& cell);
    void landed();

    engine::Armature* armature_;  // retained
    int kind_;
    engine::Vec2 cell_;
    State state_ = State::Dropping;
    std::function<void()> onDead_;
};

}  // namespace desktop
