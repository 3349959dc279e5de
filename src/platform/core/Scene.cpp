/*
 * Creates, finds and frees the running game's objects, which are owned by a slot table and linked
 * into trees by raw pointers. Removal takes two steps: remove() marks a subtree so lookups skip
 * it, and flush_removals() later tells the host and frees it, so pointers taken during a frame
 * hold until that flush. Changes to the tree raise tree_version_, and number_objects() renumbers
 * the walk once the version has moved. Within a batch activation waits, and the outermost
 * end_batch() delivers it in scene order.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/ObjectHost.hpp"

namespace platform {

Scene::Scene(Engine& engine, ObjectHost& host) : engine_(engine), host_(host) {}

Scene::~Scene() = default;

// Takes the slot freed last, or adds one. destroy_now() has already raised a freed slot's
// generation: if slot 5 was freed at generation 1, the new object is {5, 2} and an old handle {5,
// 1} still resolves to null. The caller must link the object to a parent or the roots.
GameObject& Scene::allocate(std::string name) {
  uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  tree_changed();
  slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  return *slot.object;
}

GameObject& Scene::create(std::string name, GameObject* parent) {
  GameObject& o = allocate(std::move(name));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  return o;
}

GameObject& Scene::copy(const GameObject& original, GameObject* parent) {
  // Build inactive so no hook runs on a half-made copy, then activate as the original.
  std::function<GameObject&(const GameObject&, GameObject*, std::string)> clone =
      [&](const GameObject& from, GameObject* under, std::string name) -> GameObject& {
    GameObject& o = allocate(std::move(name));
    o.parent_ = under;
    if (under) {
      under->children_.push_back(&o);
    } else {
      roots_.push_back(&o);
    }
    o.tag_ = from.tag_;
    o.active_ = from.active_;
    o.local_position_ = from.local_position_;
    o.local_rotation_ = from.local_rotation_;
    o.local_scale_ = from.local_scale_;
    for (auto& c : from.components_) {
      if (c->removed()) continue;
      if (auto made = host_.clone(*c)) {
        Component& added = o.attach(std::move(made), c->type_name());
        added.enabled_ = c->enabled_;
      }
    }
    for (auto* child : from.children_)
      if (!child->removing_) clone(*child, &o, child->name_);
    return o;
  };
  begin_batch();
  GameObject& made = clone(original, nullptr, original.name_ + "(Clone)");
  // The copy is still a root here, so its local pose is its world pose and the original's world
  // values can be written straight in. Re-parenting comes after, so that it can keep that world
  // pose.
  made.local_position_ = original.position();
  made.local_rotation_ = original.rotation();
  made.local_scale_ = original.lossy_scale();
  if (parent) made.set_parent(parent, true);
  tree_changed();
  end_batch();
  return made;
}

void Scene::remove(GameObject& object) {
  if (object.removing_) return;
  std::vector<GameObject*> subtree;
  collect_subtree(object, subtree);
  // The whole subtree is marked at once, so children count as gone too, but a single id is queued
  // because destroy_now() takes the children along.
  for (auto* o : subtree) o->removing_ = true;
  tree_changed();
  pending_removals_.push_back(object.id());
}

void Scene::remove_after(GameObject& object, double seconds) {
  ObjectId id = object.id();
  // Serial 0 names the object itself as owner, not one of its components. The id is looked up
  // again when the call fires.
  host_.call_after(
      {id, 0}, seconds,
      [this, id] {
        if (GameObject* o = get(id)) remove(*o);
      },
      "remove object");
}

void Scene::make_persistent(GameObject& object) {
  GameObject* root = &object;
  if (root->parent_) root->set_parent(nullptr, true);
  if (root->persistent_) return;
  std::vector<GameObject*> subtree;
  collect_subtree(*root, subtree);
  for (auto* o : subtree) o->persistent_ = true;
  tree_changed();
  // clear_non_persistent() walks roots_ alone, so moving the root to the other list is what
  // carries it over a scene load.
  std::erase(roots_, root);
  persistent_roots_.push_back(root);
}

GameObject* Scene::get(ObjectId id) const {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.object || slot.object->removing_) return nullptr;
  return slot.object.get();
}

Component* Scene::get(ComponentId id) const {
  GameObject* o = get(id.object);
  if (!o) return nullptr;
  for (auto& c : o->components_)
    if (c->serial_ == id.serial) return c->removed_ ? nullptr : c.get();
  return nullptr;
}

void Scene::for_each_from(GameObject& o, const std::function<void(GameObject&)>& fn) const {
  if (o.removing_) return;
  fn(o);
  // fn may add children; index loop keeps working on a growing vector.
  for (size_t i = 0; i < o.children_.size(); ++i) for_each_from(*o.children_[i], fn);
}

// Walks a copy of the root list, since fn may create or remove roots. A root removed by fn stays
// allocated until the flush, so its id can still be read and get() then skips it.
void Scene::for_each(const std::function<void(GameObject&)>& fn) const {
  std::vector<GameObject*> all = roots();
  for (auto* r : all)
    if (get(r->id())) for_each_from(*r, fn);
}

void Scene::number_objects() const {
  if (numbered_version_ == tree_version_) return;
  numbered_version_ = tree_version_;
  uint32_t next = 0;
  std::vector<GameObject*> stack;
  for (auto* r : roots()) {
    stack.push_back(r);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (o->removing_) continue;
      o->scene_order_ = next++;
      o->order_stamp_ = tree_version_;
      // Children are pushed in reverse so the first is popped next. Root A with children B and C,
      // where B holds D, is numbered A 0, B 1, D 2, C 3.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> all = roots_;
  all.insert(all.end(), persistent_roots_.begin(), persistent_roots_.end());
  return all;
}

size_t Scene::object_count() const {
  size_t n = 0;
  for (auto& s : slots_)
    if (s.object && !s.object->removing_) ++n;
  return n;
}

GameObject* Scene::try_find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    GameObject* o = find_any(name);
    return o && o->active_in_hierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> visit = [&](GameObject& o) {
    // An inactive object ends the descent, so whatever is reached has active ancestors and needs
    // no further check.
    if (o.removing_ || !o.active_) return false;
    if (o.name_ == name) {
      found = &o;
      return true;
    }
    for (auto* c : o.children_)
      if (visit(*c)) return true;
    return false;
  };
  for (auto* r : roots())
    if (visit(*r)) break;
  return found;
}

GameObject& Scene::find(std::string_view name) const {
  if (GameObject* o = try_find(name)) return *o;
  throw Missing("object '" + std::string(name) + "'");
}

GameObject* Scene::find_any(std::string_view name_or_path) const {
  auto slash = name_or_path.find('/');
  if (slash != std::string_view::npos) {
    // For "UI/Panel/Ok" the head is "UI" and find_child() gets "Panel/Ok". Roots may share a name,
    // so a root lacking the rest does not end the search.
    std::string_view head = name_or_path.substr(0, slash);
    for (auto* r : roots())
      if (!r->removing_ && r->name_ == head)
        if (auto* c = r->find_child(name_or_path.substr(slash + 1))) return c;
    return nullptr;
  }
  GameObject* found = nullptr;
  for_each([&](GameObject& o) {
    if (!found && o.name_ == name_or_path) found = &o;
  });
  return found;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for_each([&](GameObject& o) {
    if (o.tag_ == tag && o.active_in_hierarchy()) out.push_back(&o);
  });
  return out;
}

void Scene::begin_batch() { ++batch_depth_; }

void Scene::end_batch() {
  // Batches nest: a copy() made inside an outer batch brings the depth from 2 to 1 here and
  // delivers nothing yet.
  if (--batch_depth_ > 0) return;
  // Delivery is idempotent per component, so walking every object is safe and also
  // covers copies, which are built outside create().
  std::vector<GameObject*> all;
  for_each([&](GameObject& o) { all.push_back(&o); });
  std::vector<ObjectId> ids;
  for (auto* o : all) ids.push_back(o->id());
  for (auto id : ids)
    if (GameObject* o = get(id)) deliver_activation(*o);
}

void Scene::deliver_activation(GameObject& object) {
  if (!object.active_in_hierarchy()) return;
  // Hooks can add or remove components of this object, so the loop runs on ids taken beforehand.
  std::vector<ComponentId> ids;
  for (auto& c : object.components_) ids.push_back(c->id());
  for (auto id : ids)
    if (Component* c = get(id)) c->deliver_activation(true);
}

void Scene::collect_subtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (auto* c : object.children_) collect_subtree(*c, out);
}

void Scene::detach_root(GameObject& object) {
  std::erase(roots_, &object);
  std::erase(persistent_roots_, &object);
}

void Scene::destroy_now(GameObject& object) {
  std::vector<GameObject*> subtree;
  collect_subtree(object, subtree);
  // The host hears of the whole subtree before anything is freed, so on_destroy hooks can still
  // reach parents and children.
  for (auto* o : subtree) host_.object_removed(*o);
  tree_changed();
  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
  } else {
    detach_root(object);
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    ObjectId id = (*it)->id();
    Slot& slot = slots_[id.index];
    slot.object.reset();
    ++slot.generation;
    free_slots_.push_back(id.index);
  }
}

void Scene::flush_removals() {
  // Hooks run during removal may ask for more removals: loop until quiet.
  while (!pending_removals_.empty()) {
    std::vector<ObjectId> pending = std::move(pending_removals_);
    pending_removals_.clear();
    for (auto id : pending) {
      if (id.index >= slots_.size()) continue;
      Slot& slot = slots_[id.index];
      // When a parent and its child were both queued and the parent comes first, destroying it
      // raises the child's generation, so the child's own entry is skipped here.
      if (slot.generation != id.generation || !slot.object) continue;
      GameObject& o = *slot.object;
      if (o.removing_) {
        // Only the top of a removed subtree is destroyed; children go with it.
        if (!o.parent_ || !o.parent_->removing_) destroy_now(o);
      } else {
        o.free_removed_components();
      }
    }
  }
}

void Scene::clear_non_persistent() {
  // Flushes at once instead of at the end of the frame, so the old objects' hooks run before the
  // next scene is built.
  for (auto* r : std::vector<GameObject*>(roots_)) remove(*r);
  flush_removals();
}

void Scene::clear_all() {
  for (auto* r : roots()) remove(*r);
  flush_removals();
}

}  // namespace platform
