// A clip an Animator plays: keyframed tracks on the object's transform, sprite and
// activation, and events that call operations at given times (seconds of game time).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

enum class TrackProperty { Position, LocalPosition, Scale, Rotation, Sprite, Opacity, Active };
enum class Interpolation { Linear, Step };

// Scene-file names of the properties ("position", "local_position", ...); null when unknown.
const char* property_name(TrackProperty p);
bool property_from_name(const std::string& name, TrackProperty& out);

struct Keyframe {
  float time = 0;  // seconds from the clip's start
  // position, local_position, scale: all three; rotation (degrees), opacity: x; active: x != 0.
  Vec3 value;
  // sprite: a picture id ("art/NAME", "atlas/NAME#FRAME", ...) or a frame of the sprite's atlas.
  std::string text;
};

struct Track {
  TrackProperty property = TrackProperty::Position;
  // Sprite and active tracks always switch at their keys.
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // in time order

  // Index of the key in force at time t for step tracks (the last one at or before t;
  // the first before it). Keys must not be empty.
  size_t key_index_at(float t) const;
  const Keyframe& key_at(float t) const { return keys.at(key_index_at(t)); }
  // Linear blend between the keys around t (held at the ends).
  Vec3 vector_at(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string op;
  Arg arg;
  ObjectRef target;  // unset: the animator's own object
};

struct AnimationClip {
  float length = 0;  // seconds
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // in time order

  // Puts keys and events in time order (stable: equal times keep their order).
  void sort();
};

}  // namespace platform
