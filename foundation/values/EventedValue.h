#pragma once
// EventedValue<T>: one value that announces every assignment, equal or not.
// Views listen to OnValueChanged and read the value back from its owner.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "foundation/values/BigInteger.h"

template <class T>
class EventedValue {
 public:
  EventedValue() = default;
  // Stores the value without raising the event.
  explicit EventedValue(T initial) : _value(std::move(initial)) {}
  virtual ~EventedValue() = default;
  // Listeners belong to this one value: copies would share or lose them.
  EventedValue(const EventedValue&) = delete;
  EventedValue& operator=(const EventedValue&) = delete;

  const T& value() const { return _value; }
  // Stores and raises OnValueChanged, also when the value is the same.
  void SetValue(T newValue) {
    _value = std::move(newValue);
    if (!OnValueChanged.Empty()) OnValueChanged.Invoke();
  }
  EventedValue& operator=(T newValue) {
    SetValue(std::move(newValue));
    return *this;
  }
  operator const T&() const { return _value; }  // NOLINT(google-explicit-constructor)

  engine::Event<> OnValueChanged;

 protected:
  T _value{};
};

// The typed forms: nothing beyond the two constructors.
class EventedBool : public EventedValue<bool> {
 public:
  EventedBool() = default;
  explicit EventedBool(bool initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
class EventedInt : public EventedValue<std::int32_t> {
 public:
  EventedInt() = default;
  explicit EventedInt(std::int32_t initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
class EventedLong : public EventedValue<std::int64_t> {
 public:
  EventedLong() = default;
  explicit EventedLong(std::int64_t initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
class EventedFloat : public EventedValue<float> {
 public:
  EventedFloat() = default;
  explicit EventedFloat(float initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
class EventedDouble : public EventedValue<double> {
 public:
  EventedDouble() = default;
  explicit EventedDouble(double initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
class EventedString : public EventedValue<std::string> {
 public:
  EventedString() = default;
  explicit EventedString(std::string initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
class EventedBigInt : public EventedValue<TarsinExtra::BigInteger> {
 public:
  EventedBigInt() = default;
  explicit EventedBigInt(TarsinExtra::BigInteger initial) : EventedValue(std::move(initial)) {}
  using EventedValue::operator=;
};
