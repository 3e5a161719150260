// The components of one object that implement an interface (a contact
// receiver, a particle-stopped receiver), found again only when the object's
// component list changes rather than on every call. The
// cache is parallel to the component list, so a dispatcher that walks the
// components by index calls the implementers in the order they were added
// and sees components added while it walks.
//
//   for (size_t i = 0; i < go.components().size(); ++i)
//     if (Receiver* r = cache.at(go, i)) r->OnSomething();
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/InterfaceCast.hpp"

namespace engine {

template <typename Interface>
class InterfaceCache {
 public:
  // Room for an object with many components, so a first contact of a busy
  // object mid-level does not grow the list.
  InterfaceCache() { found_.reserve(16); }
  // The component at `index` of `go` as an Interface, or null (no such
  // component, or it does not implement the interface).
  Interface* at(const GameObject& go, size_t index) {
    if (!valid_ || go.serial() != object_ || go.componentsVersion() != version_) refresh(go);
    return index < found_.size() ? found_[index] : nullptr;
  }

 private:
  void refresh(const GameObject& go) {
    const auto& components = go.components();
    found_.resize(components.size());
    for (size_t i = 0; i < components.size(); ++i) found_[i] = interfaceCast<Interface>(components[i].get());
    object_ = go.serial();
    version_ = go.componentsVersion();
    valid_ = true;
  }

  bool valid_ = false;
  uint64_t object_ = 0;
  uint32_t version_ = 0;
  std::vector<Interface*> found_;
};

}  // namespace engine
