/*
 * Looks up declared component types and runs their operations by name. by_name_ owns the entries
 * and by_type_ points into them, so a name from a scene file and a live component lead to the same
 * TypeInfo. call() is the path from a binding to game code: it finds the operation on each
 * component and runs it through the engine's guard, and the arg_as functions convert the argument
 * where a number is wanted in the other form.
 */
#include "platform/engine/TypeTable.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/engine/Engine.hpp"

namespace platform {

int arg_as_int(const Arg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
  return 0;
}

float arg_as_float(const Arg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return 0;
}

std::string arg_as_string(const Arg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return "";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

const TypeInfo* TypeTable::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeTable::info_of(const Component& c) const {
  // typeid of the reference gives the dynamic type, and the match is exact: a derived class that
  // was not declared is not found under its base.
  auto it = by_type_.find(std::type_index(typeid(c)));
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeTable::names() const {
  std::vector<std::string> out;
  for (auto& [name, info] : by_name_) out.push_back(name);
  return out;
}

std::unique_ptr<Component> TypeTable::clone(const Component& c) const {
  const TypeInfo* info = info_of(c);
  return info && info->clone ? info->clone(c) : nullptr;
}

bool TypeTable::has_op(const GameObject& object, std::string_view op) const {
  for (auto& c : object.components())
    if (const TypeInfo* info = info_of(*c))
      if (info->op(op)) return true;
  return false;
}

std::string TypeTable::op_names(const GameObject& object) const {
  std::string known;
  for (auto& c : object.components())
    if (const TypeInfo* info = info_of(*c))
      for (auto& op : info->ops) known += (known.empty() ? "" : ", ") + op.name;
  return known;
}

bool TypeTable::call(GameObject& object, std::string_view op, const Arg& arg) const {
  // Ids are gathered first because an operation may remove components or change the list being
  // walked.
  std::vector<ComponentId> ids;
  for (auto& c : object.components())
    if (!c->removed()) ids.push_back(c->id());
  bool found = false;
  Scene& scene = object.scene();
  for (auto id : ids) {
    Component* c = scene.get(id);
    if (!c) continue;
    const TypeInfo* info = info_of(*c);
    const OpInfo* o = info ? info->op(op) : nullptr;
    if (!o) continue;
    // Set before the call, so an operation that fails inside guard still counts as declared; false
    // means only that no component offered it.
    found = true;
    c->engine().guard(c, op, [&] { o->call(*c, arg); });
  }
  return found;
}

}  // namespace platform
