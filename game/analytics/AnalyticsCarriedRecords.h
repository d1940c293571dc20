#pragma once
// Which records one report carried: for every category, the position just
// after its last carried record, counted from the first record the queue
// held in this process (records only leave from the front).
#include <array>
#include <cstddef>

#include "game/analytics/AnalyticsCategory.h"

struct AnalyticsCarriedRecords {
    std::array<size_t, kAnalyticsCategories.size()> end{};

    size_t& operator[](AnalyticsCategory category) { return end[static_cast<size_t>(category)]; }
    size_t operator[](AnalyticsCategory category) const { return end[static_cast<size_t>(category)]; }
};
