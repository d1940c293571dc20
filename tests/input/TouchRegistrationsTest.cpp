/*
 * Registers one standard and four targeted delegates, takes one out again, and checks that
 * registrations() lists the rest in dispatch order with matching flags and priorities.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

TEST(TouchRegistrations, ListedInTheOrderANewTouchMeetsThem) {
    engine::TouchDispatcher dispatcher;
    engine::TouchDelegate board, menu, popup, popupMenu, gone;
    dispatcher.addStandardDelegate(&board, 0);
    dispatcher.addTargetedDelegate(&menu, -128, true);
    dispatcher.addTargetedDelegate(&gone, -200, false);
    dispatcher.addTargetedDelegate(&popup, -128, true);  // newer among equals: in front
    dispatcher.addTargetedDelegate(&popupMenu, -129, true);
    dispatcher.removeDelegate(&gone);

    std::vector<const engine::TouchDelegate*> order;
    for (const engine::TouchDispatcher::Registration& r : dispatcher.registrations()) {
        order.push_back(r.delegate);
        EXPECT_EQ(r.targeted, r.delegate != &board);
        EXPECT_EQ(r.swallows, r.delegate != &board);
        EXPECT_EQ(r.priority, dispatcher.getPriority(r.delegate));
    }
    // Lower priority values come first: popupMenu at -129, then the two at -128 with the later
    // registration leading, then board at 0.
    EXPECT_EQ(order, (std::vector<const engine::TouchDelegate*>{&popupMenu, &popup, &menu, &board}));
}
