#pragma once
// Named broadcasts on the game thread. Observers are not retained; a node
// is removed automatically when it is destroyed. Observers added or removed
// while a notification is being posted take effect safely (an observer
// removed meanwhile is not called; one added meanwhile gets the next post).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // One observer per (target, name); adding again replaces the callback.
    void addObserver(Ref* target, Callback callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(const Ref* target);
    void removeEverything();
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    NotificationCenter() = default;
    void purge();

    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;
};

}  // namespace engine
