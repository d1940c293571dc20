#pragma once
// What the stamina popup needs of the screen below it (the main menu, or the
// timed mode's result screen): the two purchases, which add the points,
// store the stamina clock and refresh the screen's labels.
class StaminaShopScreen {
public:
    virtual ~StaminaShopScreen() = default;
    virtual void getNewStamina5() = 0;
    virtual void getNewStamina8() = 0;
};
