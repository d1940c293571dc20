#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects may still be autoreleased during static
    // teardown, and whatever is pending at exit stays reachable.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) _objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    while (!_objects.empty()) {
        draining.swap(_objects);
        for (Ref* object : draining) object->release();
        draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
