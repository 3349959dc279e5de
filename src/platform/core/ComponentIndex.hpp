// Attached components grouped by their exact type, so a lookup by type touches only
// the types that derive from it instead of every component of the scene.
#pragma once
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

class ComponentIndex {
 public:
  void add(Component& c);
  void remove(Component& c);

  // fn(Component&, T&) for every indexed component of a type derived from T, in no
  // particular order. One type check per exact type, not per component.
  template <class T, class Fn>
  void visit(Fn&& fn) const {
    for (const Bucket& b : buckets_) {
      if (b.items.empty() || !dynamic_cast<T*>(b.items.front())) continue;
      for (Component* c : b.items) {
        if constexpr (std::is_base_of_v<Component, T>) {
          fn(*c, *static_cast<T*>(c));
        } else {
          fn(*c, *dynamic_cast<T*>(c));  // an interface beside Component
        }
      }
    }
  }

 private:
  struct Bucket {
    std::vector<Component*> items;
  };
  std::vector<Bucket> buckets_;
  std::unordered_map<std::type_index, uint32_t> bucket_of_;
};

}  // namespace platform
