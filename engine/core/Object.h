#pragma once
// Base of every engine object: a name, an instance id and a lifeline that
// weak handles (Ref<T>) watch, so a handle turns null once its object is gone.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::int64_t instanceId() const { return instanceId_; }

  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

 protected:
  friend class GameObject;
  // Marks the object dead for every handle before its destructor has run,
  // so teardown code never reaches it through a Ref.
  void MarkDead() { lifeline_->alive = false; }

 private:
  std::string name_;
  std::int64_t instanceId_;
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine
