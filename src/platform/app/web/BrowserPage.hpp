// What the web front end asks of the page around it (index.html and page.js): its
// address, its clock, the persistent copy of the preference folder, its frames.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/TurnPicture.hpp"

namespace platform::web {

// A parameter of the page's address: "?autoplay" gives "", absent gives nothing.
std::optional<std::string> url_parameter(const std::string& name);
// A touch screen or not, and the canvas's pixels per CSS pixel.
ScreenDevice screen_device();
// The names of every parameter of the page's address, in order (URL-encoded).
std::vector<std::string> url_parameter_names();
// Milliseconds since the page started loading.
double page_ms();
// Another tab of the game holds the saved progress (the page asked before main): this
// one must not write it.
bool store_held_elsewhere();
// Copies the preference folder to the browser's storage; a copy asked for while one
// runs follows it, so the last write always lands.
void persist_preferences();
// The canvas's drawing context keeps its pixels from one shown frame to the next
// (asked for by the page; known once the window's renderer is made).
bool canvas_keeps_pixels();
// The first frame is on screen: the page hides its loading bar.
void first_frame_shown(double page_ms);
// The game quit: the page covers the canvas and starts again on a tap.
void game_ended();
// Gives the browser control until its next display frame (the program must be built
// with asyncify); a long script, such as autoplay, then shows its frames.
void wait_for_next_display_frame();

}  // namespace platform::web
