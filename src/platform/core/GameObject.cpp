/*
 * Keeps one node of the scene tree: its links to parent and children, its transform, its
 * activation and the components it owns. World transforms are not stored but worked out on demand
 * by recursing through the parents, so moving a parent moves its subtree without touching it. A
 * change of effective activation is pushed down the subtree to the components, except while the
 * scene is in a batch. Removing a component only flags it and queues this object's id with the
 * scene; free_removed_components later runs the hooks and frees it.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectHost.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

namespace {
Vec3 rotate_z(Vec3 p, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of stored transforms.
float safe_div(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

GameObject::GameObject(Scene& scene, ObjectId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}

// The index holds raw pointers, so each component leaves it before components_ frees them,
// including those flagged removed but not yet freed.
GameObject::~GameObject() {
  for (auto& c : components_) scene_->index_.remove(*c);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::active_in_hierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::set_active(bool active) {
  if (active_ == active) return;
  bool was = active_in_hierarchy();
  active_ = active;
  bool now = active_in_hierarchy();
  // Under an inactive ancestor both values are false, so only active_ changes and no hook runs.
  if (was == now || scene_->in_batch()) return;
  // Children that are inactive themselves stay inactive: skip their subtrees.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->removing_) continue;
    o->activation_changed(now);
    // Pushed in reverse so that the first child is popped first: children A, B go on as B, A. They
    // are read after the object's own hooks, which may have changed the list.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if ((*it)->active_) stack.push_back(*it);
  }
}

void GameObject::activation_changed(bool now_active) {
  // Hooks may add or remove components: walk by serial, not by iterator.
  std::vector<ComponentId> ids;
  for (auto& c : components_) ids.push_back(c->id());
  for (auto id : ids)
    if (Component* c = scene_->get(id))
      if (c->object_ == this && active_in_hierarchy() == now_active) c->deliver_activation(now_active);
}

Vec3 GameObject::transform_point(Vec3 local) const {
  // Scale, then rotate, then translate; inverse_transform_point undoes these in reverse order.
  // With scale 2, rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then
  // (5, 2).
  Vec3 scaled{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
  Vec3 p = rotate_z(scaled, local_rotation_) + local_position_;
  return parent_ ? parent_->transform_point(p) : p;
}

Rect GameObject::world_box(Vec2 local_size, Vec2 local_offset) const {
  Vec3 scale = lossy_scale();
  float w = std::fabs(local_size.x * scale.x), h = std::fabs(local_size.y * scale.y);
  float r = rotation() * kDegToRad;
  float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  // Half extents of the upright box around the turned one: a 4 by 2 box at 90 degrees has c = 0
  // and s = 1, giving 1 and 2. The absolute values above keep mirrored scales and negative sines
  // from shrinking it.
  float half_w = (w * c + h * s) / 2, half_h = (w * s + h * c) / 2;
  Vec3 p = transform_point({local_offset.x, local_offset.y, 0});
  return {{p.x - half_w, p.y - half_h}, {p.x + half_w, p.y + half_h}};
}

Vec3 GameObject::inverse_transform_point(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
  Vec3 r = rotate_z(p - local_position_, -local_rotation_);
  return {safe_div(r.x, local_scale_.x), safe_div(r.y, local_scale_.y), safe_div(r.z, local_scale_.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->transform_point(local_position_) : local_position_; }

void GameObject::set_position(Vec3 world) {
  local_position_ = parent_ ? parent_->inverse_transform_point(world) : world;
}

// Angles are summed without wrapping, so 270 under a parent at 180 reads as 450.
float GameObject::rotation() const { return parent_ ? parent_->rotation() + local_rotation_ : local_rotation_; }

void GameObject::set_rotation(float degrees) { local_rotation_ = parent_ ? degrees - parent_->rotation() : degrees; }

Vec3 GameObject::lossy_scale() const {
  if (!parent_) return local_scale_;
  Vec3 p = parent_->lossy_scale();
  return {p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  // Refusing itself or a descendant as parent keeps the tree free of cycles, on which the walks up
  // parent_ would never end.
  if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
  // World values depend on the parent chain, so they are taken before the links change.
  Vec3 world_pos = position();
  float world_rot = rotation();
  Vec3 world_scale = lossy_scale();
  bool was_active = active_in_hierarchy();
  scene_->tree_changed();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    scene_->detach_root(*this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    (persistent_ ? scene_->persistent_roots_ : scene_->roots_).push_back(this);
  }
  if (keep_world) {
    set_position(world_pos);
    set_rotation(world_rot);
    Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives local 0.5; under a parent scale of 0 it gives
    // 0, and the world scale is lost.
    local_scale_ = {safe_div(world_scale.x, ps.x), safe_div(world_scale.y, ps.y), safe_div(world_scale.z, ps.z)};
  }
  bool now_active = active_in_hierarchy();
  if (was_active != now_active && !scene_->in_batch()) {
    // Same walk as set_active: the subtree's effective activation changed.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->activation_changed(now_active);
      for (auto* c : o->children_)
        if (c->active_) stack.push_back(c);
    }
  }
}

GameObject& GameObject::child(size_t index) const {
  if (index >= children_.size())
    throw Missing("child " + std::to_string(index) + " of '" + path() + "' (it has " +
                  std::to_string(children_.size()) + ")");
  return *children_[index];
}

GameObject* GameObject::find_child(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto* c : children_) {
    if (c->removing_ || c->name_ != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name, so a failed search below one goes on to the next: "A/B" is found
    // under a second A when the first has no B.
    if (auto* found = c->find_child(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject& GameObject::need_child(std::string_view path) const {
  if (auto* c = find_child(path)) return *c;
  throw Missing("child '" + std::string(path) + "' of '" + this->path() + "'");
}

bool GameObject::is_descendant_of(const GameObject& other) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Component& GameObject::attach(std::unique_ptr<Component> component, std::string type_name) {
  Component& ref = *component;
  // Owner, serial and type name are set before indexing and the activation hook, which may already
  // rely on them.
  ref.object_ = this;
  ref.serial_ = scene_->next_serial();
  ref.type_name_ = std::move(type_name);
  components_.push_back(std::move(component));
  scene_->index_.add(ref);
  // Removal is deferred, so ref stays valid for the caller even if a hook removes it.
  if (!scene_->in_batch() && !removing_ && active_in_hierarchy()) ref.deliver_activation(true);
  return ref;
}

void GameObject::remove(Component& component) {
  // A second removal, or a component of another object, is ignored, so each component is queued at
  // most once.
  if (component.object_ != this || component.removed_) return;
  component.removed_ = true;
  scene_->pending_removals_.push_back(id_);
}

void GameObject::remove_after(Component& component, double seconds) {
  ComponentId id = component.id();
  Scene* scene = scene_;
  // The callback holds the id, not the reference, because the component may be gone when the delay
  // ends. It also asks for the owner only then.
  scene_->host().call_after(
      {id_, 0}, seconds,
      [scene, id] {
        if (Component* c = scene->get(id)) c->object().remove(*c);
      },
      "remove component");
}

void GameObject::free_removed_components() {
  // Hooks of removed components run before they are freed, in attachment order.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->removed_) continue;
    scene_->host().component_removed(*c);
  }
  std::erase_if(components_, [this](const std::unique_ptr<Component>& c) {
    if (!c->removed_) return false;
    scene_->index_.remove(*c);
    return true;
  });
}

}  // namespace platform
