#pragma once
// One finger on the screen. View coordinates are frame-buffer pixels with
// the origin at the top-left (y down), as the host reports them; the
// getLocation family converts to world (design) coordinates, y up.
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(int id) : _id(id) {}

    int getID() const { return _id; }
    // Sets the current point; the first call also sets the start point.
    void setTouchInfo(float viewX, float viewY);

    const Vec2& getLocationInView() const { return _point; }
    const Vec2& getPreviousLocationInView() const { return _previousPoint; }
    const Vec2& getStartLocationInView() const { return _startPoint; }

    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    // World-space movement since the previous point.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    int _id;
    bool _started = false;
    Vec2 _point, _previousPoint, _startPoint;
};

}  // namespace engine
