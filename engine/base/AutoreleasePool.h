#pragma once
// Objects handed over by Ref::autorelease(); the director drains the pool at
// the end of every frame, releasing one reference of each entry.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every entry once. Objects autoreleased while draining are
    // drained in the same call.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
