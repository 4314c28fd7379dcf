/*
 * Keeps layer names and their order values in one table, created on first use and searched from
 * the front by every lookup.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "platform/log/log.h"

namespace tw {

namespace {
struct Layer {
  std::string name;
  int order;
};
struct Table {
  std::vector<Layer> layers{{"Default", 0}};
  std::set<std::string, std::less<>> warned;
};
Table& table() {
  static Table t;
  return t;
}
Layer* FindLayer(std::string_view name) {
  for (Layer& l : table().layers)
    if (l.name == name) return &l;
  return nullptr;
}
}  // namespace

int SortingLayers::Add(std::string_view name) {
  if (Layer* l = FindLayer(name)) return l->order;
  // Starting from 0 means a new layer gets at least 1, even if every existing order is negative.
  // With orders 0 and 5 it gets 6.
  int top = 0;
  for (const Layer& l : table().layers) top = std::max(top, l.order);
  table().layers.push_back({std::string(name), top + 1});
  return top + 1;
}

void SortingLayers::Set(std::string_view name, int order) {
  if (Layer* l = FindLayer(name))
    l->order = order;
  else
    table().layers.push_back({std::string(name), order});
}

int SortingLayers::Order(std::string_view name) {
  if (Layer* l = FindLayer(name)) return l->order;
  Table& t = table();
  // insert reports true only for a name not yet in the set, which limits the warning to one per
  // name until Reset.
  if (t.warned.insert(std::string(name)).second)
    log::Warn("unknown sorting layer '{}': drawn as 'Default'", name);
  return FindLayer("Default")->order;
}

bool SortingLayers::Exists(std::string_view name) { return FindLayer(name) != nullptr; }

void SortingLayers::Reset() {
  table().layers = {{"Default", 0}};
  table().warned.clear();
}

}  // namespace tw
