// The one table of every component and behaviour a scene file may name: how to make
// it, which fields it reads and which operations bindings and animation events may
// call. Each class is declared once:
//   registry.behaviour<TokenScript>("TokenScript").field("Tokens", &TokenScript::Tokens)
//       .op("TokenBtn", &TokenScript::TokenBtn);
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "platform/core/Component.hpp"
#include "platform/scene/FieldCodec.hpp"
#include "platform/scene/LoadContext.hpp"
#include "platform/scene/References.hpp"

namespace platform {

enum class ArgKind { None, Int, Float, String };

// Numbers convert between int and float; anything else reads as 0 or "".
int arg_as_int(const Arg& a);
float arg_as_float(const Arg& a);
std::string arg_as_string(const Arg& a);

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const YAML::Node&, LoadContext&)> read;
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

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    info_.fields.push_back({std::move(name), [member](Component& c, const YAML::Node& n, LoadContext& ctx) {
                              return FieldCodec<F>::read(static_cast<T&>(c).*member, n, ctx);
                            }});
    return *this;
  }
  // A field read by custom code (e.g. a clip list), named so validation knows it.
  TypeBuilder& field(std::string name, std::function<bool(T&, const YAML::Node&, LoadContext&)> read) {
    info_.fields.push_back({std::move(name), [read](Component& c, const YAML::Node& n, LoadContext& ctx) {
                              return read(static_cast<T&>(c), n, ctx);
                            }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)()) {
    info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    info_.ops.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const Arg& a) {
                           (static_cast<T&>(c).*fn)(arg_as_int(a));
                         }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    info_.ops.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const Arg& a) {
                           (static_cast<T&>(c).*fn)(arg_as_float(a));
                         }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
    info_.ops.push_back({std::move(name), ArgKind::String, [fn](Component& c, const Arg& a) {
                           (static_cast<T&>(c).*fn)(arg_as_string(a));
                         }});
    return *this;
  }
  // Any callable taking (T&, const Arg&).
  TypeBuilder& op(std::string name, ArgKind kind, std::function<void(T&, const Arg&)> fn) {
    info_.ops.push_back({std::move(name), kind, [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};


class Registry {
 public:
  // Engine components and game behaviours are declared the same way.
  template <class T>
  TypeBuilder<T> component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) info->make = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
      info->clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    TypeInfo& ref = *info;
    by_type_[info->type] = &ref;
    by_name_[name] = std::move(info);
    return TypeBuilder<T>(ref);
  }
  template <class T>
  TypeBuilder<T> behaviour(std::string name) {
    return component<T>(std::move(name));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* info_of(const Component& c) const;
  std::vector<std::string> names() const;

  // A copy of the component with its fields; null (and no copy) for unknown types.
  std::unique_ptr<Component> clone(const Component& c) const;
  // Whether some component of the object declares the operation.
  bool has_op(const GameObject& object, std::string_view op) const;
  // Calls the operation on every component of the object that declares it; false when none.
  bool call(GameObject& object, std::string_view op, const Arg& arg) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace platform
