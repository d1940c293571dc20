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
    if (object) objects_.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    while (!objects_.empty()) {
        draining.swap(objects_);
        for (Ref* object : draining) object->release();
        draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
