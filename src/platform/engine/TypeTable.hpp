// The engine's table of every component and behaviour type a scene may hold: how to
// make and copy it, and which operations bindings and animation events may call.
// Scene-file field readers are attached by scene/Registry.hpp, so this table knows no
// file format.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

class GameObject;
// What a field reader is handed (a node of the scene file and its load context);
// defined by the scene-file layer.
struct FieldInput;

// The argument a binding passes to its operation.
using Arg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };

// Numbers convert between int and float; anything else reads as 0 or "".
int arg_as_int(const Arg& a);
float arg_as_float(const Arg& a);
std::string arg_as_string(const Arg& a);

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, FieldInput&)> read;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::function<std::unique_ptr<Component>(const Component&)> clone;  // null: not copyable
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

class TypeTable {
 public:
  // Declares T under name (again: the entry is replaced).
  template <class T>
  TypeInfo& add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) info->make = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
      info->clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    TypeInfo& ref = *info;
    by_type_[info->type] = &ref;
    by_name_[std::move(name)] = std::move(info);
    return ref;
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* info_of(const Component& c) const;
  std::vector<std::string> names() const;

  // A copy of the component with its fields; null (and no copy) for unknown types.
  std::unique_ptr<Component> clone(const Component& c) const;
  // Whether some component of the object declares the operation.
  bool has_op(const GameObject& object, std::string_view op) const;
  // The operations the object's components declare, "A, B" (empty: none), for messages.
  std::string op_names(const GameObject& object) const;
  // Calls the operation on every component of the object that declares it, each inside
  // the fault boundary; false when none declares it.
  bool call(GameObject& object, std::string_view op, const Arg& arg) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace platform
