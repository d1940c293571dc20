/*
 * Turns a record category into its fixed text name through a plain switch.
 */
#include "game/analytics/AnalyticsCategory.h"

const char* analyticsCategoryName(AnalyticsCategory category) {
    switch (category) {
        case AnalyticsCategory::GameStart:
            return "game_start";
        case AnalyticsCategory::Levels:
            return "levels_info";
        case AnalyticsCategory::Items:
            return "items_info";
        case AnalyticsCategory::Iap:
            return "iap_info";
        case AnalyticsCategory::Share:
            return "share_info";
        case AnalyticsCategory::Coins:
            return "coins_info";
        case AnalyticsCategory::Hero:
            return "hero_info";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "";
}
