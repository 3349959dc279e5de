// Tween sets described in the scene file, each tween with a text id; playing an id
// starts that object's tweens with the id, from wherever the object is then.
//
//   - PresetTweens:
//       tweens:
//         - {id: show, kind: move_y, to: 1.5, time: 0.6, ease: OutBack}
//         - {id: show, kind: scale, to: [1.2, 1.2], time: 0.3, delay: 0.6, on_complete: {target: Main, op: Shown}}
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/LoadContext.hpp"
#include "platform/scene/References.hpp"
#include "platform/tween/Tween.hpp"

namespace platform {

struct PresetTween {
  enum class Kind { Move, MoveX, MoveY, MoveLocal, MoveLocalX, MoveLocalY, Scale, ScaleY, Rotate, Jump, Fade };
  std::string id;
  Kind kind = Kind::Move;
  Vec3 to;          // single-value kinds use to.x
  float time = 1;   // seconds
  float delay = 0;  // seconds
  tween::Ease ease = tween::Ease::OutQuad;
  tween::Loop loop = tween::Loop::None;
  float height = 1;  // jump, world units
  int jumps = 1;     // jump
  Binding on_complete;
};

class PresetTweens : public Component {
 public:
  std::vector<PresetTween> tweens;

  // Starts this set's tweens with the id; returns how many started. A tween that
  // cannot start (a fade without a Sprite) is reported and the others still start.
  int play(const std::string& id);
  // The scene-file operation "Play".
  void Play(std::string id) { play(id); }
};

// Reads the `tweens:` list, reporting unknown kinds, easing names and keys, and
// negative times, with their position in the file.
bool read_preset_tweens(PresetTweens& p, const YamlNode& n, LoadContext& ctx);

namespace tween {
// The object's own preset tweens with the id; returns how many started.
int play_preset(GameObject& o, const std::string& id);
// Every live PresetTweens of the scene; returns how many tweens started.
int play_presets(Engine& e, const std::string& id);
}  // namespace tween

}  // namespace platform
