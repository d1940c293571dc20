#pragma once
// The seven record categories of the analytics queue. Their names are also
// their storage keys and their member names in a report. The enumeration
// order is the order in which the queue loads them and the report lists them.
#include <array>

enum class AnalyticsCategory { GameStart, Levels, Items, Iap, Share, Coins, Hero };

constexpr std::array<AnalyticsCategory, 7> kAnalyticsCategories = {
    AnalyticsCategory::GameStart, AnalyticsCategory::Levels, AnalyticsCategory::Items, AnalyticsCategory::Iap,
    AnalyticsCategory::Share,     AnalyticsCategory::Coins,  AnalyticsCategory::Hero};

const char* analyticsCategoryName(AnalyticsCategory category);
