// The game's ink-blot room transition on the real renderer: half way through its fade, the old
// scene's picture and the live room drawn under it mix.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/transition.h"
#include "game/mf2_data.h"
#include "game/mf2_room_transitions.h"
#include "graphics/dx9/dx9_image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/data/transition_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_room_transition.h"
#include "tests/graphics/dx9_fixture.h"

namespace {

constexpr uint32_t kOldSceneBlue = 0xFF0000FFu;
constexpr uint32_t kNewRoomRed = 0xFFFF0000u;

// The whole screen in one colour, untextured.
void Paint(uint32_t colour) {
  Graphics* graphics = Graphics::Instance();
  graphics->SetTexture(0, nullptr);
  ScreenVertex quad[6];
  MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), colour, quad);
  graphics->DrawVertices(quad, 6, kPrimitiveTriangles);
}

// The room entered: all red.
class RedRoom : public hom::HOMRoom {
 public:
  void Render(const Vec2&, float) override { Paint(kNewRoomRed); }
};

// The game state whose whole scene, as the transition pictures it, is the old room: all blue.
class BlueSceneState : public HOMGameState {
 public:
  BlueSceneState() : HOMGameState(nullptr, "", "", "") {}
  ~BlueSceneState() override { SetRoom(nullptr); }
  void RenderContent(bool, bool) override { Paint(kOldSceneBlue); }
  bool LoadRoom(const std::string&) override { return false; }
  void OnFreeFrame(float, int) override {}
  using HOMGameState::SetRoom;
};

class MF2InkblotPixelsTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped()) return;
    UpdateScreenGlobals(kFixtureSize, kFixtureSize);
    graphics_->SetImageCachePool(std::make_unique<DX9CachePool>(-1.0f, 0, true, false));
    ResetGameData();
    hom::HOMRoomTransitionFactory::Instance().Register(MF2RoomTransitionInkblot::kKind, &MF2RoomTransitionInkblot::Make,
                                                       hom::HOMRoomTransitionFactory::Replace::kYes);
    state_.SetRoom(&room_);
  }
  void TearDown() override {
    hom::HOMRoomTransitionFactory::Instance().Clear();
    ResetGameData();
    if (graphics_) graphics_->SetImageCachePool(nullptr);
    Dx9Fixture::TearDown();
  }

  RedRoom room_;
  BlueSceneState state_;
};

TEST_F(MF2InkblotPixelsTest, HalfWayThroughTheFadeTheOldPictureAndTheNewRoomMix) {
  // A blot whose item the room lacks lands nowhere: the picture alone covers the room.
  folder_.Write(MF2InkblotTransitionData::kFile,
                "InkblotTransition = { { Name = 'mix', Duration = 2, Inkblots = { { Item = 'nowhere' } } } }");
  hom::TransitionInfo record;
  record.CustomTransitionName = MF2RoomTransitionInkblot::kKind;
  record.IntermediateSprite = "mix";
  std::unique_ptr<gameflow::GameTransition> from, to;
  ASSERT_TRUE(hom::HOMRoomTransitionFactory::Instance().Create(record, "hall", "attic", &state_, &from, &to));
  BeginFrame(0xFF000000u);
  from->Update(0.01f);
  from.reset();  // the incoming half pictures the old scene
  for (int i = 0; i < 4; ++i) to->Update(0.25f);
  graphics_->EndScene();
  auto& ink = dynamic_cast<MF2RoomTransitionInkblot&>(*to);
  ASSERT_TRUE(ink.GetSplash()->IsReady());
  ASSERT_NEAR(ink.GetSnapshotAlpha(), 0.5f, 1e-5f);
  ASSERT_TRUE(to->DrawsSceneUnder());

  // The game state draws the live room under the transition.
  BeginFrame(0xFF000000u);
  room_.Render(Vec2(0.0f, 0.0f), 1.0f);
  to->Render();
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();
  for (const auto& [x, y] : {std::pair{10, 12}, std::pair{50, 40}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    const uint32_t pixel = At(frame, x, y);
    const int red = static_cast<int>(pixel >> 16 & 0xFFu);
    const int green = static_cast<int>(pixel >> 8 & 0xFFu);
    const int blue = static_cast<int>(pixel & 0xFFu);
    EXPECT_NEAR(red, 128, 8);
    EXPECT_NEAR(blue, 128, 8);
    EXPECT_EQ(green, 0);
  }
}

}  // namespace
