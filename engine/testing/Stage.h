#pragma once
// The headless harness for engine and game tests: boots the director with a
// NullRenderer at a chosen frame size (and design resolution), runs a scene,
// steps frames, injects touches and the back key, and finds nodes.
// Construction and destruction reset the director; while it lives its view
// is the shared view (GLView::getSharedView()).
//
// What the scene asked of the device is recorded by the subsystems'
// helpers (StageHost.h, StageNetwork.h); the Stage passes their records on.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/net/SentHttpRequest.h"
#include "engine/platform/HostBridge.h"

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/app/GLView.h"
#include "engine/render/NullRenderer.h"

namespace engine {

class Director;
class Node;
class Scene;

namespace testing {

class Stage {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Without a design size the world is the frame (1 point = 1 pixel).
    explicit Stage(const Size& frameSize = Size(720, 1280), const Size& designSize = Size::ZERO);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Director& director() const;
    GLView& view() { return view_; }
    NullRenderer& renderer() { return renderer_; }
    void setDesignResolution(const Size& designSize);

    // Runs the scene: at once when none runs, else replaces the running one
    // and steps one frame so it is on stage on return.
    void runScene(Scene* scene);
    Scene* runningScene() const;

    void step(float dt = kFrame);
    void stepFrames(int frames, float dt = kFrame);
    // Steps whole frames until at least `seconds` have passed.
    void stepFor(float seconds, float dt = kFrame);
    // Steps until done() is true (checked before every frame) or the limit
    // passes; returns done().
    bool stepUntil(const std::function<bool()>& done, float limitSeconds, float dt = kFrame);
    // Seconds stepped since construction.
    double elapsed() const { return elapsed_; }

    // Touches at world (design) points; the harness converts them to view
    // pixels exactly as a host would deliver them.
    void touchBegan(const Vec2& world, int id = 0);
    void touchMoved(const Vec2& world, int id = 0);
    void touchEnded(const Vec2& world, int id = 0);
    void touchCancelled(const Vec2& world, int id = 0);
    // Began then ended at the same point, without a frame in between.
    void tap(const Vec2& world, int id = 0);
    // Taps the world centre of the node's content rectangle.
    void tapNode(const Node* node, int id = 0) { tap(worldCenterOf(node), id); }
    static Vec2 worldCenterOf(const Node* node);
    // The same in view pixels (origin top-left, y down).
    void touchBeganInView(const Vec2& view, int id = 0);
    void touchEndedInView(const Vec2& view, int id = 0);

    void pressBack();

    // Depth-first, children in (z, arrival) order; nullptr if none.
    Node* findByTag(int tag) const;
    static Node* findByTag(Node* root, int tag);

    // Sounds and host calls are recorded from the start of the process
    // (recordAudioCalls() / recordHostCalls() start afresh); HTTP requests
    // only after recordHttpRequests(true).
    std::vector<AudioCall> recordedAudioCalls() const;
    std::vector<std::string> playedEffects() const;
    std::vector<HostCall> recordedHostCalls() const;
    std::vector<std::string> recordedHostMethods() const;
    std::vector<network::SentHttpRequest> recordedHttpRequests() const;

    // What the last frame drew, in draw order.
    const std::vector<NullRenderer::DrawRecord>& drawList() const { return renderer_.lastFrame(); }
    bool isDrawn(const Node* node) const { return renderer_.drew(node); }

private:
    GLView view_;
    NullRenderer renderer_;
    double elapsed_ = 0.0;
};

}  // namespace testing
}  // namespace engine
