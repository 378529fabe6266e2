#pragma once
// List reads by wrapped, clamped and ping-pong index, uniform and
// hash-seeded random picks, dictionary reads with defaults and ratios.
//
// "None" is the element type's default value (null for handles and
// pointers, zero for vectors). Reading an empty list by wrapped, clamped or
// ping-pong index has no element to give: it logs an error and returns none,
// so a list that should never be empty cannot corrupt memory.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "foundation/math/MathUtils.h"
#include "foundation/text/StringUtils.h"

namespace TarsinExtra::ArrayExtensions {

namespace detail {

template <class R>
using Element = std::remove_cvref_t<std::ranges::range_value_t<R>>;

void ReportEmptyList(const char* operation);

template <class R>
Element<R> ReadAt(const R& l, int index) {
  return std::ranges::begin(l)[index];
}

// The text of a value's hash code, the seed of values without a seed text.
template <class T>
std::string HashCodeText(const T& value) {
  if constexpr (requires { std::hash<T>{}(value); }) {
    return std::to_string(std::hash<T>{}(value));
  } else if constexpr (requires { std::hash<decltype(value.get())>{}(value.get()); }) {
    return std::to_string(std::hash<decltype(value.get())>{}(value.get()));  // handles hash their target
  } else {
    return "0";
  }
}

// The elements ordered by the SHA-256 text of their seeds, ascending; equal
// keys keep their order.
template <class T>
std::vector<T> SeededOrder(std::vector<T> items, const std::vector<std::string>& seeds) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) keys.emplace_back(StringUtils::FastHash(seeds[k]), k);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T> ordered;
  ordered.reserve(items.size());
  for (const auto& key : keys) ordered.push_back(std::move(items[key.second]));
  return ordered;
}

template <class T>
using SeedFunc = std::function<std::optional<std::string>(const T&)>;
template <class T>
using IndexedSeedFunc = std::function<std::optional<std::string>(const T&, int)>;

}  // namespace detail

// l[i wrapped into [0, count)]: -1 is the last element.
template <std::ranges::random_access_range R>
detail::Element<R> GetRepeat(const R& l, int i) {
  const int count = static_cast<int>(std::ranges::size(l));
  if (count == 0) {
    detail::ReportEmptyList("GetRepeat");
    return {};
  }
  return detail::ReadAt(l, MathUtils::Repeat(i, count));
}

// l[i clamped to [0, count - 1]].
template <std::ranges::random_access_range R>
detail::Element<R> GetClamped(const R& l, int i) {
  const int count = static_cast<int>(std::ranges::size(l));
  if (count == 0) {
    detail::ReportEmptyList("GetClamped");
    return {};
  }
  return detail::ReadAt(l, std::clamp(i, 0, count - 1));
}

// Indexes run 0, 1, ..., count - 1, count - 2, ..., 0, 1, ...
template <std::ranges::random_access_range R>
detail::Element<R> GetPingPong(const R& l, int i) {
  const int count = static_cast<int>(std::ranges::size(l));
  if (count == 0) {
    detail::ReportEmptyList("GetPingPong");
    return {};
  }
  const int index = engine::Mathf::SaturatingToInt(MathUtils::PingPong(static_cast<float>(i), count - 1));
  return detail::ReadAt(l, std::clamp(index, 0, count - 1));
}

// l[i] when 0 <= i < count, else none.
template <std::ranges::random_access_range R>
detail::Element<R> TryGet(const R& l, int i) {
  const int count = static_cast<int>(std::ranges::size(l));
  if (i < 0 || i >= count) return {};
  return detail::ReadAt(l, i);
}

// A uniform pick of the engine's shared random generator; none when empty.
template <std::ranges::input_range R>
detail::Element<R> GetRandom(const R& sequence) {
  if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
    const int count = static_cast<int>(std::ranges::size(sequence));
    if (count == 0) return {};
    return detail::ReadAt(sequence, engine::Random::Range(0, count));
  } else {
    std::vector<detail::Element<R>> copy(std::ranges::begin(sequence), std::ranges::end(sequence));
    return GetRandom(copy);
  }
}
template <std::ranges::input_range R>
detail::Element<R> GetRandom(const R* sequence) {
  return sequence ? GetRandom(*sequence) : detail::Element<R>{};
}

// The first `count` elements ordered by FastHash of their seed texts (a
// stable order, so equal keys keep the sequence order). A seed function
// that is empty or answers none falls back on the text of the element's
// hash code. The same elements and seeds give the same order in every run
// whatever order the sequence has, which makes picks repeatable.
template <std::ranges::input_range R>
std::vector<detail::Element<R>> GetRandom(const R& sequence, int count,
                                          const detail::SeedFunc<detail::Element<R>>& seedFunc) {
  std::vector<detail::Element<R>> items(std::ranges::begin(sequence), std::ranges::end(sequence));
  std::vector<std::string> seeds;
  seeds.reserve(items.size());
  for (const auto& x : items) {
    std::optional<std::string> seed = seedFunc ? seedFunc(x) : std::nullopt;
    seeds.push_back(seed ? std::move(*seed) : detail::HashCodeText(x));
  }
  auto ordered = detail::SeededOrder(std::move(items), seeds);
  ordered.resize(std::min<std::size_t>(ordered.size(), static_cast<std::size_t>(std::max(count, 0))));
  return ordered;
}

template <std::ranges::input_range R>
detail::Element<R> GetRandom(const R& sequence, const detail::SeedFunc<detail::Element<R>>& seedFunc) {
  auto first = GetRandom(sequence, 1, seedFunc);
  return first.empty() ? detail::Element<R>{} : std::move(first.front());
}

// The seed function also gets the element's index; the fallback text is the
// hash code followed directly by the index (42 at index 3 gives "423").
template <std::ranges::input_range R>
detail::Element<R> GetRandom(const R& sequence, const detail::IndexedSeedFunc<detail::Element<R>>& seedFunc) {
  std::vector<detail::Element<R>> items(std::ranges::begin(sequence), std::ranges::end(sequence));
  if (items.empty()) return {};
  std::vector<std::string> seeds;
  seeds.reserve(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    const int index = static_cast<int>(k);
    std::optional<std::string> seed = seedFunc ? seedFunc(items[k], index) : std::nullopt;
    seeds.push_back(seed ? std::move(*seed) : detail::HashCodeText(items[k]) + std::to_string(index));
  }
  return std::move(detail::SeededOrder(std::move(items), seeds).front());
}

// The stored value, or defaultOverride when the key is absent.
template <class Map, class Key>
typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key,
                                       const typename Map::mapped_type& defaultOverride = {}) {
  const auto it = dict.find(key);
  return it != dict.end() ? it->second : defaultOverride;
}

// The stored value; else defaultFunc's result when given; else none.
template <class Map, class Key>
typename Map::mapped_type GetOrDefaultFunc(const Map& dict, const Key& key,
                                           const std::function<typename Map::mapped_type()>& defaultFunc) {
  const auto it = dict.find(key);
  if (it != dict.end()) return it->second;
  return defaultFunc ? defaultFunc() : typename Map::mapped_type{};
}

// The share of elements for which pred holds (an empty pred holds for none);
// NaN for an empty sequence. With rounds >= 0 rounded to that many decimals,
// halves to even.
template <std::ranges::input_range R>
float RatioOf(const R& sequence, const std::function<bool(const detail::Element<R>&)>& pred, int rounds = -1) {
  int total = 0, hits = 0;
  for (const auto& x : sequence) {
    ++total;
    if (pred && pred(x)) ++hits;
  }
  const float ratio = static_cast<float>(hits) / static_cast<float>(total);
  if (rounds < 0 || !std::isfinite(ratio)) return ratio;
  const double scale = std::pow(10.0, std::min(rounds, 15));
  return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * scale) / scale);
}

}  // namespace TarsinExtra::ArrayExtensions
