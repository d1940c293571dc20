/*
 * Claims touches through a targeted handler at the priority kept in modalPriority_, and gives
 * derived popups a menu and two ways to close.
 */
#include "game/screens/ModalLayer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

bool ModalLayer::onTouchBegan(engine::Touch*) { return true; }

void ModalLayer::onTouchesBegan(const std::vector<engine::Touch*>&) {}

void ModalLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, modalPriority_, true);
}

void ModalLayer::claimTouches(int priority) {
    // Must be set before registering, which reads the field; a later registration by the layer
    // then reuses the same priority.
    modalPriority_ = priority;
    registerWithTouchDispatcher();
}

engine::Menu* ModalLayer::addModalMenu(const std::vector<engine::MenuItem*>& items, int z, int priority) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    menu->setHandlerPriority(priority);
    addChild(menu, z);
    return menu;
}

void ModalLayer::close() { removeFromParentAndCleanup(true); }

void ModalLayer::emptyInPlace() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    removeAllChildrenWithCleanup(true);
}
