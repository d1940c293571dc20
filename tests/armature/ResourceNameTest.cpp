/*
 * Runs a table of resource names through isContainedResourceName and compares each answer with the
 * expected one.
 */
#include <gtest/gtest.h>

#include "engine/armature/ResourceName.h"

TEST(ResourceName, OnlyRelativeNamesThatStayInsideAreContained) {
    struct Case {
        const char* name;
        bool contained;
    };
    // Dots matter only as a whole path part, so a..b.png passes; a/.. is refused although it only
    // returns to the start.
    const Case cases[] = {
        {"star.png", true},
        {"particle/star.png", true},
        {"a..b.png", true},
        {"..png", true},
        {"./star.png", true},
        {"", false},
        {"/etc/hostname", false},
        {"\\server\\x.png", false},
        {"..", false},
        {"../star.png", false},
        {"particle/../../x", false},
        {"a/..", false},
        {"a\\..\\..\\x.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isContainedResourceName(c.name), c.contained) << c.name;
}
