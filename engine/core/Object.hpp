// Base of everything that lives in a scene (game objects and components), and
// the weak handles that refer to them. A handle carries a slot index and a
// generation; once its object is destroyed the slot's generation moves on and
// every old handle reads as empty, however long it was kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }
  // A process-wide serial number, never reused; handy for stable ordering.
  uint64_t serial() const { return serial_; }

 private:
  uint32_t index_;
  uint32_t generation_;
  uint64_t serial_;
};

namespace detail {
// Process-wide slot table behind the handles.
Object* resolveHandle(uint32_t index, uint32_t generation);
}

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads naturally in field defaults
  Ref(T* target) {        // NOLINT: a pointer converts to its handle
    if (target) {
      index_ = target->handleIndex();
      generation_ = target->handleGeneration();
    }
  }
  template <typename U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(detail::resolveHandle(index_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { index_ = generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
