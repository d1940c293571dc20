#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

void Touch::setTouchInfo(float viewX, float viewY) {
    _previousPoint = _started ? _point : Vec2(viewX, viewY);
    _point = Vec2(viewX, viewY);
    if (!_started) {
        _startPoint = _point;
        _started = true;
    }
}

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(_point); }

Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(_previousPoint); }

Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(_startPoint); }

}  // namespace engine
