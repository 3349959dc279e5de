/*
 * Turns a clip's map into an AnimationClip in two passes. The first runs at once: entries() sorts
 * a map's values into slots, then the length is read before the tracks and events, because a
 * stated length bounds their times. The second is queued with ctx.later and checks what depends on
 * scene objects: that an event's operation exists on its target, and that sprite and opacity
 * tracks have a Sprite. The queued checks point into the clip, so until they have run it must stay
 * at its address, with its events neither resized nor reordered.
 */
#include "platform/anim/AnimationClipReader.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/engine/Engine.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/FieldCodec.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace {

// Shorter loops would wrap many times a frame and show nothing but flicker.
constexpr float kMinLoopLength = 0.01f;

// Default stream formatting keeps messages short: 3.0f gives "3 s", where std::to_string would
// give "3.000000 s".
std::string seconds_text(float t) {
  std::ostringstream out;
  out << t << " s";
  return out.str();
}

// Collects a map's entries by key; unknown keys are reported.
bool entries(const YamlNode& n, std::initializer_list<const char*> keys, const char* what,
             std::vector<std::optional<YamlNode>>& out, LoadContext& ctx) {
  // Slots follow the order of `keys`, so callers pick them by position: e.at(2) of a track is its
  // "keys". Reordering the list at a call means renumbering there. An empty slot means the key was
  // not given.
  out.assign(keys.size(), std::nullopt);
  if (!n.is_map()) {
    std::string list;
    for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
    ctx.error(n, std::string("expected ") + what + " as a map {" + list + "}");
    return false;
  }
  for (const YamlPair& pair : n.pairs()) {
    const std::optional<std::string> name = ctx.key(pair.first);
    if (!name) continue;
    const std::string& key = *name;
    size_t i = 0;
    for (const char* k : keys) {
      if (key == k) break;
      ++i;
    }
    if (i == keys.size()) {
      std::string list;
      for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      ctx.error(pair.first, "unknown key '" + key + "' of " + what + " (use " + list + ")");
      // An unknown key does not make the result false; the remaining pairs are still sorted into
      // their slots.
      continue;
    }
    out.at(i) = pair.second;
  }
  return true;
}

// On false, t may already hold the refused number, so callers must go by the result and not by t.
bool read_time(float& t, const YamlNode& n, LoadContext& ctx, const char* what) {
  if (!FieldCodec<float>::read(t, n, ctx)) return false;
  if (t < 0) {
    ctx.error(n, std::string(what) + " must be 0 or more seconds, got " + n.scalar());
    return false;
  }
  return true;
}

// A time inside a clip: not negative and, when the clip states its length, within it.
bool read_clip_time(float& t, const YamlNode& n, LoadContext& ctx, const char* what, const float* length) {
  if (!read_time(t, n, ctx, what)) return false;
  // A null length sets no upper limit. The end itself is allowed: with a length of 3, a key at 3
  // passes and one at 3.5 is refused.
  if (length && t > *length) {
    ctx.error(n, std::string(what) + " " + seconds_text(t) + " is past the clip's length of " + seconds_text(*length));
    return false;
  }
  return true;
}

bool read_value(Keyframe& key, TrackProperty property, const YamlNode& n, LoadContext& ctx) {
  switch (property) {
    case TrackProperty::Position:
    case TrackProperty::LocalPosition: return FieldCodec<Vec3>::read(key.value, n, ctx);
    case TrackProperty::Scale:
      if (n.is_scalar()) {
        float s = 1;
        if (!FieldCodec<float>::read(s, n, ctx)) return false;
        key.value = {s, s, s};
        return true;
      }
      // [x, y] leaves depth scale alone.
      if (!FieldCodec<Vec3>::read(key.value, n, ctx)) return false;
      // [2, 3] becomes {2, 3, 1}, while a single 2 has become {2, 2, 2} above.
      if (n.size() == 2) key.value.z = 1;
      return true;
    case TrackProperty::Rotation:
    case TrackProperty::Opacity: return FieldCodec<float>::read(key.value.x, n, ctx);
    case TrackProperty::Active: {
      bool on = true;
      if (!FieldCodec<bool>::read(on, n, ctx)) return false;
      key.value.x = on ? 1.0f : 0.0f;
      return true;
    }
    case TrackProperty::Sprite: {
      // A slash marks a full picture id, which goes through the Picture reader. Other text is
      // taken as a frame name and can't be judged here: whether the Sprite has an atlas is checked
      // in the queued pass of read_animation_clip.
      if (n.is_scalar() && n.scalar().find('/') != std::string::npos) {
        Picture p;
        if (!FieldCodec<Picture>::read(p, n, ctx)) return false;
        key.text = p.id;
        return true;
      }
      if (!FieldCodec<std::string>::read(key.text, n, ctx)) return false;
      if (key.text.empty()) {
        ctx.error(n, "expected a picture id or an atlas frame name");
        return false;
      }
      return true;
    }
  }
  return false;
}

// A missing or unknown property ends the track at once, since it decides how each key's value is
// read. Later mistakes mostly just clear ok, so that one load can report several of them.
bool read_track(Track& track, const YamlNode& n, LoadContext& ctx, const float* length) {
  std::vector<std::optional<YamlNode>> e;
  if (!entries(n, {"property", "interpolation", "keys"}, "a track", e, ctx)) return false;
  if (!e.at(0)) {
    ctx.error(n, "track without property");
    return false;
  }
  std::string name;
  if (!FieldCodec<std::string>::read(name, *e.at(0), ctx)) return false;
  if (!property_from_name(name, track.property)) {
    ctx.error(*e.at(0), "unknown track property '" + name +
                            "' (use position, local_position, scale, rotation, sprite, opacity, active)");
    return false;
  }
  bool ok = true;
  bool switching = track.property == TrackProperty::Sprite || track.property == TrackProperty::Active;
  track.interpolation = switching ? Interpolation::Step : Interpolation::Linear;
  if (e.at(1)) {
    std::string mode;
    if (!FieldCodec<std::string>::read(mode, *e.at(1), ctx)) {
      ok = false;
    } else if (mode == "step") {
      track.interpolation = Interpolation::Step;
    } else if (mode == "linear" && !switching) {
      track.interpolation = Interpolation::Linear;
    } else if (mode == "linear") {
      ctx.error(*e.at(1), name + " tracks switch at their keys: use interpolation step");
      ok = false;
    } else {
      ctx.error(*e.at(1), "unknown interpolation '" + mode + "' (use linear, step)");
      ok = false;
    }
  }
  if (!e.at(2) || !e.at(2)->is_sequence() || e.at(2)->size() == 0) {
    ctx.error(e.at(2) ? *e.at(2) : n, "a track needs keys: [[time, value], ...]");
    return false;
  }
  const YamlNode& keys = *e.at(2);
  if (!ctx.list_fits(keys)) return false;
  // Reserved only after list_fits has accepted the list, so a refused one allocates nothing here.
  track.keys.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const YamlNode& k = keys[i];
    if (!k.is_sequence() || k.size() != 2) {
      ctx.error(k, "a key is written [time, value]");
      ok = false;
      continue;
    }
    Keyframe key;
    if (!read_clip_time(key.time, k[0], ctx, "a key time", length) || !read_value(key, track.property, k[1], ctx)) {
      ok = false;
      continue;
    }
    // Compares with the last accepted key, as refused ones are not stored: of the times 0, 2, 1, 3
    // only the 1 is refused. Equal times pass.
    if (!track.keys.empty() && key.time < track.keys.back().time) {
      ctx.error(k[0], "key at " + seconds_text(key.time) + " comes after a key at " +
                          seconds_text(track.keys.back().time) + ": keys go in time order");
      ok = false;
      continue;
    }
    track.keys.push_back(std::move(key));
  }
  return ok;
}

std::string ops_of(const GameObject& o, const TypeTable& r) {
  std::string known = r.op_names(o);
  return known.empty() ? std::string(" (it has none)") : " (it has: " + known + ")";
}

bool read_event(AnimationEvent& event, const YamlNode& n, LoadContext& ctx, const float* length) {
  std::vector<std::optional<YamlNode>> e;
  if (!entries(n, {"time", "op", "arg", "target"}, "an event", e, ctx)) return false;
  bool ok = true;
  if (!e.at(0)) {
    ctx.error(n, "event without time");
    ok = false;
  } else if (!read_clip_time(event.time, *e.at(0), ctx, "an event time", length)) {
    ok = false;
  }
  if (!e.at(1)) {
    ctx.error(n, "event without op");
    return false;
  }
  if (!FieldCodec<std::string>::read(event.op, *e.at(1), ctx)) return false;
  if (e.at(2) && !FieldCodec<Arg>::read(event.arg, *e.at(2), ctx)) ok = false;
  // A target written as null counts as none, which leaves the event to the animator's own object.
  bool has_target = e.at(3).has_value() && !e.at(3)->is_null();
  if (has_target && !FieldCodec<ObjectRef>::read(event.target, *e.at(3), ctx)) return false;
  // After the target's name is resolved: the operation must exist there.
  AnimationEvent* at = &event;
  // Taken now, because ctx.current may have changed by the time the queued check runs. It can be
  // null; an event without a target then goes unchecked.
  GameObject* self = ctx.current;
  YamlMark mark = e.at(1)->mark();
  ctx.later([at, self, has_target, mark, &ctx] {
    GameObject* o = has_target ? at->target.try_get() : self;
    if (!o) return;  // an unknown name was reported already
    const TypeTable& r = ctx.engine().types();
    if (!r.has_op(*o, at->op))
      ctx.error(mark, "no operation '" + at->op + "' on '" + o->path() + "' for the event at " +
                          seconds_text(at->time) + ops_of(*o, r));
  });
  return ok;
}

}  // namespace

bool read_animation_clip(AnimationClip& clip, const YamlNode& n, LoadContext& ctx) {
  std::vector<std::optional<YamlNode>> e;
  if (!entries(n, {"length", "loop", "tracks", "events"}, "a clip", e, ctx)) return false;
  bool ok = true;
  // Cleared only after the map check, so a node that is not a map leaves the caller's clip as it
  // was.
  clip = {};
  bool has_length = e.at(0).has_value();
  if (has_length && !read_time(clip.length, *e.at(0), ctx, "the clip length")) {
    ok = false;
    // A refused length is treated as absent: times get no upper limit, and the refused number is
    // replaced by `last` below.
    has_length = false;
  }
  const float* length = has_length ? &clip.length : nullptr;
  if (e.at(1) && !FieldCodec<bool>::read(clip.loop, *e.at(1), ctx)) ok = false;
  float last = 0;
  if (e.at(2)) {
    const YamlNode& tracks = *e.at(2);
    if (!tracks.is_sequence()) {
      ctx.error(tracks, "'tracks' must be a list");
      ok = false;
    } else if (!ctx.list_fits(tracks)) {
      ok = false;
    } else {
      clip.tracks.assign(tracks.size(), Track{});
      for (size_t i = 0; i < tracks.size(); ++i) {
        Track& track = clip.tracks.at(i);
        if (!read_track(track, tracks[i], ctx, length)) ok = false;
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
      }
    }
  }
  if (e.at(3)) {
    const YamlNode& events = *e.at(3);
    if (!events.is_sequence()) {
      ctx.error(events, "'events' must be a list");
      ok = false;
    } else if (!ctx.list_fits(events)) {
      ok = false;
    } else {
      // Sized once: the events' target names resolve into these elements later.
      clip.events.assign(events.size(), AnimationEvent{});
      float previous = 0;
      for (size_t i = 0; i < events.size(); ++i) {
        AnimationEvent& event = clip.events.at(i);
        if (!read_event(event, events[i], ctx, length)) {
          ok = false;
          continue;
        }
        if (event.time < previous) {
          ctx.error(events[i], "event at " + seconds_text(event.time) + " comes after an event at " +
                                   seconds_text(previous) + ": events go in time order");
          ok = false;
        }
        // The maximum keeps one early event from lowering the bar: for times 2, 1, 1.5 both later
        // events are reported against 2. Unlike a refused key, a misplaced event stays in the
        // list, and only the result turns false.
        previous = std::max(previous, event.time);
        last = std::max(last, event.time);
      }
    }
  }
  // With a last key at 3 and a last event at 4 the clip lasts 4 seconds; with neither it lasts 0.
  if (!has_length) clip.length = last;
  // Checked after the length is settled, so it also catches a looping clip whose only key is at 0.
  // Clearing loop keeps the clip from wrapping even if the caller goes on with it. A clip that
  // does not loop may have length 0.
  if (clip.loop && clip.length < kMinLoopLength) {
    ctx.error(e.at(0) ? *e.at(0) : n, "a looping clip needs a length of at least " + seconds_text(kMinLoopLength) +
                                          ", got " + seconds_text(clip.length));
    ok = false;
    clip.loop = false;
  }
  // Sprite and opacity tracks act on the object's Sprite; frame names need its atlas.
  if (GameObject* self = ctx.current) {
    YamlMark mark = n.mark();
    const AnimationClip* c = &clip;
    // Queued because the object's Sprite may not have been read yet when its Animator is.
    ctx.later([c, self, mark, &ctx] {
      for (const Track& track : c->tracks) {
        if (track.property != TrackProperty::Sprite && track.property != TrackProperty::Opacity) continue;
        const Sprite* s = self->get<Sprite>();
        if (!s) {
          ctx.error(mark, std::string("a ") + property_name(track.property) + " track needs a Sprite on '" +
                              self->path() + "'");
          // One message per clip is enough: further tracks would lack the same Sprite.
          return;
        }
        for (const Keyframe& key : track.keys)
          if (track.property == TrackProperty::Sprite && key.text.find('/') == std::string::npos && s->atlas.empty()) {
            ctx.error(mark, "sprite frame '" + key.text + "' needs an atlas on the Sprite of '" + self->path() + "'");
            return;
          }
      }
    });
  }
  return ok;
}

}  // namespace platform
