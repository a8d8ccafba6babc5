// The soft-body table and the softbody and rope items: records and their failures, the body
// following the item, clicks and hits, and the rope tied to its ends, laid out once they rest.
#include "hom/items/kinds/hom_item_softbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/softbody_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/widget_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

using hom::HOMItemRope;
using hom::HOMItemSoftbody;
using hom::Placement;

constexpr const char* kSoftbodyRecords = R"({
  { Name = "flag", Softbody = "effects/flag.sbd", Type = "cloth" },
  { Name = "FLAG", Softbody = "effects/other.sbd" },
  { Name = "", Softbody = "effects/flag.sbd" },
  { Name = "tied", Softbody = "effects/rope.sbd", Params = "item1['hook'], item2['bucket']" },
  { Name = "hanging", Softbody = "effects/rope.sbd", Params = "item2['bucket']" },
  { Name = "taut", Softbody = "effects/rope.sbd", AlwaysUpdate = true, Params = "item1['hook'], item2['bucket']" },
  { Name = "lost", Softbody = "effects/rope.sbd", Params = "item1['nobody']" },
  { Name = "unpictured", Softbody = "effects/nopicture.sbd" },
  { Name = "slack", Softbody = "effects/slack.sbd", Params = "item1['hook'], item2['bucket']" },
})";

constexpr const char* kSoftbodyItems = R"({
  { Name = "banner", IsVisible = 1, IsActive = 1, Hotspot = "circle_s", OnUse = "PROBE[use]" },
  { Name = "curtain", IsVisible = 1, IsActive = 1, OnUse = "PROBE[use]" },
})";

// Whether the clicked item's click forces were blowing when its use made its action.
std::vector<bool>& ClickForcesAtUse() {
  static std::vector<bool> seen;
  return seen;
}

std::unique_ptr<hom::HOMAction> CreateUseProbe(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  auto* item = dynamic_cast<HOMItemSoftbody*>(target);
  ClickForcesAtUse().push_back(item && !item->GetSoftbody().GetClickCounter().IsDone());
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->finishOnExecute = true;
  return probe;
}

// The room "Hall" on the widget fixture's 1000 × 500 screen, with the soft-body table, two
// items of the item table, the pictures and the descriptions: a 3 × 3 cloth over a 40 × 20 flag
// with a click wind, a 5 × 1 rope over a 100 × 4 picture (its first point pinned, no gravity),
// an 8 × 2 rope over the same picture pinned by its ends, hanging under its weight and swung by
// a click wind, and a description whose picture is missing.
class SoftbodyItemTest : public WidgetTest {
 protected:
  SoftbodyItemTest() {
    ClickForcesAtUse().clear();
    room_.SetName("Hall");
    graphics_.AddImage("flag.png", 40, 20);
    graphics_.AddImage("rope.png", 100, 4);
    dir_.Write("effects/flag.sbd",
               "Softbody = { Image = 'flag.png', Type = 'cloth', Width = 3, Height = 3, Clamping = 'left', "
               "ClickForces = { { Type = 'wind', Duration = { 2, 2 } } } }");
    dir_.Write("effects/rope.sbd",
               "Softbody = { Image = 'rope.png', Type = 'rope', Width = 5, Height = 1, Gravity = 0, "
               "Clamping = 'flag_left' }");
    dir_.Write("effects/nopicture.sbd", "Softbody = { Image = 'none.png', Width = 3, Height = 3 }");
    dir_.Write("effects/slack.sbd",
               "Softbody = { Image = 'rope.png', Type = 'rope', Width = 8, Height = 2, Gravity = 1, Friction = 0.3, "
               "SpringTension = { 0.95, 1.05 }, Clamping = 'banner', "
               "ClickForces = { { Type = 'wind', Duration = { 0.5, 0.5 }, Acceleration = { 3, 3 } } } }");
    softbodies_ = WriteAndReadTable<hom::SoftbodyData>(dir_, kSoftbodyRecords);
    HOMItemSoftbody::UseSoftbodyTable(softbodies_.get());
    items_ = WriteAndReadTable<hom::ItemData>(dir_, kSoftbodyItems);
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMActionFactory::Instance().Register("PROBE", &CreateUseProbe, hom::HOMActionFactory::Replace::kReplace);
  }
  ~SoftbodyItemTest() override {
    HOMItemSoftbody::UseSoftbodyTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
  }

  template <typename Kind>
  Kind* Place(const std::string& name, const std::string& image, int x, int y, int width, int height) {
    auto item = std::make_unique<Kind>(&room_);
    item->Init(name, image, x, y, width, height, 5, "");
    item->SetActive(true);
    Kind* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  FakeItem* PlaceEnd(const std::string& name, int x, int y) { return Place<FakeItem>(name, "", x, y, 40, 40); }
  static void Run(hom::HOMItem* item, float seconds, float dt = 0.05f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) item->Update(dt);
  }

  LogCapture log_;
  RecordingItemStore store_;
  std::unique_ptr<hom::SoftbodyData> softbodies_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
};

TEST_F(SoftbodyItemTest, TheTableKeepsTheFirstRecordOfANameAndItsParams) {
  EXPECT_EQ(softbodies_->Count(), 7);
  const hom::SoftbodyInfo* flag = softbodies_->Find("Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->Softbody, "effects/flag.sbd");
  EXPECT_EQ(flag->Type, "cloth");
  EXPECT_FALSE(flag->AlwaysUpdate);
  const hom::SoftbodyInfo* taut = softbodies_->Find("taut");
  ASSERT_NE(taut, nullptr);
  EXPECT_TRUE(taut->AlwaysUpdate);
  EXPECT_EQ(taut->Params.GetString("item1", ""), "hook");
  EXPECT_EQ(taut->Params.GetString("item2", ""), "bucket");
}

TEST_F(SoftbodyItemTest, UnknownRecordsAndUnloadableDescriptionsAreReportedAndShowNothing) {
  HOMItemSoftbody* ghost = Place<HOMItemSoftbody>("ghost", "phantom", 100, 100, 40, 20);
  HOMItemRope* rope = Place<HOMItemRope>("string", "nowhere", 100, 100, 40, 20);
  HOMItemSoftbody* broken = Place<HOMItemSoftbody>("broken", "unpictured", 100, 100, 40, 20);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Rope data phantom does not exist!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Rope data nowhere does not exist!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot load softbody: effects/nopicture.sbd"));
  EXPECT_EQ(ghost->GetRecord(), nullptr);
  EXPECT_NE(broken->GetRecord(), nullptr);
  for (HOMItemSoftbody* item : {ghost, static_cast<HOMItemSoftbody*>(rope), broken}) {
    SCOPED_TRACE(item->GetName());
    EXPECT_FALSE(item->GetSoftbody().IsBuilt());
    item->Update(0.1f);
    item->PrepareDraw(Vec2(), 1.0f);
    item->Draw(item->GetPosition(Placement::kAbsolute), Vec2(), 1.0f);
    EXPECT_FALSE(item->HitTest(item->GetCenter(Placement::kAbsolute)));
  }
  EXPECT_TRUE(graphics_.Draws().empty());
  // While rooms are only looked into, no description is loaded.
  hom::HOMItem::SetPreviewLoad(true);
  HOMItemSoftbody* previewed = Place<HOMItemSoftbody>("preview", "flag", 100, 100, 40, 20);
  hom::HOMItem::SetPreviewLoad(false);
  EXPECT_NE(previewed->GetRecord(), nullptr);
  EXPECT_FALSE(previewed->GetSoftbody().IsBuilt());
}

TEST_F(SoftbodyItemTest, TheBodyFollowsTheItemAndStepsUnlessPaused) {
  HOMItemSoftbody* item = Place<HOMItemSoftbody>("curtain", "", 100, 100, 40, 20);
  item->SetImage("flag");
  vfx::SFXSoftbody& body = item->GetSoftbody();
  ASSERT_TRUE(body.IsBuilt());
  EXPECT_EQ(item->GetEffectObject(), &body);
  EXPECT_EQ(item->GetTypeName(), "softbody");
  item->Update(0.01f);
  EXPECT_NEAR(body.GetAccumulator(), 0.002f, 1e-6f);
  item->SetPaused(true);
  item->Update(0.01f);
  EXPECT_NEAR(body.GetAccumulator(), 0.002f, 1e-6f);
  item->SetPaused(false);

  item->SetPosition(Vec2(0.3f, 0.4f), Placement::kAbsolute);
  item->PrepareDraw(Vec2(), 1.0f);
  EXPECT_EQ(body.GetPosition(), Vec2(0.3f, 0.4f));
  // Drawn at the draw position, the body goes back to the item's place afterwards.
  item->Draw(Vec2(0.5f, 0.25f), Vec2(0.1f, 0.05f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const vfx::SFXSoftbody::POINT* pinned = body.GetPoint(0, 0);
  EXPECT_NEAR(graphics_.Draws()[0].vertices[0].x, (0.5f - 0.1f + pinned->position.x) * 2.0f * 1000.0f, 1e-2f);
  EXPECT_NEAR(graphics_.Draws()[0].vertices[0].y, (0.25f - 0.05f + pinned->position.y) * 2.0f * 500.0f, 1e-2f);
  EXPECT_EQ(body.GetPosition(), Vec2(0.3f, 0.4f));

  item->RenderDebugInfo(Vec2(), 1.0f, hom::HOMItem::DebugDetail::kFull);
  bool printed = false;
  for (const auto& print : FontManager::Instance().GetPrints()) printed |= print.text == "a = 1.000";
  EXPECT_TRUE(printed);
}

TEST_F(SoftbodyItemTest, AClickPokesTheBodyBeforeTheUseAndTheHotspotDecidesHits) {
  HOMItemSoftbody* curtain = Place<HOMItemSoftbody>("curtain", "flag", 100, 100, 40, 20);
  HOMItemSoftbody* banner = Place<HOMItemSoftbody>("banner", "flag", 100, 100, 40, 20);
  for (HOMItemSoftbody* item : {curtain, banner}) item->PrepareDraw(Vec2(), 1.0f);
  const Vec2 corner = curtain->GetPosition(Placement::kAbsolute) + curtain->GetSize() * 0.05f;
  const Vec2 centre = curtain->GetCenter(Placement::kAbsolute);
  // The mesh covers the picture's whole rectangle; the banner's small circle leaves its corner out.
  EXPECT_TRUE(curtain->HitTest(corner));
  EXPECT_TRUE(curtain->HitTest(centre));
  EXPECT_FALSE(curtain->HitTest(centre + Vec2(0.1f, 0.0f)));
  EXPECT_FALSE(banner->HitTest(corner));
  EXPECT_TRUE(banner->HitTest(centre));
  // Inactive or hidden, the mesh is not hit.
  curtain->SetActive(false);
  EXPECT_FALSE(curtain->HitTest(centre));
  curtain->SetActive(true);
  curtain->SetHidden(true);
  EXPECT_FALSE(curtain->HitTest(centre));
  curtain->SetHidden(false);

  curtain->OnUse(centre);
  EXPECT_EQ(ClickForcesAtUse(), std::vector<bool>{true});
  EXPECT_FALSE(curtain->GetSoftbody().GetClickCounter().IsDone());
}

TEST_F(SoftbodyItemTest, ARopeTiedToOneItemHangsFromItsPlaceToThatItemsCentre) {
  FakeItem* bucket = PlaceEnd("bucket", 280, 300);  // centre (0.3, 0.64)
  HOMItemRope* rope = Place<HOMItemRope>("string", "hanging", 300, 100, 100, 4);
  rope->Update(0.05f);
  EXPECT_EQ(rope->GetSecondEnd(), bucket);
  EXPECT_EQ(rope->GetFirstEnd(), nullptr);
  EXPECT_EQ(rope->GetParent(), nullptr);
  vfx::SFXSoftbody& body = rope->GetSoftbody();
  EXPECT_NEAR(body.GetTilt(), 90.0f, 1e-3f);  // straight down
  Run(rope, 0.4f);  // the ends came to rest when first found; the rope lays itself out again
  rope->PrepareDraw(Vec2(), 1.0f);
  // Drawn, the first point lies on the rope's place and the last on the bucket's centre.
  const Vec2 first = body.GetPosition() + body.GetFirstPoint();
  EXPECT_NEAR(first.x, 0.3f, 1e-4f);
  EXPECT_NEAR(first.y, 0.2f, 1e-4f);
  const Vec2 span = body.GetSpan();
  const Vec2 stretch = body.GetScaleVector();
  EXPECT_NEAR(first.x + span.x * stretch.x, 0.3f, 1e-4f);
  EXPECT_NEAR(first.y + span.y * stretch.y, 0.64f, 1e-4f);
}

TEST_F(SoftbodyItemTest, ARopeFollowsItsEndsOnceTheyRest) {
  FakeItem* hook = PlaceEnd("hook", 200, 50);
  FakeItem* bucket = PlaceEnd("bucket", 500, 300);
  HOMItemRope* rope = Place<HOMItemRope>("string", "tied", 300, 100, 100, 4);
  Run(rope, 0.5f);
  EXPECT_EQ(rope->GetFirstEnd(), hook);
  EXPECT_EQ(rope->GetSecondEnd(), bucket);
  EXPECT_TRUE(hook->HasChild(rope));
  EXPECT_FALSE(rope->IsLayoutPending());
  vfx::SFXSoftbody& body = rope->GetSoftbody();
  // The first point sits on the hook's centre.
  EXPECT_NEAR((rope->GetPosition(Placement::kRelative) + body.GetFirstPoint()).x, hook->GetSize().x * 0.5f, 1e-5f);
  const Vec2 settled = body.GetScaleVector();
  const float tilt = body.GetTilt();

  // The hook carries the rope along at once.
  const Vec2 before = rope->GetPosition(Placement::kAbsolute);
  hook->SetPosition(hook->GetPosition(Placement::kAbsolute) + Vec2(0.01f, 0.0f), Placement::kAbsolute);
  EXPECT_NEAR(rope->GetPosition(Placement::kAbsolute).x, before.x + 0.01f, 1e-6f);
  hook->SetPosition(hook->GetPosition(Placement::kAbsolute) - Vec2(0.01f, 0.0f), Placement::kAbsolute);
  Run(rope, 0.5f);

  // While the bucket moves the rope waits; 0.3 s after it stops (its last move came before a
  // frame of 0.1 s) the rope lays itself out.
  for (int frame = 0; frame < 6; ++frame) {
    bucket->SetPosition(bucket->GetPosition(Placement::kAbsolute) + Vec2(0.02f, 0.02f), Placement::kAbsolute);
    rope->Update(0.1f);
    EXPECT_EQ(body.GetScaleVector(), settled) << frame;
  }
  Run(rope, 0.15f);
  EXPECT_EQ(body.GetScaleVector(), settled);
  EXPECT_TRUE(rope->IsLayoutPending());
  Run(rope, 0.1f);
  EXPECT_NE(body.GetScaleVector(), settled);
  EXPECT_NE(body.GetTilt(), tilt);
  EXPECT_FALSE(rope->IsLayoutPending());
}

TEST_F(SoftbodyItemTest, ARopeTurnedAtItsFirstLayoutHangsFromTheHooksCentreAtOnce) {
  FakeItem* hook = PlaceEnd("hook", 200, 50);
  PlaceEnd("bucket", 500, 300);
  HOMItemRope* rope = Place<HOMItemRope>("string", "tied", 300, 100, 100, 4);
  rope->Update(0.01f);
  vfx::SFXSoftbody& body = rope->GetSoftbody();
  ASSERT_GT(body.GetTilt(), 1.0f) << "the first layout turns the rope toward the bucket";
  // The turn and the stretch move the first point: it is placed as they leave it.
  const Vec2 first = rope->GetPosition(Placement::kRelative) + body.GetFirstPoint();
  EXPECT_NEAR(first.x, hook->GetSize().x * 0.5f, 1e-5f);
  EXPECT_NEAR(first.y, hook->GetSize().y * 0.5f, 1e-5f);
}

// The middle of the rope's middle column where it lies now, as drawn.
Vec2 HangingMiddle(const vfx::SFXSoftbody& body) {
  const auto placed = [&](int column, int row) {
    const Vec2 point = body.GetPoint(column, row)->position * body.GetScale();
    return body.GetPosition() + Vec2(point.x * body.GetScaleVector().x, point.y * body.GetScaleVector().y);
  };
  const int middle = body.GetColumns() / 2;
  return (placed(middle, 0) + placed(middle, body.GetRows() - 1)) * 0.5f;
}

TEST_F(SoftbodyItemTest, ASlackRopeIsHitWhereItHangsAndSwingsWhenClickedThere) {
  const FakeItem* hook = PlaceEnd("hook", 600, 50);
  const FakeItem* bucket = PlaceEnd("bucket", 200, 100);
  HOMItemRope* rope = Place<HOMItemRope>("string", "slack", 600, 50, 160, 8);
  Run(rope, 4.0f, 0.02f);
  rope->PrepareDraw(Vec2(), 1.0f);
  vfx::SFXSoftbody& body = rope->GetSoftbody();
  ASSERT_TRUE(body.IsBuilt());
  // Between the hook's centre and the bucket's, the rope has sagged well below the straight line.
  const Vec2 from = hook->GetCenter(Placement::kAbsolute), to = bucket->GetCenter(Placement::kAbsolute);
  const Vec2 hanging = HangingMiddle(body);
  const float along = (hanging.x - from.x) / (to.x - from.x);
  const Vec2 onLine = from + (to - from) * along;
  ASSERT_GT((hanging.y - onLine.y) * 500.0f, 10.0f) << "the rope hangs slack";
  EXPECT_TRUE(rope->HitTest(hanging)) << "where the rope hangs it is hit";
  EXPECT_FALSE(rope->HitTest(onLine)) << "the line between its ends, where it does not lie, is not";

  // At rest it keeps still; a click where it hangs pokes it, and it swings.
  Run(rope, 0.5f, 0.02f);
  rope->PrepareDraw(Vec2(), 1.0f);
  const Vec2 resting = HangingMiddle(body);
  EXPECT_LT(std::fabs(resting.x - hanging.x) * 1000.0f, 0.5f);
  EXPECT_TRUE(body.GetClickCounter().IsDone());
  rope->OnUse(resting);
  EXPECT_FALSE(body.GetClickCounter().IsDone()) << "the click starts the click forces";
  float swing = 0.0f;
  for (int frame = 0; frame < 25; ++frame) {
    rope->Update(0.02f);
    rope->PrepareDraw(Vec2(), 1.0f);
    swing = std::max(swing, std::fabs(HangingMiddle(body).x - resting.x) * 1000.0f);
  }
  EXPECT_GT(swing, 5.0f) << "pixels the rope's middle swings by";
}

TEST_F(SoftbodyItemTest, ATautRopeTurnsOnlyBeyondADegree) {
  Place<FakeItem>("hook", "", 200, 50, 40, 40);
  FakeItem* bucket = PlaceEnd("bucket", 220, 300);  // its centre straight below the hook's far corner
  HOMItemRope* rope = Place<HOMItemRope>("string", "taut", 300, 100, 100, 4);
  rope->Update(0.01f);
  vfx::SFXSoftbody& body = rope->GetSoftbody();
  EXPECT_NEAR(body.GetTilt(), 90.0f, 1e-3f);
  const float stretch = body.GetScaleVector().y;
  // Half a degree: laid out in the same frame, not turned.
  bucket->SetPosition(bucket->GetPosition(Placement::kAbsolute) + Vec2(0.002f, 0.05f), Placement::kAbsolute);
  rope->Update(0.01f);
  EXPECT_NEAR(body.GetTilt(), 90.0f, 1e-3f);
  EXPECT_GT(body.GetScaleVector().y, stretch);
  // Three degrees: turned.
  bucket->SetPosition(bucket->GetPosition(Placement::kAbsolute) + Vec2(0.012f, 0.0f), Placement::kAbsolute);
  rope->Update(0.01f);
  EXPECT_LT(body.GetTilt(), 88.0f);
}

TEST_F(SoftbodyItemTest, ARopeWithoutItsItemsStaysWherePlaced) {
  HOMItemRope* rope = Place<HOMItemRope>("string", "lost", 300, 100, 100, 4);
  const Vec2 placed = rope->GetPosition(Placement::kAbsolute);
  Run(rope, 1.0f);
  EXPECT_EQ(rope->GetPosition(Placement::kAbsolute), placed);
  EXPECT_EQ(rope->GetSecondEnd(), nullptr);
  EXPECT_EQ(rope->GetSoftbody().GetScaleVector(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(rope->GetSoftbody().GetTilt(), 0.0f);
}

TEST_F(SoftbodyItemTest, TheKindsAreRegisteredByName) {
  hom::HOMItemFactory factory;
  hom::RegisterSoftbodyItemKinds(factory);
  EXPECT_TRUE(factory.HasKind("SoftBody"));
  EXPECT_TRUE(factory.HasKind("rope"));
  HOMItemRope rope(&room_);
  EXPECT_EQ(rope.GetTypeName(), "softbody");
}

}  // namespace
