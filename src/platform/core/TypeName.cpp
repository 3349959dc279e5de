/*
 * Demangles a type's name and strips its enclosing scopes, starting from the raw name if
 * demangling fails.
 */
#include "platform/core/TypeName.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string readable_type_name(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  auto template_start = name.find('<');
  // Searching back from the first '<' keeps template arguments whole: a::Box<b::C> becomes
  // Box<b::C>.
  auto scope = name.rfind("::", template_start);
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace platform
