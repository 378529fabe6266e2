/*
 * Hands out instance ids counting up from 1, and ends an object's lifeline in its destructor.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), lifeline_(std::make_shared<Lifeline>()) {}

Object::~Object() { lifeline_->alive = false; }

}  // namespace engine
