// The critter table and the critter item: biped and picture critters and their sizes, the move
// between two points with and without turning, the records that leave a plain item, and the whole
// item hit while a mini-game runs in its room.
#include "hom/items/kinds/hom_item_critter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/data/critter_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_items.h"
#include "tests/support/widget_fixture.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/run_state.h"

namespace {

using hom::HOMItemCritter;
using hom::Placement;

// The last record has IsBiped but no Name, so nothing could look it up; the table test expects a
// count of 3 from these four records. The other keys differ on purpose: the moth has neither
// MoveIdle nor AlignPath, the drifter has MoveIdle, and the beetle has AlignPath.
constexpr const char* kCritterRecords = R"({
  { Name = "beetle", IsBiped = true, IdleAnim = "crawl", MoveAnim = "run", MoveTime = 2, Movement = "path",
    StartPoint = 3, OnClick = "BUZZ", AlignPath = true },
  { Name = "bugs/moth.png", MoveTime = 1 },
  { Name = "drifter.png", MoveTime = 1, MoveIdle = true },
  { IsBiped = true },
})";

// The room "Hall" on the widget fixture's 1000 × 500 screen, with the critter table, the biped
// animation "crawl" (one 40 × 20 part) and the pictures.
class CritterItemTest : public WidgetTest {
 protected:
  // The pictures and the "crawl" animation are in place before any critter is made, because Init
  // takes its size from them. UseCritterTable gets a raw pointer, so table_ keeps the ownership
  // and must live as long as the table is in use.
  CritterItemTest() {
    vfx::ResetVfxState();
    room_.SetName("Hall");
    graphics_.AddImage("leg.png", 40, 20);
    graphics_.AddImage("bugs/moth.png", 50, 25);
    graphics_.AddImage("drifter.png", 20, 20);
    AddBipedAnimation("crawl", {{"body", "leg.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
    table_ = WriteAndReadTable<hom::CritterData>(dir_, kCritterRecords);
    HOMItemCritter::UseCritterTable(table_.get());
  }
  // The shared table pointer is cleared here because table_ is destroyed just after this body, and
  // a later test would otherwise find a pointer to a dead table.
  ~CritterItemTest() override {
    HOMItemCritter::UseCritterTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    vfx::ResetVfxState();
  }

  // Makes a critter through the same Init a room would use, with the record name as the params.
  // Its 10 × 10 pixels are (0.01, 0.02) of the 1000 × 500 screen, a size the tests can tell from
  // one taken from a biped or a picture. The room owns the item, so the returned pointer lasts as
  // long as the item stays in room_.
  HOMItemCritter* Place(const std::string& record) {
    auto item = std::make_unique<HOMItemCritter>(&room_);
    item->Init("bug", "", 100, 100, 10, 10, 5, record);
    item->SetActive(true);
    HOMItemCritter* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }

  std::unique_ptr<hom::CritterData> table_;
  hom::HOMRoom room_;
};

TEST_F(CritterItemTest, TheTableKeepsEveryKeyOfANamedEntry) {
  EXPECT_EQ(table_->Count(), 3);
  // The record is written "beetle": the lookup ignores case.
  const hom::CritterInfo* beetle = table_->Find("BEETLE");
  ASSERT_NE(beetle, nullptr);
  EXPECT_TRUE(beetle->IsBiped);
  EXPECT_EQ(beetle->IdleAnim, "crawl");
  EXPECT_EQ(beetle->MoveAnim, "run");
  EXPECT_EQ(beetle->MoveTime, 2.0f);
  EXPECT_EQ(beetle->Movement, "path");
  EXPECT_EQ(beetle->StartPoint, 3);
  EXPECT_EQ(beetle->OnClick, "BUZZ");
  EXPECT_TRUE(beetle->AlignPath);
  EXPECT_FALSE(beetle->MoveIdle);
  const hom::CritterInfo* moth = table_->Find("bugs/moth.png");
  ASSERT_NE(moth, nullptr);
  // A record without StartPoint reads as -1, not 0.
  EXPECT_EQ(moth->StartPoint, -1);
  EXPECT_FALSE(moth->IsBiped);
}

TEST_F(CritterItemTest, ABipedTakesItsBoundsAndAPictureItsNativeSize) {
  HOMItemCritter* beetle = Place("beetle");
  ASSERT_NE(beetle->GetBiped(), nullptr);
  EXPECT_EQ(beetle->GetBiped()->GetAnimationName(), "crawl");
  Vec2 min, max;
  ASSERT_TRUE(beetle->GetBiped()->GetBoundingBox(&min, &max));
  // The 10 × 10 given to Init is replaced by the extent of the biped's bounding box.
  EXPECT_EQ(beetle->GetSize(), max - min);
  EXPECT_GT(beetle->GetSize().x, 0.0f);

  HOMItemCritter* moth = Place("bugs/moth.png");
  EXPECT_EQ(moth->GetBiped(), nullptr);
  EXPECT_TRUE(moth->GetSprite().HasImage());
  // The picture is 50 × 25 pixels on a 1000 × 500 screen: 50 / 1000 and 25 / 500 both give 0.05.
  EXPECT_EQ(moth->GetSize(), Vec2(0.05f, 0.05f));
  // Forgets earlier draws, so the count below belongs to this one Draw.
  graphics_.Clear();
  moth->Draw(moth->GetPosition(Placement::kAbsolute), Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "bugs/moth.png");
}

TEST_F(CritterItemTest, StartMoveAnswersWhetherItWasMovingAndTheMoveRunsOverMoveTime) {
  HOMItemCritter* beetle = Place("beetle");
  // The first call sets the moving flag and returns its earlier state; repeated calls leave the
  // critter moving and return true.
  EXPECT_FALSE(beetle->StartMove());
  EXPECT_TRUE(beetle->StartMove());
  EXPECT_TRUE(beetle->StartMove());
  beetle->SetMove(Vec2(0.2f, 0.4f), Vec2(0.6f, 0.4f));
  // A quarter second of two: an eighth of the way, turned 45 degrees from 180 toward the path's
  // 270 at 180 degrees per second.
  for (int frame = 0; frame < 5; ++frame) beetle->Update(0.05f);
  // MoveTime is 2, so 0.25 s gives 0.2 + 0.4 × 0.125 = 0.25.
  EXPECT_NEAR(beetle->GetPosition(Placement::kAbsolute).x, 0.25f, 1e-5f);
  EXPECT_NEAR(beetle->GetRotation(), 225.0f, 1e-3f);
  // A second quarter second brings the move to a quarter of the way, 0.2 + 0.4 × 0.25 = 0.3, and
  // adds the last 45 degrees of the turn.
  for (int frame = 0; frame < 5; ++frame) beetle->Update(0.05f);
  EXPECT_NEAR(beetle->GetPosition(Placement::kAbsolute).x, 0.3f, 1e-5f);
  EXPECT_NEAR(beetle->GetRotation(), 270.0f, 1e-3f);
  // Three more seconds run well past the 2 s of the move: the critter must stop at the end point
  // and keep its heading, neither overshooting nor starting again.
  for (int frame = 0; frame < 30; ++frame) beetle->Update(0.1f);
  EXPECT_NEAR(beetle->GetPosition(Placement::kAbsolute).x, 0.6f, 1e-5f);
  EXPECT_NEAR(beetle->GetRotation(), 270.0f, 1e-3f);

  // Without the moving flag nothing moves, unless the record moves while idle; no turning
  // without "AlignPath".
  HOMItemCritter* moth = Place("bugs/moth.png");
  // A path alone does not start the moth: StartMove was not called and its record has no MoveIdle.
  moth->SetMove(Vec2(0.2f, 0.2f), Vec2(0.2f, 0.6f));
  const Vec2 still = moth->GetPosition(Placement::kAbsolute);
  moth->Update(0.5f);
  EXPECT_EQ(moth->GetPosition(Placement::kAbsolute), still);
  HOMItemCritter* drifter = Place("drifter.png");
  drifter->SetMove(Vec2(0.2f, 0.2f), Vec2(0.2f, 0.6f));
  drifter->Update(0.5f);
  // Half of the 1 s move, without StartMove: 0.2 + 0.4 × 0.5 = 0.4.
  EXPECT_NEAR(drifter->GetPosition(Placement::kAbsolute).y, 0.4f, 1e-5f);
  EXPECT_EQ(drifter->GetRotation(), 0.0f);
}

TEST_F(CritterItemTest, AnUnknownRecordOrLightLoadingLeavesAPlainItem) {
  HOMItemCritter* unknown = Place("ghost");
  HOMItemCritter* unnamed = Place("");
  hom::HOMItemCritter* light = nullptr;
  {
    // Light loading is on only while this scope lives. The checks below run after it ends, so they
    // show that the choice made in Init lasts.
    hom::LightLoading::Scope scope;
    light = Place("beetle");
  }
  for (HOMItemCritter* item : {unknown, unnamed, light}) {
    EXPECT_EQ(item->GetRecord(), nullptr);
    EXPECT_EQ(item->GetBiped(), nullptr);
    EXPECT_FALSE(item->StartMove());
    // The pixel size from Init stays, 10 / 1000 by 10 / 500, since there is no biped or picture to
    // replace it.
    EXPECT_EQ(item->GetSize(), Vec2(0.01f, 0.02f));
    item->Update(0.5f);
    item->Draw(item->GetPosition(Placement::kAbsolute), Vec2(), 1.0f);
    // Even its own centre is no hit, so a plain critter does not take clicks meant for what lies
    // below it.
    EXPECT_FALSE(item->HitTest(item->GetCenter(Placement::kAbsolute)));
  }
  EXPECT_TRUE(graphics_.Draws().empty());
  // A mini-game running in the critter's room takes the whole item, record or not; one running
  // elsewhere does not.
  hom::HOMRoom elsewhere;
  MinigameTrace trace;
  {
    // The fakes count as running while they are in scope. The first belongs to another room and
    // must change nothing; the second shares the critter's room and turns the same point into a
    // hit.
    FakeMinigame other("other", &trace, &elsewhere);
    EXPECT_FALSE(unknown->HitTest(unknown->GetCenter(Placement::kAbsolute)));
    FakeMinigame game("game", &trace, &room_);
    EXPECT_TRUE(unknown->HitTest(unknown->GetCenter(Placement::kAbsolute)));
    // Being inactive outweighs the running mini-game.
    unknown->SetActive(false);
    EXPECT_FALSE(unknown->HitTest(unknown->GetCenter(Placement::kAbsolute)));
  }
  hom::HOMItemFactory factory;
  hom::RegisterCritterItemKind(factory);
  EXPECT_TRUE(factory.HasKind("Critter"));
}

}  // namespace
