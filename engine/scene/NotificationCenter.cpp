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
    removeObserver(target, name);
    _observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : _observers)
        if (o->target == target && o->name == name) o->removed = true;
    purge();
}

void NotificationCenter::removeAllObservers(const Ref* target) {
    for (auto& o : _observers)
        if (o->target == target) o->removed = true;
    purge();
}

void NotificationCenter::removeEverything() {
    for (auto& o : _observers) o->removed = true;
    purge();
}

void NotificationCenter::purge() {
    if (_posting > 0) return;
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                    [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                     _observers.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> receivers;
    for (auto& o : _observers)
        if (!o->removed && o->name == name) receivers.push_back(o);
    ++_posting;
    for (auto& o : receivers) {
        if (o->removed) continue;
        Ref* target = o->target;
        if (target) target->retain();
        o->callback(object);
        if (target) target->release();
    }
    --_posting;
    purge();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(_observers.begin(), _observers.end(),
                                             [&](const auto& o) { return !o->removed && o->name == name; }));
}

}  // namespace engine
