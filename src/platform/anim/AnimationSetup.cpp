// Installs this module's service and declares its components to the registry.
#include "platform/anim/AnimationClipReader.hpp"
#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/anim/AnimationSetup.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace {

bool read_clip(Animator& a, const YamlNode& n, LoadContext& ctx) { return read_animation_clip(a.clip, n, ctx); }

// Without a target the clip's end calls its own object, also in copies of it.
bool read_on_end(Animator& a, const YamlNode& n, LoadContext& ctx) {
  if (!FieldCodec<Binding>::read(a.on_end, n, ctx)) return false;
  a.set_on_end_on_self(!(n.is_map() && n.find("target")));
  return true;
}

}  // namespace

void install_animation(Engine& engine) {
  engine.install<AnimationSystem>(engine);
  platform::Registry(engine.types())
      .component<Animator>("Animator")
      .field("clip", std::function<bool(Animator&, const YamlNode&, LoadContext&)>(read_clip))
      .field("on_end", std::function<bool(Animator&, const YamlNode&, LoadContext&)>(read_on_end))
      .field("play_on_start", &Animator::play_on_start)
      .op("Play", &Animator::play);
}

}  // namespace platform
