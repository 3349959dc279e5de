// Readable class names for log lines ("SecurityCheck", not a mangled symbol).
#pragma once
#include <string>
#include <typeinfo>

namespace platform {

// The unqualified class name of a dynamic type.
std::string readable_type_name(const std::type_info& type);

template <class T>
std::string readable_type_name() {
  return readable_type_name(typeid(T));
}

}  // namespace platform
