// Mapping SDL's mouse, touch and key events to the input service.
#include "platform/app/sdl/SdlInput.hpp"

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

// With no render service the window point itself is returned, so the callers below always have a
// point to pass on.
Vec2 SdlInput::world_at(Vec2 screen) const {
  if (auto* render = engine_.try_system<RenderSystem>()) return render->screen_to_world(screen.x, screen.y);
  return screen;
}

// SDL gives touch positions as fractions of the window, so they are scaled by its size: at the
// fallback 1200 x 800, a touch at (0.5, 0.25) becomes (600, 200).
Vec2 SdlInput::touch_screen(const SDL_TouchFingerEvent& t) const {
  float w = 1200, h = 800;
  if (auto* render = engine_.try_system<RenderSystem>()) {
    w = render->screen_width();
    h = render->screen_height();
  }
  return {t.x * w, t.y * h};
}

// A finger keeps its number until it lifts, and the number is then free again: with 0, 1 and 2
// down, lifting 1 gives the next new finger 1. A held mouse button already uses 0, so counting
// starts at 1 then.
int SdlInput::finger_index(SDL_FingerID id) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  // The lowest free number: the first finger down drives the pointer like the mouse.
  int n = mouse_held_ ? 1 : 0;
  for (;;) {
    bool taken = false;
    // The map is ordered by SDL's id, not by our numbers, so each candidate is checked against
    // every held finger.
    for (auto& [fid, f] : fingers_) taken = taken || f == n;
    if (!taken) break;
    ++n;
  }
  fingers_[id] = n;
  return n;
}

void SdlInput::down(int finger, Vec2 screen) {
  last_screen_[finger] = screen;
  if (auto* input = engine_.try_system<InputSystem>()) input->pointer_down(finger, world_at(screen), screen);
}

void SdlInput::move(int finger, Vec2 screen) {
  last_screen_[finger] = screen;
  if (auto* input = engine_.try_system<InputSystem>()) input->pointer_move(finger, world_at(screen), screen);
}

void SdlInput::up(int finger, Vec2 screen) {
  // This changes the map that release_all works from, which is why that method walks a copy.
  last_screen_.erase(finger);
  if (auto* input = engine_.try_system<InputSystem>()) input->pointer_up(finger, world_at(screen), screen);
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      // A repeated press is consumed without a second pointer_down.
      if (mouse_held_) return true;
      mouse_held_ = true;
      down(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      // After release_all a button may still be physically down; its later release is consumed
      // here, so the game does not get a second pointer_up.
      if (!mouse_held_) return true;
      mouse_held_ = false;
      up(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // A move without a press only moves the pointer; a finger on the screen owns it.
      if (!mouse_held_ && !fingers_.empty()) return true;
      move(0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      if (fingers_.count(e.tfinger.fingerId)) return true;
      int f = finger_index(e.tfinger.fingerId);
      down(f, touch_screen(e.tfinger));
      return true;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      auto it = fingers_.find(e.tfinger.fingerId);
      // A finger without a number, such as one still touching after release_all, is ignored until
      // it lifts and presses again.
      if (it == fingers_.end()) return true;
      move(it->second, touch_screen(e.tfinger));
      return true;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      // The number is copied first because erasing the entry invalidates the iterator.
      int f = it->second;
      fingers_.erase(it);
      up(f, touch_screen(e.tfinger));
      return true;
    }
    case SDL_TEXTINPUT: {
      auto* ui = engine_.try_system<UiSystem>();
      if (!ui || !ui->wants_text_input()) return false;
      ui->text_input(e.text.text);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool held = e.type == SDL_KEYDOWN;
      // Only presses edit the field. Releases, and keys not taken here such as Escape, go on to
      // the back key check below.
      if (auto* ui = engine_.try_system<UiSystem>(); held && ui && ui->wants_text_input()) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_BACKSPACE) {
          ui->key_backspace();
          return true;
        }
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
          // Auto-repeat is dropped so that holding Enter counts once, while a held Backspace keeps
          // deleting.
          if (e.key.repeat == 0) ui->key_enter();
          return true;
        }
        // Text input left off for the in-game keyboard: a physical keyboard still types.
        if (!text_input_on_ && ((k >= SDLK_a && k <= SDLK_z) || k == SDLK_SPACE)) {
          // SDL's letter keycodes are the lowercase ASCII codes: 'g' is 103, and with Shift or
          // Caps Lock 103 - 97 + 65 = 71, 'G'. With text input on, the letters arrive as
          // SDL_TEXTINPUT instead, and taking them here too would type them twice.
          char c = static_cast<char>(k);
          if ((e.key.keysym.mod & (KMOD_SHIFT | KMOD_CAPS)) && k != SDLK_SPACE) c = static_cast<char>(c - 'a' + 'A');
          ui->text_input(std::string(1, c));
          return true;
        }
      }
      if (e.key.keysym.sym == SDLK_ESCAPE) {
        escape_held_ = held;
      } else if (e.key.keysym.sym == SDLK_AC_BACK) {
        ac_back_held_ = held;
      } else {
        return false;
      }
      // The two keys have separate flags, so letting go of one while the other is down keeps back
      // held.
      if (auto* input = engine_.try_system<InputSystem>()) input->set_back_key(back_held());
      return true;
    }
    default: return false;
  }
}

void SdlInput::release_all() {
  auto held = last_screen_;
  // A plain hover also records a position for pointer 0, so an entry alone does not prove a press;
  // mouse_held_ decides.
  if (mouse_held_ && held.count(0)) up(0, held.at(0));
  for (auto& [id, f] : fingers_)
    if (held.count(f)) up(f, held.at(f));
  mouse_held_ = false;
  // Forgetting the fingers also makes their later motion and release events do nothing.
  fingers_.clear();
  last_screen_.clear();
  escape_held_ = ac_back_held_ = false;
  if (auto* input = engine_.try_system<InputSystem>()) input->set_back_key(false);
}

void SdlInput::sync_text_input() {
  auto* ui = engine_.try_system<UiSystem>();
  // Where text input would open a system keyboard, the in-game one replaces it.
  bool want = ui && ui->wants_text_input() && !(ui->keyboard_shown() && SDL_HasScreenKeyboardSupport());
  // SDL is called only on a change, though this runs every frame. The flag also tells handle()
  // whether letters must be taken from key presses.
  if (want == text_input_on_) return;
  text_input_on_ = want;
  if (want) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlInput::sync_cursor() {
  bool want = engine_.system<InputSystem>().cursor_visible();
  if (want == cursor_shown_) return;
  cursor_shown_ = want;
  SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
