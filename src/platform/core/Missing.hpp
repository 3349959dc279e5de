// The one exception of the fault boundary: a looked-up object, component or list
// entry that is not there. The engine catches it at every dispatch and logs it once.
#pragma once
#include <stdexcept>
#include <string>

namespace platform {

class Missing : public std::runtime_error {
 public:
  explicit Missing(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
