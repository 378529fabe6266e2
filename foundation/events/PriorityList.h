#pragma once
// PriorityList<T>: a list kept in ascending order of T::CompareTo, with its
// own placement of ties: a newcomer at or below the first element goes in
// front, one at or above the last goes at the end, and one strictly between
// goes before the elements equal to it.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

template <class T>
class PriorityList {
 public:
  PriorityList() = default;

  void Add(const T& item) {
    if (data.empty() || item.CompareTo(data.front()) <= 0) {
      data.insert(data.begin(), item);
      return;
    }
    if (item.CompareTo(data.back()) >= 0) {
      data.push_back(item);
      return;
    }
    std::size_t lo = 0;
    std::size_t hi = data.size() - 1;
    while (lo + 1 < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (item.CompareTo(data[mid]) > 0) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(lo + 1), item);
  }

  const T& operator[](std::size_t index) const { return data.at(index); }
  T& operator[](std::size_t index) { return data.at(index); }
  void RemoveAt(std::size_t index) {
    if (index < data.size()) data.erase(data.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // Removes the first equal element; true when one was removed.
  bool Remove(const T& item) {
    auto it = std::find(data.begin(), data.end(), item);
    if (it == data.end()) return false;
    data.erase(it);
    return true;
  }
  int RemoveAll(const std::function<bool(const T&)>& match) {
    return static_cast<int>(std::erase_if(data, match));
  }
  bool Contains(const T& item) const { return std::find(data.begin(), data.end(), item) != data.end(); }
  bool Exists(const std::function<bool(const T&)>& match) const { return std::any_of(data.begin(), data.end(), match); }
  int Count() const { return static_cast<int>(data.size()); }
  // The first (or last) match, or null.
  const T* Find(const std::function<bool(const T&)>& match) const {
    auto it = std::find_if(data.begin(), data.end(), match);
    return it == data.end() ? nullptr : &*it;
  }
  const T* FindLast(const std::function<bool(const T&)>& match) const {
    auto it = std::find_if(data.rbegin(), data.rend(), match);
    return it == data.rend() ? nullptr : &*it;
  }
  void Clear() { data.clear(); }
  PriorityList Copy() const { return *this; }

  auto begin() const { return data.begin(); }
  auto end() const { return data.end(); }

  // Each element's text followed by one blank.
  std::string ToString() const {
    std::string text;
    for (const T& item : data) text += item.ToString() + " ";
    return text;
  }

  bool CheckConsistent() const {
    for (std::size_t i = 1; i < data.size(); ++i)
      if (data[i - 1].CompareTo(data[i]) > 0) return false;
    return true;
  }

  std::vector<T> data;
};

