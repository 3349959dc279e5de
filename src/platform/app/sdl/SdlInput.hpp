// SDL events to the engine's input: the mouse and touches become pointer presses,
// moves and releases at world points (through the screen fit of the main camera),
// Escape and the Android back key become the held back key, typed text (with
// Backspace and Enter) goes to the UI input field being edited. A touch reaches the game
// once: SDL's mouse events made up from touches (and touches made up from the mouse)
// are ignored.
#pragma once
#include <SDL.h>

#include <map>

#include "platform/core/Math.hpp"

namespace platform {

class Engine;

class SdlInput {
 public:
  explicit SdlInput(Engine& engine) : engine_(engine) {}

  // True when the event was input (pointer, touch or back key) and was fed.
  bool handle(const SDL_Event& event);
  // Ends every press where it is (the window lost focus mid-drag).
  void release_all();
  // SDL text input (and a phone's keyboard) on exactly while a UI field is edited;
  // called once per frame.
  void sync_text_input();
  // The system pointer shown or hidden as the game asks; called once per frame.
  void sync_cursor();

  bool back_held() const { return escape_held_ || ac_back_held_; }
  size_t touches_held() const { return fingers_.size(); }

 private:
  // Window points to world units through the render service's screen size.
  Vec2 world_at(Vec2 screen) const;
  Vec2 touch_screen(const SDL_TouchFingerEvent& t) const;
  int finger_index(SDL_FingerID id);
  void down(int finger, Vec2 screen);
  void move(int finger, Vec2 screen);
  void up(int finger, Vec2 screen);

  Engine& engine_;
  std::map<SDL_FingerID, int> fingers_;  // held touches -> engine finger number
  std::map<int, Vec2> last_screen_;      // engine finger -> last position (release_all)
  bool mouse_held_ = false;
  bool escape_held_ = false, ac_back_held_ = false;
  bool text_input_on_ = false;
  bool cursor_shown_ = true;
};

}  // namespace platform
