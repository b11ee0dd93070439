#include "engine/core/object.h"

namespace engine {

Object::Object() : alive_(std::make_shared<bool>(true)) {}
Object::Object(std::string name) : name_(std::move(name)), alive_(std::make_shared<bool>(true)) {}
// A copy is a new object with its own life.
Object::Object(const Object& other) : name_(other.name_), alive_(std::make_shared<bool>(true)) {}
Object::~Object() { *alive_ = false; }

}  // namespace engine
