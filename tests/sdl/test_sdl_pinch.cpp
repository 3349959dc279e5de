// Two fingers on a touch screen, as SDL reports them, zoom the map's camera.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/sdl/SdlInput.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "support/GameApp.hpp"
#include "support/SdlEvents.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using test_support::finger;

TEST(SdlPinch, TwoFingersPinchingTheMapMagnifyItAndSpreadingShrinksIt) {
  test_support::GameApp t(test_support::scene_index(scenes::kMap));
  // SDL gives finger positions as fractions of the window, so this width fixes the pixel distances
  // below: a step of 0.005 across is 0.005 * 1200 = 6 px.
  t.engine().system<platform::RenderSystem>().set_screen(1200, 800);
  platform::SdlInput sdl(t.engine());
  platform::Camera& camera = *platform::Camera::main(t.engine());
  t.d().frames(1);
  ASSERT_EQ(camera.zoom(), 1.0f);

  sdl.handle(finger(SDL_FINGERDOWN, 41, 0.3f, 0.8f));
  sdl.handle(finger(SDL_FINGERDOWN, 42, 0.7f, 0.8f));
  t.d().frames(1);
  // 6 px each, towards each other: 12 px of relative movement.
  sdl.handle(finger(SDL_FINGERMOTION, 41, 0.305f, 0.8f));
  sdl.handle(finger(SDL_FINGERMOTION, 42, 0.695f, 0.8f));
  t.d().frames(1);
  // 12 px closer adds 1.2 to the starting 1.0, or 0.1 per pixel; moving the fingers back out the
  // same 12 px must take exactly that off again.
  EXPECT_NEAR(camera.zoom(), 2.2f, 1e-3f);
  sdl.handle(finger(SDL_FINGERMOTION, 41, 0.3f, 0.8f));
  sdl.handle(finger(SDL_FINGERMOTION, 42, 0.7f, 0.8f));
  t.d().frames(1);
  EXPECT_NEAR(camera.zoom(), 1.0f, 1e-3f);
  // The third finger stops the zoom.
  sdl.handle(finger(SDL_FINGERDOWN, 43, 0.5f, 0.5f));
  // This moves 60 px inwards, the direction that raised the zoom before, so a lower limit on the
  // zoom could not explain an unchanged 1.0.
  sdl.handle(finger(SDL_FINGERMOTION, 41, 0.35f, 0.8f));
  t.d().frames(1);
  EXPECT_NEAR(camera.zoom(), 1.0f, 1e-3f);
  for (SDL_FingerID id : {41, 42, 43}) sdl.handle(finger(SDL_FINGERUP, id, 0.5f, 0.5f));
  t.d().frames(1);
  // The fingers were all lifted at the screen's centre, and a release there that led to another
  // scene would show here.
  EXPECT_EQ(t.scene(), 2);
}
