#pragma once
// DoubleDictionary: a dictionary of dictionaries, read and written by two
// keys. Reading [k1] creates the inner dictionary; the lookups that ask
// (ContainsKey, TryGetValue, Find) create nothing.

#include <map>
#include <utility>

#include "engine/core/Debug.h"

namespace TarsinExtra {

template <class K1, class K2, class V>
class DoubleDictionary {
 public:
  using Inner = std::map<K2, V>;

  // The inner dictionary of k1, created empty when missing.
  Inner& operator[](const K1& k1) { return outer_[k1]; }

  // The value under (k1, k2); k1's inner dictionary is created when missing.
  // A missing k2 has no value to give: it logs an error and returns V's
  // default, adding nothing.
  V Get(const K1& k1, const K2& k2) {
    Inner& inner = outer_[k1];
    const auto it = inner.find(k2);
    if (it != inner.end()) return it->second;
    engine::Debug::LogError("DoubleDictionary: the inner key is not present");
    return V{};
  }
  void Set(const K1& k1, const K2& k2, V value) { outer_[k1][k2] = std::move(value); }

  bool ContainsKey(const K1& k1, const K2& k2) const { return Find(k1, k2) != nullptr; }
  bool TryGetValue(const K1& k1, const K2& k2, V& value) const {
    const V* found = Find(k1, k2);
    value = found ? *found : V{};
    return found != nullptr;
  }
  const V* Find(const K1& k1, const K2& k2) const {
    const auto outer = outer_.find(k1);
    if (outer == outer_.end()) return nullptr;
    const auto inner = outer->second.find(k2);
    return inner == outer->second.end() ? nullptr : &inner->second;
  }

  bool ContainsKey(const K1& k1) const { return outer_.count(k1) != 0; }
  std::size_t Count() const { return outer_.size(); }
  auto begin() const { return outer_.begin(); }
  auto end() const { return outer_.end(); }

 private:
  std::map<K1, Inner> outer_;
};

}  // namespace TarsinExtra
