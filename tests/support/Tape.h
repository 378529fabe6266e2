#pragma once
// Tape<T>: what a player would have seen, one value at a time, for scenario
// tests to compare as a whole ("the stage went Carve, Cut, Paint").
//
//   Tape<Stage> stages(Tape<Stage>::Mode::PerChange, StageName);
//   stages.Follow(engine(), [&] { return router->stage(); });   // once a frame
//   ... play ...
//   EXPECT_TRUE(stages.Is({Stage::Carve, Stage::Cut, Stage::Paint}));
//
// PerFrame keeps every value recorded; PerChange drops a value equal to the
// one before it, so a tape of a slowly changing value lists its distinct
// steps. Values are written for messages by the text function given, or
// by GoogleTest's printer. Is() fails with both tapes written out and the
// first place they differ.
//
// Follow records read() at the end of every frame (after rendering, as the
// frame was shown) until the tape is destroyed or Stop is called; a
// following tape must go before its engine.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace testsupport {

template <class T>
class Tape final : private engine::FrameSystem {
 public:
  enum class Mode { PerFrame, PerChange };
  using TextOf = std::function<std::string(const T&)>;

  explicit Tape(Mode mode = Mode::PerChange, TextOf textOf = {}) : mode_(mode), textOf_(std::move(textOf)) {}
  ~Tape() override { Stop(); }
  Tape(const Tape&) = delete;
  Tape& operator=(const Tape&) = delete;

  void Record(const T& value) {
    if (mode_ == Mode::PerChange && !values_.empty() && values_.back() == value) return;
    values_.push_back(value);
  }

  void Follow(engine::Engine& engine, std::function<T()> read) {
    Stop();
    read_ = std::move(read);
    engine_ = &engine;
    engine.AddSystem(engine::FramePhase::Render, this);
  }
  void Stop() {
    if (engine_) engine_->RemoveSystem(this);
    engine_ = nullptr;
  }

  const std::vector<T>& values() const { return values_; }
  std::size_t size() const { return values_.size(); }
  void Clear() { values_.clear(); }

  testing::AssertionResult Is(std::initializer_list<T> expected) const { return Is(std::vector<T>(expected)); }
  testing::AssertionResult Is(const std::vector<T>& expected) const {
    if (values_ == expected) return testing::AssertionSuccess();
    std::size_t first = 0;
    while (first < expected.size() && first < values_.size() && expected[first] == values_[first]) ++first;
    return testing::AssertionFailure() << "the tapes differ at " << first << ": expected "
                                       << TextAt(expected, first) << ", recorded " << TextAt(values_, first)
                                       << "\n  expected: " << Text(expected) << "\n  recorded: " << Text(values_);
  }

  // The whole tape as "[a, b, c] (3 values)".
  std::string Text(const std::vector<T>& values) const {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + TextOf1(values[i]);
    return text + "] (" + std::to_string(values.size()) + (values.size() == 1 ? " value)" : " values)");
  }
  std::string Text() const { return Text(values_); }

 private:
  void Tick(engine::FramePhase) override {
    if (read_) Record(read_());
  }

  std::string TextOf1(const T& value) const { return textOf_ ? textOf_(value) : testing::PrintToString(value); }
  std::string TextAt(const std::vector<T>& values, std::size_t i) const {
    return i < values.size() ? TextOf1(values[i]) : std::string("the end");
  }

  Mode mode_;
  TextOf textOf_;
  std::vector<T> values_;
  std::function<T()> read_;
  engine::Engine* engine_ = nullptr;
};

}  // namespace testsupport
