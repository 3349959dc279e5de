// SCRATCH: not committed.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include "game/autoplay/Autoplay.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "support/GameApp.hpp"
#include "shell/autoplay/PlayContext.hpp"
#include "shell/flow/Stations.hpp"

// Plays one station by autoplay and films it onto sheets of sixteen pictures, four by four. A hook
// run after each frame draws the scene once game time reaches the next due moment, so it is set
// before play starts. Without FILM_SCENE the test is skipped.
TEST(ScratchFilm, Film) {
  const char* which = std::getenv("FILM_SCENE");
  if (!which) GTEST_SKIP();
  int scene = std::atoi(which);
  double t0 = std::getenv("FILM_FROM") ? std::atof(std::getenv("FILM_FROM")) : 0;
  double dt = std::getenv("FILM_EVERY") ? std::atof(std::getenv("FILM_EVERY")) : 0.5;
  int W = std::getenv("FILM_W") ? std::atoi(std::getenv("FILM_W")) : 300, H = std::getenv("FILM_H") ? std::atoi(std::getenv("FILM_H")) : 200;
  test_support::GameApp g(scene);
  platform::OffscreenTarget target(W, H, g.engine().log());
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W * 4, H * 4, 32, SDL_PIXELFORMAT_RGB888);
  int n = 0, sheets = 0;
  double next = t0;
  g.d().set_after_frame([&] {
    double t = g.engine().clock().time();
    if (t < next) return;
    // Steps from the due time, not from t, so a late frame does not shift later pictures.
    next += dt;
    target.draw(platform::build_draw_list(g.engine()));
    // At the default size n = 6 lands at x = 600, y = 200.
    SDL_Rect dst{(n % 4) * W, ((n / 4) % 4) * H, W, H};
    SDL_BlitSurface(target.surface(), nullptr, sheet, &dst);
    ++n;
    if (n % 16 == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "/tmp/film/sheet%02d_from%05.1f.png", sheets++, t - 15 * dt);
      IMG_SavePNG(sheet, name);
      // Blanked so a partly filled last sheet keeps no pictures from the previous one.
      SDL_FillRect(sheet, nullptr, 0);
    }
  });
  PlayContext play{g.d()};
  if (scene == 3) play_security_station(play);
  else play_token_station(play);
  IMG_SavePNG(sheet, "/tmp/film/sheet_last.png");
}
