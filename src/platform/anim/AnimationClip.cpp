/*
 * Names track properties for scene files, samples tracks at a given time and sorts clips. One
 * table serves both directions of naming. Sampling is by binary search, so it needs keys in time
 * order, which sort establishes, and at least one key.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>

namespace platform {

namespace {
struct PropertyName {
  TrackProperty property;
  const char* name;
};
// A new property needs a row here, or scene files cannot name it.
constexpr PropertyName kProperties[] = {
    {TrackProperty::Position, "position"}, {TrackProperty::LocalPosition, "local_position"},
    {TrackProperty::Scale, "scale"},       {TrackProperty::Rotation, "rotation"},
    {TrackProperty::Sprite, "sprite"},     {TrackProperty::Opacity, "opacity"},
    {TrackProperty::Active, "active"},
};
}  // namespace

const char* property_name(TrackProperty p) {
  for (const auto& entry : kProperties)
    if (entry.property == p) return entry.name;
  return nullptr;
}

// Leaves out untouched when the name is unknown.
bool property_from_name(const std::string& name, TrackProperty& out) {
  for (const auto& entry : kProperties)
    if (name == entry.name) {
      out = entry.property;
      return true;
    }
  return false;
}

size_t Track::key_index_at(float t) const {
  // Finds the first key later than t; the one before it is in force. With keys at 0, 1 and 2, both
  // t = 1 and t = 1.5 give index 1. Of keys at equal times the last wins.
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

Vec3 Track::vector_at(float t) const {
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const Keyframe& a = *(after - 1);
  const Keyframe& b = *after;
  float span = b.time - a.time;
  // Between keys at 1 and 3, t = 1.5 gives (1.5 - 1) / 2, a quarter of the way.
  return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

void AnimationClip::sort() {
  for (auto& track : tracks)
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace platform
