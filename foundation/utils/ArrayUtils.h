#pragma once
// Conversions between flat arrays and grids, content scaling and cell-wise
// conversion. The forms that take an output grid or array reuse its storage
// when it already has the right shape and reshape it otherwise, so repeated
// conversions of masks of one size allocate nothing new; they return that
// output.

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "foundation/utils/Grid2D.h"

namespace TarsinExtra {

class ArrayUtils {
  template <class R>
  using Element = std::remove_cvref_t<std::ranges::range_value_t<R>>;
  template <class F, class T>
  using Converted = std::remove_cvref_t<std::invoke_result_t<const F&, const T&>>;

 public:
  // The source cell that cell (i, j) of a width x height grid shows when its
  // content is scaled by `scale` about the pivot (normPivot in [0, 1] of the
  // grid, the centre when none): (p + (c - p) / scale) per axis, computed in
  // floats and truncated toward zero, so sources in (-1, 0) still read
  // column 0. None when that cell lies outside the grid or is not a number
  // (a scale of 0). Scale2DContent and the texture content scaling both use
  // this, so a mask and its texture always pick the same cells.
  static std::optional<engine::Vector2Int> ScaleSourceCell(int i, int j, int width, int height, float scale,
                                                           std::optional<engine::Vector2> normPivot);

  // grid[width, ceil(n / width)] with grid[k mod width, k div width] =
  // array[k]; cells past the end of the array keep their default. A width
  // below 1 logs an error and gives an empty grid.
  template <std::ranges::random_access_range R>
  static auto To2D(const R& array, int width) {
    Grid2D<Element<R>> grid;
    To2D(array, width, grid);
    return grid;
  }
  template <std::ranges::random_access_range R>
  static Grid2D<Element<R>>& To2D(const R& array, int width, Grid2D<Element<R>>& nonAlloc) {
    return To2D(array, width, Identity{}, nonAlloc);
  }
  template <std::ranges::random_access_range R, class Fn>
    requires std::invocable<const Fn&, const Element<R>&>
  static auto To2D(const R& array, int width, const Fn& convert) {
    Grid2D<Converted<Fn, Element<R>>> grid;
    To2D(array, width, convert, grid);
    return grid;
  }
  template <std::ranges::random_access_range R, class Fn, class U>
    requires std::invocable<const Fn&, const Element<R>&>
  static Grid2D<U>& To2D(const R& array, int width, const Fn& convert, Grid2D<U>& nonAlloc) {
    const int length = static_cast<int>(std::ranges::size(array));
    if (width < 1) {
      ReportBadWidth(width);
      nonAlloc.Reshape(0, 0);
      return nonAlloc;
    }
    const int height = length / width + (length % width != 0 ? 1 : 0);
    nonAlloc.Reshape(width, height);
    auto it = std::ranges::begin(array);
    for (int k = 0; k < length; ++k) nonAlloc(k % width, k / width) = static_cast<U>(convert(it[k]));
    return nonAlloc;
  }

  // array[x + y * w] = grid[x, y].
  template <class T>
  static std::vector<T> To1D(const Grid2D<T>& grid) {
    std::vector<T> array;
    To1D(grid, array);
    return array;
  }
  template <class T>
  static std::vector<T>& To1D(const Grid2D<T>& grid, std::vector<T>& nonAlloc) {
    return To1D(grid, Identity{}, nonAlloc);
  }
  template <class T, class Fn>
    requires std::invocable<const Fn&, const T&>
  static auto To1D(const Grid2D<T>& grid, const Fn& convert) {
    std::vector<Converted<Fn, T>> array;
    To1D(grid, convert, array);
    return array;
  }
  template <class T, class Fn, class U>
    requires std::invocable<const Fn&, const T&>
  static std::vector<U>& To1D(const Grid2D<T>& grid, const Fn& convert, std::vector<U>& nonAlloc) {
    nonAlloc.resize(grid.size());
    std::size_t k = 0;
    for (int y = 0; y < grid.height(); ++y)
      for (int x = 0; x < grid.width(); ++x) nonAlloc[k++] = static_cast<U>(convert(grid(x, y)));
    return nonAlloc;
  }

  // A grid of the same size whose cell (i, j) shows the cell ScaleSourceCell
  // names, or defaultVal where it names none. Above 1 the content grows
  // about the pivot and its border falls outside; below 1 it shrinks and the
  // border takes defaultVal. Scaling a grid into itself is allowed.
  template <class T>
  static Grid2D<T> Scale2DContent(const Grid2D<T>& grid, float scale, std::optional<engine::Vector2> normPivot,
                                  const T& defaultVal) {
    Grid2D<T> result;
    Scale2DContent(grid, scale, normPivot, defaultVal, result);
    return result;
  }
  template <class T>
  static Grid2D<T>& Scale2DContent(const Grid2D<T>& grid, float scale, std::optional<engine::Vector2> normPivot,
                                   const T& defaultVal, Grid2D<T>& nonAlloc) {
    if (&nonAlloc == &grid) {
      const Grid2D<T> source = grid;
      return Scale2DContent(source, scale, normPivot, defaultVal, nonAlloc);
    }
    const int w = grid.width(), h = grid.height();
    nonAlloc.Reshape(w, h);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const auto source = ScaleSourceCell(i, j, w, h, scale, normPivot);
        nonAlloc(i, j) = source ? grid(source->x, source->y) : defaultVal;
      }
    }
    return nonAlloc;
  }

  // Every cell passed through `conversion`; none when the conversion is an
  // empty function.
  template <class T, class Fn>
    requires std::invocable<const Fn&, const T&>
  static auto Convert(const Grid2D<T>& grid, const Fn& conversion)
      -> std::optional<Grid2D<Converted<Fn, T>>> {
    Grid2D<Converted<Fn, T>> result;
    if (!Convert(grid, conversion, result)) return std::nullopt;
    return result;
  }
  // Fills nonAlloc; false, leaving it unchanged, when the conversion is empty.
  template <class T, class Fn, class U>
    requires std::invocable<const Fn&, const T&>
  static bool Convert(const Grid2D<T>& grid, const Fn& conversion, Grid2D<U>& nonAlloc) {
    if constexpr (std::is_constructible_v<bool, const Fn&>) {
      if (!static_cast<bool>(conversion)) return false;
    }
    nonAlloc.Reshape(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y)
      for (int x = 0; x < grid.width(); ++x) nonAlloc(x, y) = static_cast<U>(conversion(grid(x, y)));
    return true;
  }

  // Everything the iterator still yields, in order.
  template <std::input_iterator It, std::sentinel_for<It> End>
  static std::vector<std::iter_value_t<It>> ToList(It first, End last) {
    std::vector<std::iter_value_t<It>> list;
    for (; first != last; ++first) list.push_back(*first);
    return list;
  }

 private:
  struct Identity {
    template <class T>
    const T& operator()(const T& value) const {
      return value;
    }
  };

  static void ReportBadWidth(int width);
};

}  // namespace TarsinExtra
