#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/transition.h"
#include "graphics/screen.h"
#include "hom/data/transition_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_room_transition.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

// A room writing "room <name> <x> <y> <zoom>" into the calls whenever it is drawn, and counting
// the draws made without its capture flag (a zoom lens would draw itself into those).
class DrawnRoom : public hom::HOMRoom {
 public:
  explicit DrawnRoom(std::vector<std::string>* calls) : calls_(calls) {}
  void Render(const Vec2& offset, float scale) override {
    char text[96];
    std::snprintf(text, sizeof(text), "room %s %.2f %.2f %.2f", GetName().c_str(), offset.x, offset.y, scale);
    calls_->push_back(text);
    if (!IsCapturing()) ++drawsOutsideCapture;
  }

  int drawsOutsideCapture = 0;

 private:
  std::vector<std::string>* calls_;
};

// A game state over a drawn room (its room is the test's, never released here) writing
// "content" when its whole scene is drawn.
class SceneState : public HOMGameState {
 public:
  explicit SceneState(std::vector<std::string>* calls) : HOMGameState(nullptr, "", "", ""), calls_(calls) {}
  ~SceneState() override { SetRoom(nullptr); }
  void RenderContent(bool, bool) override { calls_->push_back("content"); }
  bool LoadRoom(const std::string&) override { return false; }
  void OnFreeFrame(float, int) override {}
  using HOMGameState::SetRoom;

 private:
  std::vector<std::string>* calls_;
};

// Room transitions on a 1000 × 800 screen (snapshots 1024 × 1024) over the room "hall", with an
// image-cache pool that lends one recording cache (none when `pool_->lent` is null) and the
// pictures "ui/door.png" (300 × 400 pixels: 0.3 × 0.5 screens) and "ui/frame.png" (1000 × 800).
class RoomTransitionTest : public ::testing::Test {
 protected:
  RoomTransitionTest() : cache_(&calls_), room_(&calls_), state_(&calls_) {
    ui::ResetUIState();
    graphics_.AddImage("ui/door.png", 300, 400);
    graphics_.AddImage("ui/frame.png", 1000, 800);
    cache_.Create(1024, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
    room_.SetName("hall");
    state_.SetRoom(&room_);
  }
  ~RoomTransitionTest() override {
    graphics_.SetImageCachePool(nullptr);
    ui::ResetUIState();
  }

  struct Pair {
    std::unique_ptr<gameflow::GameTransition> from;
    std::unique_ptr<gameflow::GameTransition> to;
    hom::HOMRoomTransition* To() const { return dynamic_cast<hom::HOMRoomTransition*>(to.get()); }
  };

  // The pair the factory makes for the record, from "hall" to "attic".
  Pair Make(const hom::TransitionInfo& record) {
    Pair pair;
    EXPECT_TRUE(hom::HOMRoomTransitionFactory::Instance().Create(record, "hall", "attic", &state_, &pair.from,
                                                                 &pair.to));
    return pair;
  }
  static hom::TransitionInfo Record(const std::string& kind, const std::string& image = std::string()) {
    hom::TransitionInfo record;
    record.CustomTransitionName = kind;
    record.IntermediateSprite = image;
    return record;
  }
  // The outgoing half has gone; the incoming half took the old room. The calls start afresh.
  void FinishOutgoing(Pair* pair) {
    calls_.clear();
    pair->from.reset();
  }
  // The first phase at progress q exactly (the motion's own progress, not reversed).
  static void SetMotion(gameflow::GameTransition* half, float q) {
    half->Motion().remaining = half->Motion().duration * (1.0f - q);
  }
  // The top-left corner of a recorded quad in screen units.
  static Vec2 Corner(const RecordingGraphics::Draw& draw) {
    float x = draw.vertices[0].x, y = draw.vertices[0].y;
    for (const ScreenVertex& v : draw.vertices) {
      x = std::min(x, v.x);
      y = std::min(y, v.y);
    }
    return Vec2(x / static_cast<float>(g_screen.width), y / static_cast<float>(g_screen.height));
  }
  // The far texture corner of a recorded quad.
  static Vec2 FarUV(const RecordingGraphics::Draw& draw) {
    float u = 0.0f, v = 0.0f;
    for (const ScreenVertex& vertex : draw.vertices) {
      u = std::max(u, vertex.u);
      v = std::max(v, vertex.v);
    }
    return Vec2(u, v);
  }
  // The last image-cache request without its line: "<w>x<h>x<depth> <source> <function>".
  std::string LastAcquire() const { return pool_->lastAcquire.substr(0, pool_->lastAcquire.rfind(' ')); }
  static uint32_t Alpha(const RecordingGraphics::Draw& draw) { return draw.vertices[0].colour >> 24; }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls_.begin(), calls_.end(), call)); }

  std::vector<std::string> calls_;
  RecordingGraphics graphics_{1000, 800};
  RecordingImageCache cache_;
  FakeImageCachePool* pool_ = nullptr;
  DrawnRoom room_;
  SceneState state_;
};
