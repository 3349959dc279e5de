// All objects of the running game: the loaded scene's and the persistent ones. Owns
// them in a slot table addressed by generational ids; lookups by name and tag see
// active objects only, in scene order (scene roots first, then persistent ones).
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentIndex.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;
class ObjectHost;

class Scene {
 public:
  Scene(Engine& engine, ObjectHost& host);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return engine_; }
  ObjectHost& host() const { return host_; }

  GameObject& create(std::string name, GameObject* parent = nullptr);
  // A deep copy with its components (through the registry), named "<name>(Clone)",
  // under the given parent (root when null), keeping the original's world position.
  GameObject& copy(const GameObject& original, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object is invisible to lookups at once.
  void remove(GameObject& object);
  void remove_after(GameObject& object, double seconds);
  // Survives scene loads; moves the object to the persistent roots.
  void make_persistent(GameObject& object);

  // Null when removed (or being removed).
  GameObject* get(ObjectId id) const;
  Component* get(ComponentId id) const;
  bool alive(ComponentId id) const { return get(id) != nullptr; }

  // Active objects only; throws Missing naming the object.
  GameObject& find(std::string_view name) const;
  GameObject* try_find(std::string_view name) const;
  // Any object, active or not, by "Root/Child" path or plain name (first match).
  GameObject* find_any(std::string_view name_or_path) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;

  // Depth-first in scene order, every object not being removed.
  void for_each(const std::function<void(GameObject&)>& fn) const;
  // Live components of type T on active objects, in scene order (objects depth-first,
  // components in attachment order). Served from the index by exact type.
  template <class T>
  std::vector<T*> live_components() const {
    number_objects();
    struct Found {
      uint32_t order;
      uint64_t serial;
      T* item;
    };
    std::vector<Found> found;
    index_.visit<T>([&](Component& c, T& t) {
      if (listed(c)) found.push_back({c.object().scene_order_, c.serial_, &t});
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
      return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
    std::vector<T*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.item);
    return out;
  }
  // The same into `out`, keeping its storage: for a caller that asks every frame.
  template <class T>
  void live_components(std::vector<T*>& out) const {
    static_assert(std::is_base_of_v<Component, T>);
    number_objects();
    out.clear();
    index_.visit<T>([&](Component& c, T& t) {
      if (listed(c)) out.push_back(&t);
    });
    // The index's own order (attachment, a removed one's place given to the last) is
    // mostly scene order already: sorted only when it is not.
    auto in_order = [](const T* a, const T* b) { return before(*a, *b); };
    if (!std::is_sorted(out.begin(), out.end(), in_order)) std::sort(out.begin(), out.end(), in_order);
  }
  // Whether a comes before b in scene order; for components live_components gave
  // since the tree last changed.
  static bool before(const Component& a, const Component& b) {
    uint32_t x = a.object().scene_order_, y = b.object().scene_order_;
    return x != y ? x < y : a.serial_ < b.serial_;
  }
  std::vector<GameObject*> roots() const;
  size_t object_count() const;

  // Loading: lifecycle hooks wait until the whole batch is built and wired.
  void begin_batch();
  void end_batch();
  bool in_batch() const { return batch_depth_ > 0; }

  // End of frame: frees removed objects and components.
  void flush_removals();
  // Before a scene load: every non-persistent object goes, with its hooks.
  void clear_non_persistent();
  // Engine shutdown: everything goes.
  void clear_all();

  uint64_t next_serial() { return next_serial_++; }

 private:
  friend class GameObject;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  GameObject& allocate(std::string name);
  void destroy_now(GameObject& object);
  void collect_subtree(GameObject& object, std::vector<GameObject*>& out);
  void detach_root(GameObject& object);
  void for_each_from(GameObject& o, const std::function<void(GameObject&)>& fn) const;
  void deliver_activation(GameObject& object);
  // Any change of which objects the walks see, or of their order.
  void tree_changed() { ++tree_version_; }
  // Gives every object for_each would visit its place in that walk, once per version.
  void number_objects() const;
  // Live and on an object the last numbering placed.
  bool listed(const Component& c) const {
    if (c.removed() || !c.enabled()) return false;
    const GameObject& o = c.object();
    return o.order_stamp_ == tree_version_ && o.active_in_hierarchy();
  }

  Engine& engine_;
  ObjectHost& host_;
  // Before slots_: objects unlist their components as they are freed.
  ComponentIndex index_;
  uint64_t tree_version_ = 1;
  mutable uint64_t numbered_version_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_slots_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> persistent_roots_;
  std::vector<ObjectId> pending_removals_;
  int batch_depth_ = 0;
  uint64_t next_serial_ = 1;
};

}  // namespace platform
