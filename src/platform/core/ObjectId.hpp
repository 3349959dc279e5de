// Generational handles: anything that refers to an object or component across frames
// holds one of these, so a removed target is seen as gone instead of dangling.
#pragma once
#include <cstdint>
#include <functional>

namespace platform {

struct ObjectId {
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t index = kNone;
  uint32_t generation = 0;
  bool valid() const { return index != kNone; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

// A component is named by its object and a serial number unique within the engine.
struct ComponentId {
  ObjectId object;
  uint64_t serial = 0;
  bool valid() const { return object.valid() && serial != 0; }
  friend bool operator==(ComponentId, ComponentId) = default;
};

}  // namespace platform
