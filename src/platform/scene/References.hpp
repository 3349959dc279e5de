// Field types that scene files fill: references to objects and components by name,
// pictures by id, and bindings that call a named operation with an argument.
#pragma once
#include <string>
#include <variant>

#include "platform/core/GameObject.hpp"
#include "platform/core/ObjectId.hpp"
#include "platform/core/Scene.hpp"
#include "platform/engine/TypeTable.hpp"

namespace platform {

class Engine;

// A handle to an object; a removed object is seen as Missing, never dangling.
struct ObjectRef {
  Scene* scene = nullptr;
  ObjectId id;
  std::string name;  // as written, for messages

  ObjectRef() = default;
  ObjectRef(GameObject& o) : scene(&o.scene()), id(o.id()), name(o.name()) {}  // NOLINT: implicit on purpose
  GameObject* try_get() const { return scene ? scene->get(id) : nullptr; }
  GameObject& get() const {
    if (GameObject* o = try_get()) return *o;
    throw Missing("object '" + (name.empty() ? std::string("(unset)") : name) + "'");
  }
  GameObject* operator->() const { return &get(); }
  explicit operator bool() const { return try_get() != nullptr; }
};

// A handle to one component of type T, generational like ObjectRef: a removed
// component is seen as Missing, never dangling. A scene file fills it with the name
// of an object that has a T.
template <class T>
struct ComponentRef {
  Scene* scene = nullptr;
  ComponentId id;
  std::string name;  // the object's, as written, for messages

  ComponentRef() = default;
  ComponentRef(T& c) : scene(&c.scene()), id(c.id()), name(c.object().name()) {}  // NOLINT: implicit on purpose
  // The id was taken from a T, and ids are never reused.
  T* try_get() const { return scene ? static_cast<T*>(scene->get(id)) : nullptr; }
  T& get() const {
    if (T* c = try_get()) return *c;
    throw Missing(readable_type_name<T>() + " on '" + (name.empty() ? std::string("(unset)") : name) + "'");
  }
  T* operator->() const { return &get(); }
  explicit operator bool() const { return try_get() != nullptr; }
};

// Ends the handler (through the fault boundary) unless the reference is there.
template <class R>
void require(const R& ref) {
  static_cast<void>(ref.get());
}

// A picture id: "art/NAME", "emoji/CODEPOINTS" or "atlas/NAME#FRAME"; empty is none.
struct Picture {
  std::string id;
  bool empty() const { return id.empty(); }
  friend bool operator==(const Picture&, const Picture&) = default;
};

// Calls an operation by name on the components of an object (scene data: a button's
// tap, an animation event, the end of a clip).
struct Binding {
  ObjectRef target;
  std::string op;
  Arg arg;
  bool set() const { return !op.empty(); }
  // Inside the fault boundary; a gone target or unknown operation logs a warning.
  void invoke(Engine& engine) const;
};

}  // namespace platform
