#pragma once
// TwoWayConnection: a list of pairs readable in both directions, kept as
// two parallel lists. "None" is the type's default value. When T1 and T2
// are the same type, the ByT1 / ByT2 forms say which side is meant.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace TarsinExtra {

template <class T1, class T2>
struct Connection {
  T1 t1{};
  T2 t2{};

  Connection() = default;
  Connection(T1 first, T2 second) : t1(std::move(first)), t2(std::move(second)) {}
  Connection<T2, T1> GetReverse() const { return {t2, t1}; }
  friend bool operator==(const Connection&, const Connection&) = default;
};

template <class T1, class T2>
class TwoWayConnection {
  static constexpr bool kDistinct = !std::same_as<T1, T2>;

 public:
  using ConnectionType = Connection<T1, T2>;

  int Count() const { return static_cast<int>(t1s.size()); }
  // Below 0 counts as 0; new pairs are (none, none), extra pairs go from the end.
  void SetCount(int n) {
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    t1s.resize(size);
    t2s.resize(size);
  }

  // The partner of the first pair holding the value, or defVal.
  T2 GetByT1(const T1& t1, const T2& defVal = {}) const {
    const int i = IndexIn(t1s, t1);
    return i < 0 ? defVal : t2s[static_cast<std::size_t>(i)];
  }
  T1 GetByT2(const T2& t2, const T1& defVal = {}) const {
    const int i = IndexIn(t2s, t2);
    return i < 0 ? defVal : t1s[static_cast<std::size_t>(i)];
  }
  // Replaces the partner in the first pair holding the value; nothing when absent.
  void SetByT1(const T1& t1, const T2& t2) {
    if (const int i = IndexIn(t1s, t1); i >= 0) t2s[static_cast<std::size_t>(i)] = t2;
  }
  void SetByT2(const T2& t2, const T1& t1) {
    if (const int i = IndexIn(t2s, t2); i >= 0) t1s[static_cast<std::size_t>(i)] = t1;
  }

  T2 Get(const T1& t1, const T2& defVal = {}) const
    requires kDistinct
  {
    return GetByT1(t1, defVal);
  }
  // Spelled apart from the constraint above so that, for one type on both
  // sides, the two stay distinct declarations (and neither is usable).
  T1 Get(const T2& t2, const T1& defVal = {}) const
    requires(!std::same_as<T2, T1>)
  {
    return GetByT2(t2, defVal);
  }
  void Set(const T1& t1, const T2& t2)
    requires kDistinct
  {
    SetByT1(t1, t2);
  }
  void Set(const T2& t2, const T1& t1)
    requires(!std::same_as<T2, T1>)
  {
    SetByT2(t2, t1);
  }

  // i wrapped into [0, Count); 0 when there are no pairs.
  int RotateIndex(int i) const {
    const int count = Count();
    if (count == 0) return 0;
    const int r = i % count;
    return r < 0 ? r + count : r;
  }
  int ClampIndex(int i) const { return std::clamp(i, 0, std::max(Count() - 1, 0)); }

  int IndexOfT1(const T1& t1) const { return IndexIn(t1s, t1); }
  int IndexOfT2(const T2& t2) const { return IndexIn(t2s, t2); }
  int IndexOf(const ConnectionType& connection) const { return IndexIn(t1s, connection.t1); }
  int IndexOf(const T1& t1) const { return IndexOfT1(t1); }
  int IndexOf(const T2& t2) const
    requires kDistinct
  {
    return IndexOfT2(t2);
  }

  // Inserts at RotateIndex(index): the default -1 goes before the current
  // last pair; into an empty connection at 0.
  void AddConnection(T1 t1, T2 t2, int index = -1) {
    const auto at = static_cast<std::ptrdiff_t>(RotateIndex(index));
    t1s.insert(t1s.begin() + at, std::move(t1));
    t2s.insert(t2s.begin() + at, std::move(t2));
  }
  void RemoveConnection(int index, bool rotateIndex = false) {
    if (rotateIndex) index = RotateIndex(index);
    if (!InRange(index)) return;
    t1s.erase(t1s.begin() + index);
    t2s.erase(t2s.begin() + index);
  }
  ConnectionType GetConnection(int index) const {
    if (!InRange(index)) return {};
    return {t1s[static_cast<std::size_t>(index)], t2s[static_cast<std::size_t>(index)]};
  }
  void SetConnection(int index, T1 t1, T2 t2) {
    if (!InRange(index)) return;
    t1s[static_cast<std::size_t>(index)] = std::move(t1);
    t2s[static_cast<std::size_t>(index)] = std::move(t2);
  }
  void SetConnection(int index, const ConnectionType& connection) {
    SetConnection(index, connection.t1, connection.t2);
  }
  ConnectionType operator[](int index) const { return GetConnection(index); }

  // Pairs from index 0 up, reading Count afresh at each step.
  class Iterator {
   public:
    using value_type = ConnectionType;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const TwoWayConnection* owner, int index) : owner_(owner), index_(index) {}
    ConnectionType operator*() const { return owner_->GetConnection(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(std::default_sentinel_t) const { return !owner_ || index_ >= owner_->Count(); }

   private:
    const TwoWayConnection* owner_ = nullptr;
    int index_ = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  std::default_sentinel_t end() const { return {}; }

  std::vector<T1> t1s;
  std::vector<T2> t2s;

 private:
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  template <class T>
  static int IndexIn(const std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
};

}  // namespace TarsinExtra
