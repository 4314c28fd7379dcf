#pragma once
// ReadOnlyDictionary: a read-only view of a map, for handing a table out without letting
// the receiver change it.
#include <cstddef>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tw {

/// A write through a read-only view.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Lifetime: a view; the map must outlive it. Reads see the map's current contents.
template <class TKey, class TValue, class Map = std::map<TKey, TValue>>
class ReadOnlyDictionary {
 public:
  using value_type = typename Map::value_type;
  using const_iterator = typename Map::const_iterator;
  using iterator = const_iterator;
  static constexpr const char* kReadOnly = "This dictionary is read-only";

  explicit ReadOnlyDictionary(const Map& map) : map_(&map) {}

  bool ContainsKey(const TKey& key) const { return map_->find(key) != map_->end(); }
  /// False, leaving `value` alone, when the key is absent.
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = map_->find(key);
    if (it == map_->end()) return false;
    value = it->second;
    return true;
  }
  /// Throws std::out_of_range for an absent key.
  const TValue& operator[](const TKey& key) const { return map_->at(key); }
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(map_->size());
    for (const auto& [k, v] : *map_) keys.push_back(k);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(map_->size());
    for (const auto& [k, v] : *map_) values.push_back(v);
    return values;
  }
  std::size_t Count() const { return map_->size(); }
  /// The key is there with an equal value.
  bool Contains(const std::pair<TKey, TValue>& item) const {
    auto it = map_->find(item.first);
    return it != map_->end() && it->second == item.second;
  }
  /// Copies every pair into `array` from `arrayIndex` on; throws std::out_of_range when
  /// they do not fit.
  void CopyTo(std::span<std::pair<TKey, TValue>> array, std::size_t arrayIndex) const {
    if (arrayIndex > array.size() || array.size() - arrayIndex < map_->size())
      throw std::out_of_range("the array is too small to hold the dictionary from that index");
    for (const auto& [k, v] : *map_) array[arrayIndex++] = {k, v};
  }
  const_iterator begin() const { return map_->begin(); }
  const_iterator end() const { return map_->end(); }
  bool IsReadOnly() const { return true; }

  // Every write fails.
  [[noreturn]] void Add(const TKey&, const TValue&) { Refuse(); }
  [[noreturn]] void Add(const std::pair<TKey, TValue>&) { Refuse(); }
  /// The indexer's set.
  [[noreturn]] void Set(const TKey&, const TValue&) { Refuse(); }
  [[noreturn]] bool Remove(const TKey&) { Refuse(); }
  [[noreturn]] bool Remove(const std::pair<TKey, TValue>&) { Refuse(); }
  [[noreturn]] void Clear() { Refuse(); }

 private:
  [[noreturn]] static void Refuse() { throw NotSupportedError(kReadOnly); }
  const Map* map_;
};

}  // namespace tw
