// A named, tagged object of the scene tree with a transform and components.
// Positions are in world units, rotation in degrees about z, scale as factors.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Missing.hpp"
#include "platform/core/ObjectId.hpp"
#include "platform/core/TypeName.hpp"

namespace platform {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  // "Parent/Child" from the root, for log lines.
  std::string path() const;

  // Activation: inactive objects and their children take part in nothing.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);
  // Removed this frame: still in memory until the end of the frame, seen by nobody.
  bool removing() const { return removing_; }
  bool persistent() const { return persistent_; }

  // Transform, local to the parent.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float degrees) { local_rotation_ = degrees; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }
  // Transform in world axes.
  Vec3 position() const;
  void set_position(Vec3 world);
  float rotation() const;
  void set_rotation(float degrees);
  // Product of the scales up the tree (exact without rotated non-uniform parents).
  Vec3 lossy_scale() const;
  Vec3 transform_point(Vec3 local) const;
  // Upright world bounds of a box of local_size (before scale) centred at local_offset,
  // turned and scaled with the object: what a sprite, mask or collider covers.
  Rect world_box(Vec2 local_size, Vec2 local_offset = {0, 0}) const;
  Vec3 inverse_transform_point(Vec3 world) const;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless told otherwise. Null: make a root.
  void set_parent(GameObject* parent, bool keep_world = true);
  size_t child_count() const { return children_.size(); }
  // Throws Missing for an index past the end.
  GameObject& child(size_t index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  // Direct child by name, or a "A/B" path below this object; null when absent.
  GameObject* find_child(std::string_view path) const;
  GameObject& need_child(std::string_view path) const;
  bool is_descendant_of(const GameObject& other) const;

  // Components. get: first live-or-disabled, not removed, of type T, or null.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  template <class T>
  T& need() const {
    if (auto* t = get<T>()) return *t;
    throw Missing("component " + readable_type_name<T>() + " on '" + path() + "'");
  }
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned), readable_type_name<T>());
    return ref;
  }
  // For the scene loader and copies: attach a component built elsewhere.
  Component& attach(std::unique_ptr<Component> component, std::string type_name);
  // Deferred: the component disappears from lookups now and is freed at the end of the frame.
  void remove(Component& component);
  void remove_after(Component& component, double seconds);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void activation_changed(bool now_active);
  void free_removed_components();

  Scene* scene_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool removing_ = false;
  bool persistent_ = false;
  Vec3 local_position_;
  float local_rotation_ = 0;
  Vec3 local_scale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Place in the scene's depth-first order, valid while order_stamp_ matches the
  // scene's tree version (numbered by Scene::number_objects).
  mutable uint32_t scene_order_ = 0;
  mutable uint64_t order_stamp_ = 0;
};

}  // namespace platform
