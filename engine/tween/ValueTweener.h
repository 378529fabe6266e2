#pragma once
// Inside the tween library: a tween of one value reached through a getter and
// a setter. The start value is read when the delay has passed (or at once for
// a From tween); the value at progress p is Lerp(start, end, p), where p is
// the eased progress plus the loops already run for incremental loops, so
// overshooting eases and incremental loops both extrapolate.

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int> ||
                     std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                     std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

namespace detail {

template <class T>
struct TweenTraits {
  static T Lerp(const T& a, const T& b, double t) { return a + (b - a) * static_cast<float>(t); }
  static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenTraits<double> {
  static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
  static double Add(double a, double b) { return a + b; }
};

template <>
struct TweenTraits<int> {
  // Halves go to the even neighbour, through the guarded conversion.
  static int Lerp(int a, int b, double t) {
    return Mathf::SaturatingToInt(std::nearbyint(a + (static_cast<double>(b) - a) * t));
  }
  static int Add(int a, int b) { return Mathf::SaturatingToInt(static_cast<double>(a) + b); }
};

template <>
struct TweenTraits<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, double t) {
    return Quaternion::SlerpUnclamped(a, b, static_cast<float>(t));
  }
  // A relative rotation turns further from the start.
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
};

template <class T>
class ValueTweener final : public TweenCore {
 public:
  ValueTweener(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration)
      : TweenCore(kDefaultEase),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        given_(endValue),
        duration_(duration > 0 ? duration : 0) {}

  double LoopDuration() const override { return duration_; }

  // The given value becomes the start (added to the current one when
  // relative) and is shown at once; the current value becomes the end.
  bool MakeFrom(bool fromRelative) override {
    if (started || !OwnerAlive()) return true;
    end_ = getter_();
    start_ = fromRelative ? TweenTraits<T>::Add(end_, given_) : given_;
    fromApplied_ = true;
    setter_(start_);
    return true;
  }

 protected:
  void Startup() override {
    if (fromApplied_) return;
    start_ = getter_();
    end_ = relative ? TweenTraits<T>::Add(start_, given_) : given_;
  }

  void Render(double /*from*/, double to, int loop, double outerIncrements) override {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double progress = Eased(backwards ? duration_ - to : to) + Increments(loop, outerIncrements);
    setter_(TweenTraits<T>::Lerp(start_, end_, progress));
  }

  void ShowStart() override { setter_(start_); }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T given_;
  T start_{};
  T end_{};
  double duration_;
  bool fromApplied_ = false;
};

}  // namespace detail
}  // namespace engine
