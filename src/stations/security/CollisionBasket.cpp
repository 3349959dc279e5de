/*
 * Gives each trigger entry a coroutine of its own, so several items can be on their way at once;
 * what they share is the counter A. An item is drawn to the mouth, let fall, shrunk and removed by
 * timers. A routine that finds A at three goes on to remove the tool, uncover the scene and bring
 * in the leave button and the end card.
 */
#include "stations/security/CollisionBasket.hpp"

#include "helpers/Drag.hpp"
#include "helpers/morvek.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"
#include "promo/EndCard.hpp"
#include "shell/flow/Stations.hpp"

namespace security {

using morvek_namespace::morvek;
using platform::GameObject;
namespace tween = platform::tween;

namespace {

// In the item's parent's coordinates: the basket's mouth.
constexpr platform::Vec3 kIntoBasket{-4.8f, -0.94f, 0};
constexpr int32_t kItems = 3;
// On the wall left of the clock, clear of the belt and the leave button.
constexpr platform::Vec2 kEndCardAt{-3.25f, 2.62f};

}  // namespace

void CollisionBasket::on_trigger_enter(GameObject& other) { start_routine(TakeItem(platform::ObjectRef(other))); }

platform::Routine CollisionBasket::TakeItem(platform::ObjectRef item) {
  ++A;
  engine().log().info("Collsion");
  scene().find("Hit").need<platform::ParticleEmitter>().play();
  morvek::click(engine());
  tween::move_local(item.get(), kIntoBasket, 0.5f);

  co_await platform::wait(0.1);

  // Fetched anew from the handle, as the coroutine resumes in a later frame.
  GameObject& taken = item.get();
  taken.need<platform::Rigidbody>().kinematic = false;
  tween::scale(taken, {0, 0, 0}, 0.5f).delay(0.3f);
  taken.remove(taken.need<Drag>());
  // Without its collider the item cannot enter the trigger again and be counted twice.
  taken.remove(taken.need<platform::BoxCollider>());
  // The shrink ends 0.3 + 0.5 = 0.8 s from here, before the removal at 1.0 s.
  scene().remove_after(taken, 1.0);
  // Tested for equality, so a fourth entry stops here and does not repeat the closing.
  if (A != kItems) co_return;

  scene().remove(scene().find("tool1"));
  engine().log().info("WorkDone");
  co_await platform::wait(0.8);
  tween::scale(scene().find("Black"), {0, 0, 0}, 0.5f).ease(tween::Ease::InOutBack);
  co_await platform::wait(0.4);
  platform::Scene& s = scene();
  s.remove(s.find("light2"));
  s.find("Coneyor").need<platform::Animator>().set_enabled(true);
  s.find("Begnew").need<platform::Animator>().set_enabled(true);
  morvek::particles_3(engine());
  morvek::fantastic(engine());
  tween::move_x(s.find("next"), kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack);
  platform::hint::arm_tap(s.find("next"));
  EndCard::make(engine(), kEndCardAt);
}

}  // namespace security
