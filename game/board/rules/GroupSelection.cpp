#include "game/board/rules/GroupSelection.h"

#include <set>

std::vector<int> selectGroup(const KindGrid& kinds, BoardShape shape, int row, int col) {
    std::vector<int> listed;
    if (!shape.contains(row, col) || !isTileKind(kinds[shape.index(row, col)])) return listed;
    const int kind = kinds[shape.index(row, col)];
    std::vector<bool> highlighted(kinds.size(), false);
    auto joins = [&](int r, int c) {
        const int i = shape.index(r, c);
        return kinds[i] == kind && !highlighted[i];
    };

    std::set<int> work{shape.index(row, col)};
    while (!work.empty()) {
        for (auto it = work.begin(); it != work.end();) {
            const int r = shape.rowOf(*it);
            const int c = shape.columnOf(*it);
            if (r + 1 < shape.rows && joins(r + 1, c)) work.insert(shape.index(r + 1, c));
            if (r >= 1 && joins(r - 1, c)) work.insert(shape.index(r - 1, c));
            if (c >= 1 && joins(r, c - 1)) work.insert(shape.index(r, c - 1));
            if (c + 1 < shape.columns && joins(r, c + 1)) work.insert(shape.index(r, c + 1));
            // A cell only joins while it is unlisted, so it is listed here;
            // it leaves the set either way, so no sweep can stall on it.
            if (joins(r, c)) {
                highlighted[*it] = true;
                listed.push_back(*it);
            }
            it = work.erase(it);
        }
    }
    return listed;
}
