#pragma once
// One finger on the screen, in two coordinate systems: view coordinates are
// frame-buffer pixels with the origin at the top-left (y down), as the host
// reports them; world coordinates are design points, y up. Whoever delivers
// the touch (the view) gives both, converted once at delivery, so a touch
// keeps the point it was delivered at even when the design size changes.
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}

    int getID() const { return id_; }
    // Sets the current point; the first call also sets the start point.
    void setTouchInfo(const Vec2& viewPoint, const Vec2& worldPoint);

    const Vec2& getLocationInView() const { return view_.point; }
    const Vec2& getPreviousLocationInView() const { return view_.previousPoint; }
    const Vec2& getStartLocationInView() const { return view_.startPoint; }

    const Vec2& getLocation() const { return world_.point; }
    const Vec2& getPreviousLocation() const { return world_.previousPoint; }
    const Vec2& getStartLocation() const { return world_.startPoint; }
    // World-space movement since the previous point.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    struct Track {
        Vec2 point, previousPoint, startPoint;
        void moveTo(const Vec2& to, bool first);
    };

    int id_;
    bool started_ = false;
    Track view_, world_;
};

}  // namespace engine
