#pragma once
// Base of everything that lives in a scene, and the weak handle that reads as
// null once its object has been destroyed.

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object {
 public:
  Object();
  explicit Object(std::string name);
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // False from the end of the frame in which Destroy was called.
  bool IsAlive() const { return *alive_; }
  // Shared flag that weak handles watch.
  const std::shared_ptr<bool>& life() const { return alive_; }

 protected:
  void MarkDead() { *alive_ = false; }

 private:
  friend class Runtime;
  friend class GameObject;
  std::string name_;
  std::shared_ptr<bool> alive_;
};

// A weak handle: compares and converts like a pointer, but is null once the
// object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = object->life();
  }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.raw()), life_(other.life_token()) {}

  T* get() const { return (ptr_ && life_ && *life_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // For conversions between handle types and for copying with remapping.
  T* raw() const { return ptr_; }
  const std::shared_ptr<bool>& life_token() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> life_;
};

}  // namespace engine
