#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A stable sort that needs no buffer (std::stable_sort allocates one), for
// the short lists sorted every frame: cameras, lights, root canvases.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
  for (size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

}  // namespace engine
