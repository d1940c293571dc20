#include "engine/ui/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return initAndAutorelease(new Menu(), [&](Menu* menu) {
        menu->init();
        for (MenuItem* item : items) {
            if (item != nullptr) menu->addChild(item);
        }
        return true;
    });
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Menu::setHandlerPriority(int priority) {
    priority_ = priority;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (dispatcher->isRegistered(this)) {
        dispatcher->setPriority(priority, this);
    }
}

int Menu::getHandlerPriority() const {
    // A priority may also have been given straight to the dispatcher.
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    return dispatcher->isRegistered(this) ? dispatcher->getPriority(this) : priority_;
}

void Menu::setTouchEnabled(bool enabled) {
    priority_ = getHandlerPriority();
    Layer::setTouchEnabled(enabled);
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // A popup may lift its menu with the dispatcher while building it off
    // stage; entering the stage must not drop it back below the popup.
    if (dispatcher->isRegistered(this)) priority_ = dispatcher->getPriority(this);
    dispatcher->addTargetedDelegate(this, priority_, true);
}

bool Menu::isShown() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForWorldPoint(const Vec2& worldPoint) const {
    const RefVector<Node>& children = getChildren();
    for (auto it = children.data().rbegin(); it != children.data().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isRunning() || !isShown()) return false;
    MenuItem* item = itemForWorldPoint(touch->getLocation());
    if (item == nullptr) return false;
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    item->press();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForWorldPoint(touch->getLocation());
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // Only when the touch is still on the pressed item; the menu may have
    // been disabled while the finger was down.
    if (enabled_ && itemForWorldPoint(touch->getLocation()) == item.get()) {
        RefPtr<Menu> keepAlive(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) { dropSelection(); }

void Menu::onExit() {
    dropSelection();
    // Keep a priority given straight to the dispatcher for the next onEnter.
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (dispatcher->isRegistered(this)) priority_ = dispatcher->getPriority(this);
    Layer::onExit();
}

void Menu::dropSelection() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracking_ = false;
}

}  // namespace engine
