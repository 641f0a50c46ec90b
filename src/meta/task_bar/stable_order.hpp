#pragma once
// A stable sort for the task bar's short lists: entries that compare equal keep their order.

#include <utility>
#include <vector>

namespace quorbel::qarn::mg {

template <class T, class Less>
void stableOrder(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

}  // namespace quorbel::qarn::mg
