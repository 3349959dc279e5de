// The screen-space UI service: takes presses on UI elements before the world's
// colliders do (clicks, drags, scrolling), keeps the input field being edited and the
// text typed into it, moves scroll contents, and paints the UI above the world.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"
#include "platform/input/PointerLayer.hpp"
#include "platform/ui/UiDragEvents.hpp"

namespace platform {

class Engine;
class GameObject;
class UiInputField;
struct DrawList;

class UiSystem : public System, public PointerLayer {
 public:
  // Design-frame units the pointer must move from the press before a drag begins.
  static constexpr float kDragThreshold = 0.15f;

  explicit UiSystem(Engine& engine);

  // Text from the front end (SDL text input, the on-screen keyboard), applied to the
  // field being edited in the next Input phase, in order.
  void text_input(std::string utf8);
  void key_backspace();
  void key_enter();
  // A field is being edited: the front end keeps text input (and the keyboard) on.
  bool wants_text_input() const;
  // An in-game keyboard is on the screen: the front end leaves the system one closed.
  bool keyboard_shown() const;
  UiInputField* focused_field() const;
  // The edited field's box in design-frame units (the front end keeps the on-screen
  // keyboard clear of it); none when no field is edited.
  std::optional<Rect> editing_box() const;
  // Starts editing a field (a tap on it does this); ends editing any other first.
  void focus(UiInputField& field);
  // Ends editing now: on_end_edit gets the whole text. Nothing when no field is edited.
  void end_edit();

  // The object whose element took the current press; null when none.
  GameObject* pressed_object() const;
  bool dragging() const { return dragging_; }
  // The pressed button's object while the pointer is over it and no drag began.
  bool shows_pressed(const GameObject& object) const;
  // The topmost UI object taking a press at a design-frame point; null: none.
  GameObject* target_at(Vec2 frame) const;
  // Last pointer position seen by the UI, design-frame units.
  Vec2 pointer() const { return pointer_; }

  bool pointer_press(Vec2 world) override;
  void pointer_drag(Vec2 world) override;
  void pointer_release(Vec2 world) override;
  void pointer_cancel() override;

  void step(Phase phase) override;
  void on_scene_unloading() override;
  void on_scene_loaded() override;

  // Appends the UI's draw items, back to front in scene order (the render painter).
  void paint(DrawList& list) const;

 private:
  struct TextEvent {
    enum class Kind { Text, Backspace, Enter } kind;
    std::string text;
  };
  void handle(const TextEvent& e);
  void changed(UiInputField& field);
  void reset_press();
  GameObject* drag_receiver(GameObject& target) const;
  void begin_drag(GameObject& receiver);
  void drag_to(GameObject& receiver);
  void end_drag(GameObject& receiver);
  template <class Hook>
  void call_handlers(GameObject& receiver, const char* op, Hook hook);
  void apply_scroll_views();

  Engine& engine_;
  std::vector<TextEvent> queue_;
  ComponentId focused_;
  double focus_time_ = 0;
  Vec2 pointer_;
  ObjectId pressed_;
  ObjectId receiver_;
  bool dragging_ = false;
  Vec2 press_point_;
  UiPointer drag_pointer_;
  Vec2 scroll_start_;
};

}  // namespace platform
