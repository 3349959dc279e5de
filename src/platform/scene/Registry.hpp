// Declares a component or behaviour to the engine's type table together with the
// fields a scene file may set on it and the operations it offers. Each class once:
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

#include "platform/core/Component.hpp"
#include "platform/engine/TypeTable.hpp"
#include "platform/scene/FieldCodec.hpp"
#include "platform/scene/LoadContext.hpp"
#include "platform/scene/References.hpp"
#include "platform/yaml/YamlDoc.hpp"

namespace platform {

// One field's node in the scene file, and where its errors and references go.
struct FieldInput {
  const YamlNode& node;
  LoadContext& ctx;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A member of T or of one of its bases.
  template <class F, class C>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({std::move(name), [member](Component& c, FieldInput& in) {
                              return FieldCodec<F>::read(static_cast<T&>(c).*member, in.node, in.ctx);
                            }});
    return *this;
  }
  // A field read by custom code (e.g. a clip list), named so validation knows it.
  TypeBuilder& field(std::string name, std::function<bool(T&, const YamlNode&, LoadContext&)> read) {
    info_.fields.push_back(
        {std::move(name), [read](Component& c, FieldInput& in) { return read(static_cast<T&>(c), in.node, in.ctx); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)()) {
    info_.ops.push_back(
        {std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    info_.ops.push_back(
        {std::move(name), ArgKind::Int, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(arg_as_int(a)); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    info_.ops.push_back({std::move(name), ArgKind::Float,
                         [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(arg_as_float(a)); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
    info_.ops.push_back({std::move(name), ArgKind::String,
                         [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(arg_as_string(a)); }});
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


// A view of the engine's type table for declaring types: made where declarations
// happen, `Registry r(engine.types());`, and passed to each module's declare function.
class Registry {
 public:
  explicit Registry(TypeTable& table) : table_(table) {}

  // Engine components and game behaviours are declared the same way.
  template <class T>
  TypeBuilder<T> component(std::string name) {
    return TypeBuilder<T>(table_.add<T>(std::move(name)));
  }
  template <class T>
  TypeBuilder<T> behaviour(std::string name) {
    return component<T>(std::move(name));
  }
  TypeTable& table() const { return table_; }

 private:
  TypeTable& table_;
};

}  // namespace platform
