// One create by hand, one through the helper.
struct Made {
    static Made* byHand() {
        auto* made = new Made();
        made->autorelease();
        return made;
    }
    static Made* throughTheHelper() { return engine::initAndAutorelease(new Made()); }
    void autorelease() {}
};
