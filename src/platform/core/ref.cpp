/*
 * Ties each object to a life token pointing back at it and a fresh id.
 */
#include "platform/core/ref.h"

#include <atomic>

namespace tw {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>(LifeToken{this})), id_(nextId++) {}

Object::~Object() { life_->object = nullptr; }

}  // namespace tw
