/*
 * Thin C++ wrappers over small JavaScript functions that read the page's address and state or call
 * hooks on Module. Those hooks must be set up by the page before the matching wrapper is called.
 * Text crosses over as a malloc'd UTF-8 copy, which the C++ side copies into a std::string and
 * frees; flags cross as 0 or 1.
 */
#include "platform/app/web/BrowserPage.hpp"

#include <emscripten.h>

#include <cstdlib>

// Module.metro* are defined in page.js.
// JavaScript inside: left as written.
// clang-format off
EM_JS(char*, metro_url_parameter, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});
// Encoding each name turns an '&' inside it into %26, so the joining '&' can be split on without
// doubt.
EM_JS(char*, metro_url_parameter_names, (), {
  var names = [];
  new URLSearchParams(location.search).forEach(function(value, name) { names.push(encodeURIComponent(name)); });
  var text = names.join('&');
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, metro_persist, (), { Module.metroPersist(); });
EM_JS(int, metro_store_held_elsewhere, (), { return Module.metroStoreHeldElsewhere ? 1 : 0; });
EM_JS(int, metro_touch_screen, (), { return window.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0; });
// A canvas 2400 pixels wide shown at 1200 CSS pixels gives 2. Before it has a width on the page,
// the device's own ratio stands in.
EM_JS(double, metro_canvas_ratio, (), {
  var c = Module.canvas, css = c ? c.getBoundingClientRect().width : 0;
  return css > 0 && c.width > 0 ? c.width / css : (window.devicePixelRatio || 1);
});
EM_JS(int, metro_canvas_keeps_pixels, (), { return Module.metroCanvasKeepsPixels ? 1 : 0; });
EM_JS(void, metro_first_frame, (double ms), { Module.metroFirstFrame(ms); });
EM_JS(void, metro_game_ended, (), { Module.metroGameEnded(); });
EM_ASYNC_JS(void, metro_next_frame, (), { await new Promise(function(resume) { requestAnimationFrame(resume); }); });
// clang-format on

namespace platform::web {

std::optional<std::string> url_parameter(const std::string& name) {
  char* value = metro_url_parameter(name.c_str());
  // Null means the parameter is absent; one given without a value arrives as an empty string and
  // is still returned.
  if (!value) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

ScreenDevice screen_device() {
  ScreenDevice d;
  d.touch = metro_touch_screen() != 0;
  d.pixel_ratio = static_cast<float>(metro_canvas_ratio());
  return d;
}

std::vector<std::string> url_parameter_names() {
  char* joined = metro_url_parameter_names();
  std::vector<std::string> names;
  if (!joined) return names;
  std::string text(joined);
  std::free(joined);
  // Using <= keeps an empty last name: "a&" gives "a", then start is 2, equal to the size, and ""
  // is added. Wholly empty text gives no names.
  for (std::size_t start = 0; !text.empty() && start <= text.size();) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

double page_ms() { return emscripten_get_now(); }

bool store_held_elsewhere() { return metro_store_held_elsewhere() != 0; }

void persist_preferences() { metro_persist(); }

bool canvas_keeps_pixels() { return metro_canvas_keeps_pixels() != 0; }

void first_frame_shown(double ms) { metro_first_frame(ms); }

void game_ended() { metro_game_ended(); }

void wait_for_next_display_frame() { metro_next_frame(); }

}  // namespace platform::web
