// Reads a clip from its scene-file form, reporting every mistake with its position:
//   clip: {length: 3, loop: false,
//          tracks: [{property: position, interpolation: linear, keys: [[0, [-8, 0]], [3, [1.5, 0]]]}],
//          events: [{time: 3, op: railstop}, {time: 1, op: Beep, target: Scanner, arg: 2}]}
// Without a length the clip lasts until its last key or event.
#pragma once
#include "platform/anim/AnimationClip.hpp"
#include "platform/scene/LoadContext.hpp"
#include "platform/yaml/YamlDoc.hpp"

namespace platform {

bool read_animation_clip(AnimationClip& clip, const YamlNode& n, LoadContext& ctx);

}  // namespace platform
