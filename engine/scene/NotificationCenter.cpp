/*
 * Delivers named notifications to observers registered by target and name. Removal marks an entry
 * and purge erases it, but only when no post is in progress. A post works on its own list of
 * shared entries, so callbacks may add, remove or post again.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: nodes may still unregister during static teardown.
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    // The old entry is marked, not overwritten, so replacing a callback from within itself does
    // not destroy the function being run.
    removeObserver(target, name);
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : observers_)
        if (o->target == target && o->name == name) o->removed = true;
    purge();
}

void NotificationCenter::removeAllObservers(const Ref* target) {
    for (auto& o : observers_)
        if (o->target == target) o->removed = true;
    purge();
}

void NotificationCenter::removeEverything() {
    for (auto& o : observers_) o->removed = true;
    purge();
}

void NotificationCenter::purge() {
    // A counter rather than a flag, since posts can nest: only the outermost one brings it back to
    // 0 and erases.
    if (posting_ > 0) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> receivers;
    for (auto& o : observers_)
        if (!o->removed && o->name == name) receivers.push_back(o);
    ++posting_;
    for (auto& o : receivers) {
        if (o->removed) continue;
        Ref* target = o->target;
        // Keeps the target alive if its callback drops the last other reference to it.
        if (target) target->retain();
        o->callback(object);
        if (target) target->release();
    }
    --posting_;
    purge();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](const auto& o) { return !o->removed && o->name == name; }));
}

}  // namespace engine
