#include "platform/input/InputSystem.hpp"

namespace platform {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {}
void InputSystem::pointer_down(int finger, Vec2 world) { queue_.push_back({Event::Kind::Down, finger, world}); }
void InputSystem::pointer_move(int finger, Vec2 world) { queue_.push_back({Event::Kind::Move, finger, world}); }
void InputSystem::pointer_up(int finger, Vec2 world) { queue_.push_back({Event::Kind::Up, finger, world}); }
void InputSystem::set_back_key(bool held) { back_held_ = held; }
bool InputSystem::pointer_held() const { return false; }
void InputSystem::step(Phase) {}
void InputSystem::handle(const Event&) {}
void InputSystem::on_object_removed(GameObject&) {}
void InputSystem::on_scene_unloading() {}

}  // namespace platform
