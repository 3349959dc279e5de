// What game code tells the hint service, by object (a scene without the service, as in
// small tests, ignores it):
//   hint::arm_tap(scene().find("next1"));  hint::not_this_one(note);
#pragma once

namespace platform {

class GameObject;

namespace hint {

void arm_tap(GameObject& control);
void arm_drag(GameObject& item, GameObject& target);
void disarm(GameObject& control);
void disarm_all(GameObject& any_in_scene);
void not_this_one(GameObject& thing);

}  // namespace hint

// A control becomes the one to press next, or stops being it: its TapButton, its
// animator and its shiny effect (those it has) switch together, and the hint service
// learns of it.
void arm(GameObject& control, bool on);

}  // namespace platform
