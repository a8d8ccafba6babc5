// The link-line item: links by id from one counter of the run, each drawn segment by segment in
// its colour times the item's, with the alternate line for alt links once it has an image.
#include "minigames/common/hom_item_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/rooms/hom_room.h"
#include "minigames/run_state.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "vfx/effects/simple_text_sfx.h"

namespace {

using Lines = std::vector<std::string>;

// A line that writes each draw as "<name> (x0, y0)-(x1, y1) AARRGGBB" and takes any texture.
class RecordingLine : public vfx::VFXTexturedLine {
 public:
  RecordingLine(std::string name, Lines* draws) : name_(std::move(name)), draws_(draws) {}
  // Accepts any file, so SetImage and SetAltImage succeed without image data. A width of zero or
  // less becomes 0.015: an item whose width still reads -1 before its first image reads 0.015
  // after it.
  bool SetTexture(const std::string& file, int, float width) override {
    texture = file;
    SetWidth(width > 0.0f ? width : 0.015f);
    return true;
  }
  // Only stores the ends. Render records whatever was stored last, so a segment needs its own
  // SetEnds call just before its Render.
  void SetEnds(const Vec2& from, const Vec2& to) override {
    from_ = from;
    to_ = to;
  }
  // Sums the time passed in, so a test can see that the item's Update reached this line and how
  // often.
  void Update(float dt) override { updated += dt; }
  // Ignores both arguments and records the stored ends as given. Coordinates are printed with one
  // decimal, so points in these tests must differ by at least 0.1 to be told apart.
  void Render(const Vec2&, float) override {
    draws_->push_back(
        name_ + FormatString(" (%.1f, %.1f)-(%.1f, %.1f) %08X", from_.x, from_.y, to_.x, to_.y, GetColour()));
  }

  std::string texture;
  float updated = 0.0f;

 private:
  std::string name_;
  // Borrowed from the fixture, so an item holding this line must not draw after the fixture is
  // gone.
  Lines* draws_;
  Vec2 from_;
  Vec2 to_;
};

class ItemLinksTest : public ::testing::Test {
 protected:
  // The id counter lives in the run state, which outlasts a test. Resetting on both sides lets
  // tests expect the first id to be 1 and leaves nothing behind for other tests.
  ItemLinksTest() { minigames::ResetMinigamesState(); }
  ~ItemLinksTest() override { minigames::ResetMinigamesState(); }

  // A links item whose lines record into draws_: its main line "main", its alternate line "alt".
  std::unique_ptr<hom::HOMItemLinks> MakeRecorded() {
    // Names go by order of creation: the first line made is "main" and later ones are "alt". The
    // count is shared through a pointer because it must outlive this function and stay common to
    // copies of the callable.
    auto names = std::make_shared<int>(0);
    auto item = std::make_unique<hom::HOMItemLinks>(&room_, [this, names] {
      return std::make_unique<RecordingLine>((*names)++ == 0 ? "main" : "alt", &draws_);
    });
    item->Init("links", "", 0, 0, 10, 10, 1, "");
    return item;
  }
  // Clears first and returns a copy, so the result holds the segments of this one draw and later
  // draws do not change it.
  Lines TakeDraws(hom::HOMItemLinks& item) {
    draws_.clear();
    item.Draw(Vec2(), Vec2(), 1.0f);
    return draws_;
  }

  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
  Lines draws_;
};

// Four points give three segments: along x, along y, then along x again.
const std::vector<Vec2> kLinkPath = {Vec2(0.1f, 0.1f), Vec2(0.2f, 0.1f), Vec2(0.2f, 0.3f), Vec2(0.4f, 0.3f)};

TEST_F(ItemLinksTest, IdsComeFromOneCounterOfTheRunAndAShortLinkGetsNone) {
  std::unique_ptr<hom::HOMItemLinks> first = MakeRecorded();
  std::unique_ptr<hom::HOMItemLinks> second = MakeRecorded();
  // Fewer than two points make no segment. The call returns 0, stores nothing and leaves the
  // counter alone, which is why the first real link below still gets 1.
  EXPECT_EQ(first->AddLink({Vec2(0.1f, 0.1f)}, 7, 0xFFFFFFFFu, false), 0);
  EXPECT_EQ(first->AddLink({}, 7, 0xFFFFFFFFu, false), 0);
  EXPECT_TRUE(first->GetDrawOrder().empty());
  EXPECT_EQ(first->AddLink(kLinkPath, 7, 0xFFFFFFFFu, false), 1);
  // The second item goes on counting where the first stopped, yet each item finds only its own
  // links: first does not know id 2.
  EXPECT_EQ(second->AddLink(kLinkPath, 8, 0xFFFFFFFFu, false), 2);
  EXPECT_EQ(first->FindLink(1)->tag, 7);
  EXPECT_EQ(first->FindLink(2), nullptr);
  // The counter starts over although first still holds a link with id 1, so ids are unique only
  // between two resets.
  minigames::ResetMinigamesState();
  EXPECT_EQ(second->AddLink(kLinkPath, 9, 0xFFFFFFFFu, false), 1);
}

TEST_F(ItemLinksTest, TheLinkColourIsMultipliedByTheItemsColourAndAlpha) {
  // The colour's own alpha and the item's alpha are separate factors, and halving either gives the
  // same result. Products are cut off, not rounded: 0.5 × 255 = 127.5 becomes 7F, and 0.25 × 255 =
  // 63.75 becomes 3F.
  const struct {
    Vec4 colour;
    float alpha;
    uint32_t link;
    uint32_t drawn;
  } cases[] = {
      {Vec4(1.0f, 1.0f, 1.0f, 0.5f), 1.0f, 0xFF00FF00u, 0x7F00FF00u},
      {Vec4(1.0f, 1.0f, 1.0f, 1.0f), 0.5f, 0xFF00FF00u, 0x7F00FF00u},
      {Vec4(0.5f, 1.0f, 0.25f, 1.0f), 1.0f, 0xFFFFFFFFu, 0xFF7FFF3Fu},
  };
  for (const auto& c : cases) {
    std::unique_ptr<hom::HOMItemLinks> item = MakeRecorded();
    item->SetImage("line.png");
    item->SetColor(c.colour);
    item->SetAlpha(c.alpha);
    item->AddLink({Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f)}, 0, c.link, false);
    EXPECT_EQ(TakeDraws(*item), (Lines{FormatString("main (0.1, 0.1)-(0.2, 0.2) %08X", c.drawn)}));
  }
}

TEST_F(ItemLinksTest, EachPairOfNeighbouringPointsIsASegmentAndAltLinksUseTheAlternateLine) {
  std::unique_ptr<hom::HOMItemLinks> item = MakeRecorded();
  EXPECT_FLOAT_EQ(item->GetLineWidth(), -1.0f);
  item->SetImage("line.png");
  EXPECT_FLOAT_EQ(item->GetLineWidth(), 0.015f);
  EXPECT_EQ(static_cast<RecordingLine&>(item->GetLine()).texture, "line.png");
  EXPECT_EQ(item->GetEffectObject(), &item->GetLine());
  item->AddLink(kLinkPath, 0, 0xFFFFFFFFu, true);
  const Lines segments = {"(0.1, 0.1)-(0.2, 0.1) FFFFFFFF", "(0.2, 0.1)-(0.2, 0.3) FFFFFFFF",
                          "(0.2, 0.3)-(0.4, 0.3) FFFFFFFF"};
  const auto with = [&segments](const std::string& line) {
    Lines drawn;
    for (const std::string& segment : segments) drawn.push_back(line + " " + segment);
    return drawn;
  };
  // No alternate image yet: the main line draws the alt link.
  EXPECT_EQ(TakeDraws(*item), with("main"));
  // Set while no alternate line exists yet; the line made by SetAltImage must pick this width up
  // instead of falling back to 0.015.
  item->SetLineWidth(0.03f);
  item->SetAltImage("glow.png");
  ASSERT_NE(item->GetAltLine(), nullptr);
  EXPECT_EQ(static_cast<RecordingLine*>(item->GetAltLine())->texture, "glow.png");
  EXPECT_FLOAT_EQ(item->GetAltLine()->GetWidth(), 0.03f);
  EXPECT_EQ(TakeDraws(*item), with("alt"));
  // With both lines present, one call has to change the two of them.
  item->SetLineWidth(0.02f);
  EXPECT_FLOAT_EQ(item->GetLineWidth(), 0.02f);
  EXPECT_FLOAT_EQ(item->GetLine().GetWidth(), 0.02f);
  EXPECT_FLOAT_EQ(item->GetAltLine()->GetWidth(), 0.02f);
  item->Update(0.25f);
  EXPECT_FLOAT_EQ(static_cast<RecordingLine&>(item->GetLine()).updated, 0.25f);
  EXPECT_FLOAT_EQ(static_cast<RecordingLine*>(item->GetAltLine())->updated, 0.25f);
  // The point lies on the first segment, between x 0.1 and 0.2 at y 0.1, and still does not count
  // as a hit.
  EXPECT_FALSE(item->HitTest(Vec2(0.15f, 0.1f)));
}

TEST_F(ItemLinksTest, LinksAreRemovedUpdatedAndClearedById) {
  std::unique_ptr<hom::HOMItemLinks> item = MakeRecorded();
  item->SetImage("line.png");
  const int first = item->AddLink({Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f)}, 0, 0xFFFFFFFFu, false);
  const int second = item->AddLink({Vec2(0.3f, 0.3f), Vec2(0.4f, 0.4f)}, 0, 0xFFFFFFFFu, false);
  // An unknown id is ignored and both links stay.
  item->RemoveLink(99);
  EXPECT_EQ(item->GetDrawOrder().size(), 2u);
  // One point keeps the old ones; the colour and the flag change.
  item->UpdateLink(first, {Vec2(0.9f, 0.9f)}, 0xFF0000FFu, true);
  EXPECT_EQ(item->FindLink(first)->points.size(), 2u);
  EXPECT_EQ(item->FindLink(first)->colour, 0xFF0000FFu);
  EXPECT_TRUE(item->FindLink(first)->alt);
  // Two points are enough to replace the path. The link keeps its place in the draw order, and the
  // first one, now flagged alt, is still drawn by the main line because no alternate image is set.
  item->UpdateLink(second, {Vec2(0.5f, 0.5f), Vec2(0.6f, 0.6f)}, 0xFFFFFFFFu, false);
  EXPECT_EQ(TakeDraws(*item), (Lines{"main (0.1, 0.1)-(0.2, 0.2) FF0000FF", "main (0.5, 0.5)-(0.6, 0.6) FFFFFFFF"}));
  item->RemoveLink(first);
  EXPECT_EQ(item->FindLink(first), nullptr);
  EXPECT_EQ(TakeDraws(*item), (Lines{"main (0.5, 0.5)-(0.6, 0.6) FFFFFFFF"}));
  item->ClearLinks();
  EXPECT_TRUE(item->GetDrawOrder().empty());
  EXPECT_TRUE(TakeDraws(*item).empty());
}

// With the plain textured line: nothing is drawn until an image that loads is set.
TEST_F(ItemLinksTest, AnItemWithoutALoadedImageDrawsNothing) {
  RecordingGraphics graphics(1000, 1000);
  graphics.AddImage("line.png", 8, 32);
  // Built without a line factory, so the item uses its default line and the draws arrive in
  // graphics.
  hom::HOMItemLinks item(&room_);
  item.Init("links", "", 0, 0, 10, 10, 1, "");
  item.AddLink({Vec2(0.1f, 0.1f), Vec2(0.5f, 0.1f)}, 0, 0xFFFFFFFFu, false);
  item.Draw(Vec2(), Vec2(), 1.0f);
  item.SetImage("missing.png");
  // A failed load leaves the width at -1, as if no image had been set.
  EXPECT_FLOAT_EQ(item.GetLineWidth(), -1.0f);
  item.Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_TRUE(graphics.Draws().empty());
  // A failed load does not block a later one; the link added before any image is now drawn, one
  // segment giving one draw.
  item.SetImage("line.png");
  item.Draw(Vec2(), Vec2(), 1.0f);
  ASSERT_EQ(graphics.Draws().size(), 1u);
  EXPECT_EQ(graphics.Draws()[0].texture, "line.png");
}

}  // namespace
