// Installs this module's service and declares its components to the registry.
#include "platform/engine/Engine.hpp"
#include "platform/audio/AudioSetup.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace {

// A value out of range is refused here, while Sound::set_volume clamps it; the sound is written
// only after both checks, so a refused value leaves its volume as it was.
bool read_volume(Sound& s, const YamlNode& n, LoadContext& ctx) {
  float v = s.volume;
  if (!FieldCodec<float>::read(v, n, ctx)) return false;
  if (v < 0 || v > 1) {
    ctx.error(n, "volume must lie in 0..1");
    return false;
  }
  s.volume = v;
  return true;
}

}  // namespace

void install_audio(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  // A null backend selects the headless mixer over the asset folder's audio directory, so the
  // AudioSystem is not built without one to own.
  if (!backend) backend = std::make_unique<HeadlessMixer>(std::filesystem::path(METRO_ASSET_DIR) / "audio");
  engine.install<AudioSystem>(engine, std::move(backend));
  // The volume goes through read_volume for its range check; the other fields are bound straight
  // to their members.
  platform::Registry(engine.types())
      .component<Sound>("Sound")
      .field("clip", &Sound::clip)
      .field("volume", std::function<bool(Sound&, const YamlNode&, LoadContext&)>(read_volume))
      .field("loop", &Sound::loop)
      .field("play_on_start", &Sound::play_on_start)
      .field("music", &Sound::music)
      .op("Play", &Sound::play)
      .op("Stop", &Sound::stop)
      .op("Pause", &Sound::pause)
      .op("Resume", &Sound::resume);
}

}  // namespace platform
