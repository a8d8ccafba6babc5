// The colour-mix item (the mix of its colour list and the colour of each layer) and the eyes item
// (set up from its record, following the item and the cursor, stopping while paused).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/kinds/hom_item_colormix.h"
#include "hom/items/kinds/hom_item_eyes.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"

namespace {

using hom::HOMItemColorMix;
using hom::HOMItemEyes;

uint32_t Argb(int alpha, int red, int green, int blue) {
  return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
         static_cast<uint32_t>(blue);
}

// The room "Hall" of the widget fixture's screen, its items made active.
class ColorMixEyesTest : public WidgetTest {
 protected:
  ColorMixEyesTest() { room_.SetName("Hall"); }
  ~ColorMixEyesTest() override { HOMItemEyes::UseEyesTable(nullptr); }

  template <typename Kind>
  Kind* Place(const std::string& name, const std::string& params) {
    auto item = std::make_unique<Kind>(&room_);
    item->Init(name, "", 100, 100, 200, 100, 5, params);
    item->SetActive(true);
    Kind* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }

  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
};

TEST_F(ColorMixEyesTest, TheMixTintsTheBackgroundAndSetsTheOverlaysOpacities) {
  HOMItemColorMix* item = Place<HOMItemColorMix>("potion", "flask[mix]");
  ASSERT_EQ(item->GetLayerCount(), 4);
  EXPECT_EQ(item->GetImage(), "flask");
  EXPECT_EQ(item->GetEffectObject(), &item->GetMixer());
  // An empty list: white, the overlays opaque.
  EXPECT_EQ(item->GetLayerColour(HOMItemColorMix::kBackground), Argb(255, 255, 255, 255));
  EXPECT_EQ(item->GetLayerColour(HOMItemColorMix::kRed), Argb(255, 255, 255, 255));
  // Red and blue: purple, red and blue at half opacity, green invisible.
  hom::ColorMixer& mixer = item->GetMixer();
  mixer.colours = {{Vec4(1, 0, 0, 1), 7}, {Vec4(0, 0, 1, 1), 9}};
  mixer.dirty = true;
  const Vec4 mixed = mixer.GetColor();
  EXPECT_FLOAT_EQ(mixed.x, 0.5f);
  EXPECT_FLOAT_EQ(mixed.y, 0.0f);
  EXPECT_FLOAT_EQ(mixed.z, 0.5f);
  EXPECT_FLOAT_EQ(mixed.w, 1.0f);
  EXPECT_EQ(item->GetLayerColour(HOMItemColorMix::kBackground), Argb(255, 127, 0, 127));
  EXPECT_EQ(item->GetLayerColour(HOMItemColorMix::kRed) >> 24, 127u);
  EXPECT_EQ(item->GetLayerColour(HOMItemColorMix::kBlue) >> 24, 127u);
  EXPECT_EQ(item->GetLayerColour(HOMItemColorMix::kGreen) >> 24, 0u);
  // A list changed without the dirty flag keeps the cached mix; sums beyond 1 are clamped.
  mixer.colours = {{Vec4(2, 2, 2, 2), 0}};
  EXPECT_FLOAT_EQ(mixer.GetColor().x, 0.5f);
  mixer.dirty = true;
  EXPECT_FLOAT_EQ(mixer.GetColor().x, 1.0f);
}

TEST_F(ColorMixEyesTest, ABareNameDrawsOneLayerAndMissingPicturesLeaveTheirLayersEmpty) {
  HOMItemColorMix* single = Place<HOMItemColorMix>("potion", "flask");
  EXPECT_EQ(single->GetLayerCount(), 1);
  EXPECT_FALSE(single->GetLayer(HOMItemColorMix::kBackground).HasImage());
  // The item's own colour tints the one layer; its alpha fades it.
  single->SetColor(Vec4(1.0f, 0.5f, 1.0f, 1.0f));
  single->SetAlpha(0.5f);
  EXPECT_EQ(single->GetLayerColour(HOMItemColorMix::kBackground), Argb(127, 255, 127, 255));
  single->Draw(single->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  EXPECT_TRUE(DrawnTextures().empty());
  EXPECT_EQ(single->GetTypeName(), "colormix");
}

TEST_F(ColorMixEyesTest, EyesComeFromTheirRecordFollowTheItemAndTheCursorAndStopWhilePaused) {
  graphics_.AddImage("eyes/back.png", 100, 40);
  graphics_.AddImage("eyes/pupil.png", 20, 20);
  const std::unique_ptr<hom::EyesData> eyes = WriteAndReadTable<hom::EyesData>(dir_, R"({
    { Name = "owl", Behavior = "follow_cursor", Duration = 0.1, Background = "eyes/back.png",
      Pupil = "eyes/pupil.png",
      Offsets = { { Offset = { -0.02, 0 } }, { Offset = { 0.02, 0 } } } },
  })");
  HOMItemEyes::UseEyesTable(eyes.get());
  HOMItemEyes* owl = Place<HOMItemEyes>("bird", "owl");
  ASSERT_NE(owl->GetRecord(), nullptr);
  EXPECT_EQ(owl->GetEyes().GetEyeOffsets().size(), 2u);
  EXPECT_NE(owl->GetEyes().GetBehavior(), nullptr);
  EXPECT_EQ(owl->GetEffectObject(), &owl->GetEyes());
  // They move with the item.
  owl->SetPosition(Vec2(0.3f, 0.3f), hom::Placement::kAbsolute);
  owl->Update(0.0f);
  const Vec2 centre = owl->GetCenter(hom::Placement::kAbsolute);
  EXPECT_NEAR(owl->GetEyes().GetCentre().x, owl->GetPosition(hom::Placement::kAbsolute).x + owl->GetSize().x * 0.5f,
              1e-5f);
  // The pupils turn to the cursor below.
  MovePointer(Vec2(centre.x, 0.95f));
  for (int frame = 0; frame < 20; ++frame) owl->Update(0.05f);
  EXPECT_GT(owl->GetEyes().GetCurrentOffset().y, 0.0f);
  // Paused, they stay where they are though the cursor goes up.
  owl->SetPaused(true);
  const Vec2 held = owl->GetEyes().GetCurrentOffset();
  MovePointer(Vec2(centre.x, 0.05f));
  for (int frame = 0; frame < 20; ++frame) owl->Update(0.05f);
  EXPECT_EQ(owl->GetEyes().GetCurrentOffset().y, held.y);
  owl->SetPaused(false);
  for (int frame = 0; frame < 20; ++frame) owl->Update(0.05f);
  EXPECT_LT(owl->GetEyes().GetCurrentOffset().y, 0.0f);
  // Two eyes, each drawn as back and pupil.
  owl->Draw(owl->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  EXPECT_EQ(DrawnTextures().size(), 4u);
}

TEST_F(ColorMixEyesTest, AnUnknownEyesRecordIsReportedAndShowsNothing) {
  const std::unique_ptr<hom::EyesData> eyes = WriteAndReadTable<hom::EyesData>(dir_, "{ }");
  HOMItemEyes::UseEyesTable(eyes.get());
  HOMItemEyes* item = Place<HOMItemEyes>("bird", "ghost");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Eyes data ghost does not exist!!"));
  EXPECT_EQ(item->GetRecord(), nullptr);
  EXPECT_FALSE(item->HitTest(item->GetCenter(hom::Placement::kAbsolute)));
  item->Draw(item->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  EXPECT_TRUE(DrawnTextures().empty());
}

TEST_F(ColorMixEyesTest, TheKindsAreRegisteredByName) {
  hom::HOMItemFactory factory;
  hom::RegisterColorMixItemKind(factory);
  hom::RegisterEyesItemKind(factory);
  EXPECT_TRUE(factory.HasKind("COLORMIX"));
  EXPECT_TRUE(factory.HasKind("eyes"));
}

// Neither kind's own shape covers the test point (no pictures, no eyes record); inside a
// running mini-game of their room they take it anywhere on their rectangle, and only there.
TEST_F(ColorMixEyesTest, InsideARunningMinigameOfTheirRoomBothKindsTakeClicksOnTheirRectangle) {
  HOMItemColorMix* flask = Place<HOMItemColorMix>("potion", "flask");
  HOMItemEyes* owl = Place<HOMItemEyes>("bird", "nobody");
  const Vec2 inside = flask->GetCenter(hom::Placement::kAbsolute);
  const Vec2 outside = flask->GetPosition(hom::Placement::kAbsolute) + flask->GetSize() * 1.5f;
  for (hom::HOMItem* item : {static_cast<hom::HOMItem*>(flask), static_cast<hom::HOMItem*>(owl)}) {
    SCOPED_TRACE(item->GetTypeName());
    EXPECT_FALSE(item->IsInActiveMinigame()) << "no mini-game runs";
    ASSERT_FALSE(item->HitTest(inside));
    MinigameTrace trace;
    hom::HOMRoom elsewhere;
    {
      FakeMinigame other("other", &trace, &elsewhere);
      EXPECT_FALSE(item->IsInActiveMinigame()) << "a mini-game of another room";
      EXPECT_FALSE(item->HitTest(inside));
    }
    {
      FakeMinigame game("game", &trace, &room_);
      EXPECT_TRUE(item->IsInActiveMinigame());
      EXPECT_TRUE(item->HitTest(inside));
      EXPECT_FALSE(item->HitTest(outside));
      item->SetVisible(false);
      EXPECT_FALSE(item->HitTest(inside)) << "the base test still decides first";
      item->SetVisible(true);
    }
    EXPECT_FALSE(item->HitTest(inside)) << "the mini-game has gone";
  }
}

}  // namespace
