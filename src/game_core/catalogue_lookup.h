#pragma once
// The one search every catalogue list uses: the first entry of a level number wins.
#include <vector>

namespace tw {

/// The first entry whose `level` equals `level`, or null; later duplicates are never reached.
template <class Entry>
const Entry* FindByLevel(const std::vector<Entry>& list, int level) {
  for (const Entry& e : list)
    if (e.level == level) return &e;
  return nullptr;
}

}  // namespace tw
