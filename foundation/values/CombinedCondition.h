#pragma once
// CombinedCondition: named yes/no conditions whose conjunction is watched.
// onValueChanged is raised only when the combined value changes: true
// exactly when every stored condition is true, defaultValue while none is
// stored. Keys are compared by their own equality and never removed.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace TarsinExtra {

template <class Key>
class CombinedConditionOf {
 public:
  // The write side of the indexer: condition[key] = value.
  class Slot {
   public:
    Slot& operator=(bool value) {
      owner_.Set(key_, value);
      return *this;
    }
    operator bool() const { return owner_.Get(key_); }  // NOLINT(google-explicit-constructor)

   private:
    friend class CombinedConditionOf;
    Slot(CombinedConditionOf& owner, Key key) : owner_(owner), key_(std::move(key)) {}
    CombinedConditionOf& owner_;
    Key key_;
  };

  CombinedConditionOf() = default;
  explicit CombinedConditionOf(bool def) : _defaultValue(def) {}

  bool defaultValue() const { return _defaultValue; }

  // The stored condition; false for a key never set (which is not added).
  bool Get(const Key& key) const {
    const auto* entry = Find(key);
    return entry ? entry->second : false;
  }
  bool operator[](const Key& key) const { return Get(key); }
  Slot operator[](const Key& key) { return Slot(*this, key); }

  void Set(const Key& key, bool value) {
    const bool before = Value();
    if (auto* entry = Find(key)) {
      entry->second = value;
    } else {
      dict.emplace_back(key, value);
    }
    RaiseIfChanged(before);
  }

  // Sets every key already present; adds none; raises at most once.
  void SetAll(bool value) {
    const bool before = Value();
    for (auto& entry : dict) entry.second = value;
    RaiseIfChanged(before);
  }

  bool Value() const {
    if (dict.empty()) return _defaultValue;
    for (const auto& entry : dict)
      if (!entry.second) return false;
    return true;
  }
  // Explicit, so that a text index can never be read as pointer arithmetic.
  explicit operator bool() const { return Value(); }

  std::size_t Count() const { return dict.size(); }

  engine::Event<> onValueChanged;

 private:
  const std::pair<Key, bool>* Find(const Key& key) const {
    for (const auto& entry : dict)
      if (entry.first == key) return &entry;
    return nullptr;
  }
  std::pair<Key, bool>* Find(const Key& key) {
    for (auto& entry : dict)
      if (entry.first == key) return &entry;
    return nullptr;
  }
  void RaiseIfChanged(bool before) {
    if (Value() != before && !onValueChanged.Empty()) onValueChanged.Invoke();
  }

  std::vector<std::pair<Key, bool>> dict;  // in the order first set
  bool _defaultValue = false;
};

// The game keys its conditions by text.
using CombinedCondition = CombinedConditionOf<std::string>;

}  // namespace TarsinExtra
