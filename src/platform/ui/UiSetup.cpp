// Installs this module's service and declares its components to the registry.
#include "platform/engine/Engine.hpp"
#include "platform/ui/UiSetup.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiDragEvents.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"

namespace platform {

namespace {

// Turns a word into the enum value. On failure it returns false and leaves t.align as it was.
bool read_align(UiText& t, const YamlNode& n, LoadContext& ctx) {
  std::string text;
  if (!FieldCodec<std::string>::read(text, n, ctx)) return false;
  if (text == "left") {
    t.align = TextAlign::Left;
  } else if (text == "center") {
    t.align = TextAlign::Center;
  } else if (text == "right") {
    t.align = TextAlign::Right;
  } else {
    // Matching is exact, so "Left" or "centre" also ends up here; the error names the node and the
    // text found.
    ctx.error(n, "expected left, center or right, got '" + text + "'");
    return false;
  }
  return true;
}

// Normalized positions are clamped as they are read; the content moves once the
// scene is running.
template <float (UiScrollView::*Get)() const, void (UiScrollView::*Set)(float)>
bool read_normalized(UiScrollView& s, const YamlNode& n, LoadContext& ctx) {
  // Starts from the current value, and the setter runs only after a successful read, so a bad
  // value leaves the position unchanged. Going through the setter rather than the private member
  // is what applies the clamping.
  float v = (s.*Get)();
  if (!FieldCodec<float>::read(v, n, ctx)) return false;
  (s.*Set)(v);
  return true;
}

}  // namespace

// Creates the UI service, connects it to input and rendering, then registers the component types.
// Both connections are made from what is installed at this moment: an input or render system added
// afterwards would not be connected by this call.
void install_ui(Engine& engine) {
  UiSystem& ui = engine.install<UiSystem>(engine);
  // Input is optional here; without it the service still exists but is not given to any input
  // system as its layer.
  if (auto* input = engine.try_system<InputSystem>()) input->set_ui_layer(&ui);
  // Needs the render service installed first (install_engine_services does so).
  if (auto* render = engine.try_system<RenderSystem>())
    render->add_ui_painter([&ui](Engine&, DrawList& list) { ui.paint(list); });

  // The strings below are the names by which data refers to types, fields and operations. Renaming
  // a C++ member is free as long as its string stays; changing a string breaks the data and
  // bindings that use it.
  Registry r(engine.types());
  // align goes through read_align because it is written as a word, while the other fields are
  // registered directly by member pointer.
  r.component<UiText>("UiText")
      .field("text", &UiText::text)
      .field("size", &UiText::size)
      .field("color", &UiText::color)
      .field("align", std::function<bool(UiText&, const YamlNode&, LoadContext&)>(read_align))
      .field("box", &UiText::box)
      .op("SetText", &UiText::set_text);
  r.component<UiImage>("UiImage")
      .field("picture", &UiImage::picture)
      .field("override_picture", &UiImage::override_picture)
      .field("size", &UiImage::size)
      .field("color", &UiImage::color)
      .field("blocks_pointer", &UiImage::blocks_pointer);
  // SetInteractable takes an integer argument: 0 disables the button, and another number such as 1
  // or -1 enables it.
  r.component<UiButton>("UiButton")
      .field("interactable", &UiButton::interactable)
      .field("on_click", &UiButton::on_click)
      .field("size", &UiButton::size)
      .op("SetInteractable", ArgKind::Int, [](UiButton& b, const Arg& a) { b.interactable = arg_as_int(a) != 0; });
  // The SetText operation goes through the set_text method, whereas the "text" field is tied
  // straight to the member.
  r.component<UiInputField>("UiInputField")
      .field("text", &UiInputField::text)
      .field("placeholder", &UiInputField::placeholder)
      .field("interactable", &UiInputField::interactable)
      .field("on_end_edit", &UiInputField::on_end_edit)
      .field("on_value_changed", &UiInputField::on_value_changed)
      .field("size", &UiInputField::size)
      .field("text_size", &UiInputField::text_size)
      .field("color", &UiInputField::color)
      .field("character_limit", &UiInputField::character_limit)
      .op("SetText", &UiInputField::set_text);
  // The keyboard binds each key's button to this "Type" operation when it builds its keys. No
  // fields are registered, because build() sets the action and letter in code.
  r.component<UiKey>("UiKey").op("Type", &UiKey::Type);
  // Registered with behaviour() rather than component(), matching its base class. The keys
  // themselves are not described in data: these fields only feed build() and the hints, so
  // pictures, size, gap and label colour must be set before awake() runs.
  r.behaviour<UiKeyboard>("UiKeyboard")
      .field("fields", &UiKeyboard::fields)
      .field("models", &UiKeyboard::models)
      .field("lights", &UiKeyboard::lights)
      .field("key", &UiKeyboard::key)
      .field("key_lit", &UiKeyboard::key_lit)
      .field("key_wide", &UiKeyboard::key_wide)
      .field("key_wide_lit", &UiKeyboard::key_wide_lit)
      .field("plate", &UiKeyboard::plate)
      .field("plate_below", &UiKeyboard::plate_below)
      .field("size", &UiKeyboard::size)
      .field("gap", &UiKeyboard::gap)
      .field("label_color", &UiKeyboard::label_color)
      .field("on_key", &UiKeyboard::on_key);
  // The two normalized positions have no public member to point at, so they are read through a
  // getter and setter pair. The operations use the same setters, so a value from a binding is
  // clamped like one from data: 1.5 becomes 1.
  r.component<UiScrollView>("UiScrollView")
      .field("content", &UiScrollView::content)
      .field("size", &UiScrollView::size)
      .field("horizontal", &UiScrollView::horizontal)
      .field("vertical", &UiScrollView::vertical)
      .field("content_size", &UiScrollView::content_size)
      .field("horizontal_normalized",
             std::function<bool(UiScrollView&, const YamlNode&, LoadContext&)>(
                 read_normalized<&UiScrollView::horizontal_normalized, &UiScrollView::set_horizontal_normalized>))
      .field("vertical_normalized",
             std::function<bool(UiScrollView&, const YamlNode&, LoadContext&)>(
                 read_normalized<&UiScrollView::vertical_normalized, &UiScrollView::set_vertical_normalized>))
      .op("SetHorizontal", &UiScrollView::set_horizontal_normalized)
      .op("SetVertical", &UiScrollView::set_vertical_normalized);
  // Makes the three stages of a drag bindable from data, without a behaviour that implements the
  // drag hooks. The size is the area in which a press is taken.
  r.component<UiDragEvents>("UiDragEvents")
      .field("on_begin_drag", &UiDragEvents::on_begin_drag)
      .field("on_drag", &UiDragEvents::on_drag)
      .field("on_end_drag", &UiDragEvents::on_end_drag)
      .field("size", &UiDragEvents::size);
}

}  // namespace platform
