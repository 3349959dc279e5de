// The software backend draws big lists in bands of rows on several threads: the bytes
// must not depend on the thread count, and what SDL draws in between (texts, glints)
// must keep its place in the list.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/sdl/OffscreenTarget.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

DrawItem picture(const char* id, Vec2 at, Vec2 size, float rotation = 0, Color color = {1, 1, 1, 1}) {
  DrawItem item;
  item.picture = Picture{id};
  item.center = at;
  item.size = size;
  item.rotation = rotation;
  item.color = color;
  return item;
}

DrawItem text(const char* words, Vec2 at, float line) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = words;
  item.font_size = line;
  item.center = at;
  item.size = {5, 1.5f};
  item.color = {0.1f, 0.05f, 0.2f, 1};
  return item;
}

// A background, sprites of every kind crossing many bands, a text and a glint between them.
DrawList busy_list() {
  DrawList list;
  list.world.push_back(picture("art/loading_bg", {0, 0}, {12, 8}));
  const char* ids[] = {"art/dot", "emoji/2b50", "art/token_1", "art/bag_0"};
  for (int i = 0; i < 40; ++i) {
    Vec2 at{-5.5f + static_cast<float>(i % 8) * 1.5f, -3.2f + static_cast<float>(i / 8) * 1.6f};
    float side = 0.6f + static_cast<float>(i % 5) * 0.5f;
    Color tint = i % 3 == 0 ? Color{1, 0.8f, 0.5f, 0.6f} : Color{1, 1, 1, 1};
    DrawItem item = picture(ids[i % 4], at, {side, side}, i % 2 ? static_cast<float>(i * 37 % 360) : 0, tint);
    item.flip_x = i % 7 == 0;
    list.world.push_back(item);
    if (i == 20) list.world.push_back(text("Hello!", {0, 0}, 1));
  }
  DrawItem glint;
  glint.kind = DrawItem::Kind::Fill;
  glint.center = {1, 1};
  glint.size = {0.5f, 6};
  glint.rotation = 20;
  glint.color = {1, 1, 1, 0.5f};
  list.world.push_back(glint);
  list.world.push_back(picture("art/dot", {1, 1}, {2.5f, 2.5f}, 15));
  return list;
}

std::vector<uint32_t> pixels(const OffscreenTarget& t) {
  std::vector<uint32_t> out;
  const SDL_Surface* s = t.surface();
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

TEST(SoftwareBands, SameBytesWhateverTheThreadCount) {
  test_support::TestEngine t;
  const DrawList list = busy_list();
  std::vector<std::unique_ptr<OffscreenTarget>> targets;
  for (int threads : {1, 2, 5, 8}) {
    targets.push_back(std::make_unique<OffscreenTarget>(1200, 800, t.engine.log()));
    targets.back()->backend().set_threads(threads);
  }
  // The first frame draws passing sizes from the nearest rasters (scaled), later ones
  // each picture's own raster (upright ones 1:1).
  for (int frame = 1; frame <= 14; ++frame) {
    for (auto& target : targets) target->draw(list);
    if (frame != 1 && frame != 14) continue;
    const std::vector<uint32_t> one = pixels(*targets[0]);
    for (size_t i = 1; i < targets.size(); ++i)
      EXPECT_TRUE(pixels(*targets[i]) == one) << targets[i]->backend().threads() << " threads, frame " << frame;
  }
  EXPECT_EQ(targets[0]->backend().banded_runs(), 0u);
  for (size_t i = 1; i < targets.size(); ++i) EXPECT_GT(targets[i]->backend().banded_runs(), 0u);
}

TEST(SoftwareBands, WhatSdlDrawsKeepsItsPlaceInTheList) {
  test_support::TestEngine t;
  // A picture, a text over it, a second picture over part of the text.
  DrawList with_text, without;
  for (DrawList* list : {&with_text, &without}) {
    list->world.push_back(picture("art/loading_bg", {-2, 0}, {6, 4}));
    if (list == &with_text) list->world.push_back(text("Hello Hello", {-2, 0}, 1.2f));
    list->world.push_back(picture("art/loading_bg", {-0.5f, 0}, {2, 3}));
  }
  OffscreenTarget a(1200, 800, t.engine.log()), b(1200, 800, t.engine.log());
  a.backend().set_threads(8);
  b.backend().set_threads(8);
  a.draw(with_text);
  b.draw(without);
  // World x -1.5 .. 0.5, y -1.5 .. 1.5 is the second picture: the text is under it.
  bool covered_same = true, shown = false;
  for (int y = 260; y < 540; y += 3) {
    for (int x = 460; x < 640; x += 3) covered_same &= a.pixel(x, y) == b.pixel(x, y);
    for (int x = 250; x < 440; x += 3) shown |= !(a.pixel(x, y) == b.pixel(x, y));
  }
  EXPECT_TRUE(covered_same) << "the text shows through the picture drawn after it";
  EXPECT_TRUE(shown) << "the text is hidden by the picture drawn before it";
  EXPECT_GT(a.backend().banded_runs(), 0u);
}

}  // namespace
