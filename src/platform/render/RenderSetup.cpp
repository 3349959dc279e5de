// Installs this module's service and declares its components to the registry.
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderSetup.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteMask.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace {

// The mask is written as a word in the scene data. The sprite changes only for one of the two
// known words; any other is reported at its node and leaves the mask as it was.
bool read_mask(Sprite& s, const YamlNode& n, LoadContext& ctx) {
  std::string text;
  if (!FieldCodec<std::string>::read(text, n, ctx)) return false;
  if (text == "none") {
    s.mask = MaskInteraction::None;
  } else if (text == "inside") {
    s.mask = MaskInteraction::VisibleInsideMask;
  } else {
    ctx.error(n, "expected none or inside, got '" + text + "'");
    return false;
  }
  return true;
}

// Opacity has no member of its own: it is the alpha of color, so the value read is passed through
// set_opacity(). If reading fails, the sprite keeps the alpha it had.
bool read_opacity(Sprite& s, const YamlNode& n, LoadContext& ctx) {
  float a = s.color.a;
  if (!FieldCodec<float>::read(a, n, ctx)) return false;
  s.set_opacity(a);
  return true;
}

// Zoom is reached through zoom() and set_zoom() rather than a public member, hence a reader
// function instead of a plain field.
bool read_zoom(Camera& c, const YamlNode& n, LoadContext& ctx) {
  float z = c.zoom();
  if (!FieldCodec<float>::read(z, n, ctx)) return false;
  c.set_zoom(z);
  return true;
}

}  // namespace

// Building a draw list looks up RenderSystem and RuntimePictures on the engine, and ParticleSystem
// steps the emitters, so all three are installed here along with the component types that they
// work on.
void install_render(Engine& engine) {
  engine.install<RenderSystem>(engine);
  engine.install<ParticleSystem>(engine);
  engine.install<RuntimePictures>();

  Registry r(engine.types());
  // The quoted names are what scene data and actions refer to, so renaming one breaks the data
  // that uses it, while the C++ member behind it can be renamed freely. Show and Hide only switch
  // visible, which makes add_sprite() skip the sprite and its glint; its other settings stay.
  r.component<Sprite>("Sprite")
      .field("image", &Sprite::image)
      .field("size", &Sprite::size)
      .field("order", &Sprite::order)
      .field("color", &Sprite::color)
      .field("visible", &Sprite::visible)
      .field("flip_x", &Sprite::flip_x)
      .field("mask", std::function<bool(Sprite&, const YamlNode&, LoadContext&)>(read_mask))
      .field("atlas", &Sprite::atlas)
      .field("opacity", std::function<bool(Sprite&, const YamlNode&, LoadContext&)>(read_opacity))
      .op("SetFrame", ArgKind::String, [](Sprite& s, const Arg& a) { s.set_frame(arg_as_string(a)); })
      .op("SetOpacity", ArgKind::Float, [](Sprite& s, const Arg& a) { s.set_opacity(arg_as_float(a)); })
      .op("Show", ArgKind::None, [](Sprite& s, const Arg&) { s.visible = true; })
      .op("Hide", ArgKind::None, [](Sprite& s, const Arg&) { s.visible = false; });
  r.component<SpriteMask>("SpriteMask").field("size", &SpriteMask::size);
  r.component<Camera>("Camera")
      .field("zoom", std::function<bool(Camera&, const YamlNode&, LoadContext&)>(read_zoom))
      .field("background", &Camera::background)
      .field("band_above", &Camera::band_above)
      .field("band_below", &Camera::band_below);
  // Both spellings set the same member, so data may use either.
  r.component<ShinyEffect>("ShinyEffect")
      .field("speed", &ShinyEffect::speed)
      .field("width", &ShinyEffect::width)
      .field("colour", &ShinyEffect::colour)
      .field("color", &ShinyEffect::colour);
  // Only settings are fields here. The particles in flight are left to the Play and Stop
  // operations, which call the emitter's own methods.
  r.component<ParticleEmitter>("ParticleEmitter")
      .field("picture", &ParticleEmitter::picture)
      .field("count", &ParticleEmitter::count)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("spread", &ParticleEmitter::spread)
      .field("gravity", &ParticleEmitter::gravity)
      .field("start_size", &ParticleEmitter::start_size)
      .field("end_size", &ParticleEmitter::end_size)
      .field("fade_from", &ParticleEmitter::fade_from)
      .field("colors", &ParticleEmitter::colors)
      .field("order", &ParticleEmitter::order)
      .field("play_on_awake", &ParticleEmitter::play_on_awake)
      .field("loop", &ParticleEmitter::loop)
      .field("rate", &ParticleEmitter::rate)
      .op("Play", &ParticleEmitter::play)
      .op("Stop", &ParticleEmitter::stop);
}

}  // namespace platform
