#pragma once
// OrderedDictionary: a dictionary that enumerates in insertion order (a
// replaced value keeps its place, a removal closes the gap). Lookups are
// linear, which suits the few dozen entries a storage holds.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // The value under key, or nullptr. Q is any type comparable with K.
  template <class Q>
  const V* Find(const Q& key) const {
    const auto it = Locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  template <class Q>
  V* Find(const Q& key) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  template <class Q>
  bool ContainsKey(const Q& key) const {
    return Locate(key) != entries_.end();
  }

  // Adds the pair at the end, or replaces the value in its place.
  void Set(K key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
  }
  template <class Q>
  bool Remove(const Q& key) {
    const auto it = Locate(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void Clear() { entries_.clear(); }

  std::size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  template <class Q>
  const_iterator Locate(const Q& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};
