// The waypoints of a layout and the scene items it places on them: hit tests, placing, swapping,
// item links that carry waypoints, and what the layout drops when items or its room go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/hom_verifier.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/fake_dev_tools.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

namespace {

using hom::HOMItem;
using hom::HOMLayout;
using hom::HOMLayoutWaypoint;
using hom::Placement;

// A room with three items ("cup", "jug", "tray") and a layout over it with three waypoints:
// 1 (type 0) at (0.2, 0.5), 2 (type 1) at (0.5, 0.5) standing objects on their bottom centre,
// layer 4, turned 30 degrees, and 3 (type 1) at (0.8, 0.5). The tray is the item that moves.
class HOMLayoutItemsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so layout_ is created over a room that is still
  // empty and meets the items afterwards. The three waypoints get the UIDs 1, 2 and 3 in order of
  // creation, which later tests rely on. The cup picture has to be known to graphics_ for
  // AddLayeredItem to load it.
  HOMLayoutItemsTest() {
    ui::ResetUIState();
    graphics_.AddImage("pics/cup.png", 137, 77);
    room_.SetName("Pantry");
    room_.SetPixelSize(1366, 768);
    cup_ = Add("cup", Vec2(0.0f, 0.0f));
    jug_ = Add("jug", Vec2(0.1f, 0.1f));
    tray_ = Add("tray", Vec2(0.3f, 0.3f));
    one_ = layout_.CreateWaypoint(Vec2(0.2f, 0.5f), 0, 0.0f, -1, -1);
    two_ = layout_.CreateWaypoint(Vec2(0.5f, 0.5f), 1, 30.0f, 4, -1);
    two_->alignment = 1;
    three_ = layout_.CreateWaypoint(Vec2(0.8f, 0.5f), 1, 0.0f, -1, -1);
  }
  // The item factory and the UI state are shared by the whole process. A maker registered by one
  // test would otherwise still be there for the next.
  ~HOMLayoutItemsTest() override {
    hom::HOMItemFactory::Instance().Reset();
    ui::ResetUIState();
  }

  // The fractions are cut to whole pixels: 0.1 of 1366 is 136.6 and becomes 136. An item therefore
  // stands close to the position passed, not exactly on it, and tests compare with At() read
  // beforehand. The room owns the item; the pointer returned is valid while the item exists.
  FakeItem* Add(const std::string& name, const Vec2& at) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", static_cast<int>(at.x * 1366.0f), static_cast<int>(at.y * 768.0f), 137, 77, 5, "");
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // Absolute coordinates keep the comparison independent of the parent that placing can give an
  // item.
  static Vec2 At(const HOMItem& item) { return item.GetPosition(Placement::kAbsolute); }

  hom::HOMSysOpt options_;
  std::vector<std::string> journal_;
  LogCapture log_;
  RecordingGraphics graphics_{1366, 768};
  RecordingItemStore store_;
  hom::HOMRoom room_;
  // Declared after room_ and so destroyed before it, since the layout refers to the room. The room
  // is a member here, so the layout must not own it.
  HOMLayout layout_{&room_, hom::OwnsRoom::kNo};
  FakeItem* cup_;
  FakeItem* jug_;
  FakeItem* tray_;
  HOMLayoutWaypoint* one_;
  HOMLayoutWaypoint* two_;
  HOMLayoutWaypoint* three_;
};

TEST_F(HOMLayoutItemsTest, AWaypointIsHitWithinFifteenPixelsOrItsRadiusWhenThatIsWider) {
  // One pixel as a fraction of the screen, per axis: 15 pixels are about 0.011 across but 0.0195
  // down.
  const float px = 1.0f / 1366.0f;
  const float py = 1.0f / 768.0f;
  const struct {
    const char* what;
    float radius;
    Vec2 offset;
    hom::UseRadius useRadius;
    bool hits;
  } cases[] = {
      {"14 pixels right", 0.0f, Vec2(14 * px, 0.0f), hom::UseRadius::kNo, true},
      {"16 pixels right", 0.0f, Vec2(16 * px, 0.0f), hom::UseRadius::kNo, false},
      {"14 pixels down", 0.0f, Vec2(0.0f, 14 * py), hom::UseRadius::kNo, true},
      {"a wide radius unused", 0.1f, Vec2(40 * px, 0.0f), hom::UseRadius::kNo, false},
      {"a wide radius used", 0.1f, Vec2(40 * px, 0.0f), hom::UseRadius::kYes, true},
      {"a narrow radius keeps 15", 0.005f, Vec2(12 * px, 0.0f), hom::UseRadius::kYes, true},
  };
  // The radius is a fraction too. With 0.1, an offset of 40 pixels (0.029) is a hit only when the
  // radius is used. With 0.005, an offset of 12 pixels (0.0088) lies outside the radius but still
  // hits, because the reach does not shrink below 15 pixels.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    one_->radius = c.radius;
    EXPECT_EQ(one_->HitTest(one_->pos + c.offset, c.useRadius), c.hits);
  }
  // The last of the waypoints hit wins; a type narrows the search.
  HOMLayoutWaypoint* over = layout_.CreateWaypoint(Vec2(0.2f, 0.5f), 2, 0.0f, -1, -1);
  // Both waypoints stand on the same spot, so creation order decides. Asking for type 0 rules out
  // the newer one, which has type 2.
  EXPECT_EQ(layout_.FindWaypointAt(Vec2(0.2f, 0.5f), -1), over);
  EXPECT_EQ(layout_.FindWaypointAt(Vec2(0.2f, 0.5f), 0), one_);
  // Halfway between the first two waypoints, 0.15 from either, which is far beyond 15 pixels.
  EXPECT_EQ(layout_.FindWaypointAt(Vec2(0.35f, 0.5f), -1), nullptr);
  // The nearest search has no reach limit. At equal height difference, the third waypoint is 0.1
  // away across and the second 0.2. With type 0 the far first waypoint is the one candidate left.
  EXPECT_EQ(layout_.FindNearestWaypoint(Vec2(0.7f, 0.1f), -1), three_);
  EXPECT_EQ(layout_.FindNearestWaypoint(Vec2(0.7f, 0.1f), 0), one_);
}

TEST_F(HOMLayoutItemsTest, AnObjectStandsOnTheBottomCentreOrTheMiddleOfItsWaypoint) {
  const Vec2 size(0.2f, 0.1f);
  // The result is the top left corner of the object. Alignment 1 takes off half the width and the
  // full height, giving (0.4, 0.4); alignment 0 takes off half of both, giving (0.1, 0.45).
  EXPECT_EQ(two_->GetAlignedPos(size), Vec2(0.5f - 0.1f, 0.5f - 0.1f));
  EXPECT_EQ(one_->GetAlignedPos(size), Vec2(0.2f - 0.1f, 0.5f - 0.05f));
  // An alignment value without a meaning of its own falls back to the middle.
  one_->alignment = 7;
  EXPECT_EQ(one_->GetAlignedPos(size), Vec2(0.2f - 0.1f, 0.5f - 0.05f));
}

TEST_F(HOMLayoutItemsTest, PlacingTakesFreeWaypointsOnlyAndSnapsTheItemOntoItsWaypoint) {
  // Type 1 is linked to the tray before the cup is placed on a waypoint of that type; this link is
  // where the cup gets its parent from.
  layout_.LinkItemToType(tray_, 1);
  ASSERT_TRUE(layout_.PlaceItem(cup_, two_, hom::SnapToWaypoint::kYes));
  const Vec2 size = cup_->GetSize();
  EXPECT_NEAR(At(*cup_).x, 0.5f - size.x / 2, 1e-6f);
  EXPECT_NEAR(At(*cup_).y, 0.5f - size.y, 1e-6f);
  // Rotation and layer are taken over from the waypoint, which was created with 30 degrees and
  // layer 4.
  EXPECT_EQ(cup_->GetRotation(), 30.0f);
  EXPECT_EQ(cup_->GetLayer(), 4);
  EXPECT_EQ(cup_->GetParent(), tray_);
  EXPECT_EQ(layout_.GetWaypointItem(two_), cup_);
  EXPECT_EQ(layout_.GetItemWaypoint(cup_), two_);
  // Its changes are no longer kept by the item state store.
  store_.lines.clear();
  // The cup now stands away from its waypoint, yet the waypoint still counts as occupied below:
  // occupancy is kept in the placement and not worked out from positions.
  cup_->SetPosition(Vec2(0.1f, 0.1f), Placement::kAbsolute);
  EXPECT_TRUE(store_.lines.empty());

  // Neither an occupied waypoint nor an item placed already.
  EXPECT_FALSE(layout_.PlaceItem(jug_, two_, hom::SnapToWaypoint::kYes));
  EXPECT_FALSE(layout_.PlaceItem(cup_, three_, hom::SnapToWaypoint::kYes));
  // Refused calls leave the list of placements as it was.
  EXPECT_EQ(layout_.GetPlacements().size(), 1u);
  // Without snapping the item stays.
  const Vec2 jugAt = At(*jug_);
  ASSERT_TRUE(layout_.PlaceItem(jug_, one_, hom::SnapToWaypoint::kNo));
  EXPECT_EQ(At(*jug_), jugAt);
  std::vector<HOMItem*> placed;
  // Type -1 collects from waypoints of both types, in the order of placing, and the return value
  // is the number found. A type is compared with that of the waypoint, so type 0 finds the jug on
  // the first one.
  EXPECT_EQ(layout_.CollectPlacedItems(placed, -1), 2);
  EXPECT_EQ(placed, (std::vector<HOMItem*>{cup_, jug_}));
  placed.clear();
  EXPECT_EQ(layout_.CollectPlacedItems(placed, 0), 1);
  EXPECT_EQ(placed, std::vector<HOMItem*>{jug_});
}

TEST_F(HOMLayoutItemsTest, SwappingReportsWhichItemsWereOnWaypointsAndMovesNothing) {
  const struct {
    const char* what;
    bool cupPlaced;
    bool jugPlaced;
    int result;
    HOMLayoutWaypoint* cupGoesTo;  // the waypoint out-argument for the cup
    HOMLayoutWaypoint* jugGoesTo;
  } cases[] = {
      {"both", true, true, 2, nullptr, nullptr},
      {"only the first", true, false, 1, nullptr, nullptr},
      {"only the second", false, true, 1, nullptr, nullptr},
      {"neither", false, false, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before left the items on swapped waypoints, so both are taken off first.
    // Forgetting an item that is not placed, as in the first round, does no harm.
    layout_.ForgetLayeredItem(cup_);
    layout_.ForgetLayeredItem(jug_);
    if (c.cupPlaced) {
      ASSERT_TRUE(layout_.PlaceItem(cup_, one_, hom::SnapToWaypoint::kNo));
    }
    if (c.jugPlaced) {
      ASSERT_TRUE(layout_.PlaceItem(jug_, three_, hom::SnapToWaypoint::kNo));
    }
    const Vec2 cupAt = At(*cup_);
    // Both start on a waypoint that takes no part, so a null afterwards shows that the call wrote
    // it.
    HOMLayoutWaypoint* wa = two_;
    HOMLayoutWaypoint* wb = two_;
    // The result counts how many of the two items stood on a waypoint before the swap.
    EXPECT_EQ(layout_.SwapLayeredItems(cup_, jug_, &wa, &wb), c.result);
    // The first item goes where the second stood and the second where the first stood.
    EXPECT_EQ(wa, c.jugPlaced ? three_ : nullptr);
    EXPECT_EQ(wb, c.cupPlaced ? one_ : nullptr);
    // The placements are exchanged even when one side is empty. With only the cup placed, the jug
    // ends up on the first waypoint and the cup on none.
    EXPECT_EQ(layout_.GetWaypointItem(one_), c.cupPlaced ? jug_ : nullptr);
    EXPECT_EQ(layout_.GetWaypointItem(three_), c.jugPlaced ? cup_ : nullptr);
    // Only the bookkeeping changes; moving the items is left to the caller, who has the two
    // waypoints for it.
    EXPECT_EQ(At(*cup_), cupAt);
  }
  HOMLayoutWaypoint* wa = two_;
  // A null item counts as nothing to swap. The out-argument is still cleared, and the other one
  // may be null.
  EXPECT_EQ(layout_.SwapLayeredItems(nullptr, jug_, &wa, nullptr), 0);
  EXPECT_EQ(wa, nullptr);
}

TEST_F(HOMLayoutItemsTest, AnImageThatDoesNotLoadOrAnOccupiedWaypointAddsNoLayeredItem) {
  // AddLayeredItem makes its item through the factory, so the sprite kind is given a maker that
  // yields a FakeItem.
  hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                           [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
  const size_t items = room_.GetItems().size();
  EXPECT_EQ(layout_.AddLayeredItem("ghost", "pics/none.png", one_), nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_layout",
                              "Could not add layered item because failed to load sprite pics/none.png !!!"));
  // While the data checks run, missing pictures are theirs to report.
  struct QuietChecks : hom::HOMVerifier {
    // Nothing to do here: being installed is what silences the layout's warning.
    void CheckRoom(const hom::RoomInfo&, const std::vector<HOMItem*>&) override {}
  } checks;
  // The verifier is a local object installed by address, so it has to be uninstalled before this
  // test returns.
  hom::HOMVerifier::Install(&checks);
  // Drops the warning of the first attempt, which the count below would otherwise find.
  log_.Clear();
  EXPECT_EQ(layout_.AddLayeredItem("ghost", "pics/gone.png", one_), nullptr);
  hom::HOMVerifier::Install(nullptr);
  EXPECT_EQ(log_.Count("Could not add layered item"), 0);
  HOMItem* placed = layout_.AddLayeredItem("saucer", "pics/cup.png", two_);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetName(), "saucer");
  EXPECT_EQ(layout_.GetWaypointItem(two_), placed);
  EXPECT_EQ(room_.GetItems().size(), items + 1);
  EXPECT_EQ(placed->GetLayer(), 4);
  // The picture's size in whole reference pixels, then snapped onto the waypoint.
  EXPECT_NEAR(placed->GetSize().x, 137.0f / 1366.0f, 1e-6f);
  EXPECT_NEAR(placed->GetSize().y, 77.0f / 768.0f, 1e-6f);
  EXPECT_NEAR(At(*placed).x, two_->GetAlignedPos(placed->GetSize()).x, 1e-6f);
  // The second waypoint stands objects on their bottom edge, so the top is at 0.5 - 77/768, about
  // 0.4.
  EXPECT_NEAR(At(*placed).y, 0.5f - 77.0f / 768.0f, 1e-6f);
  EXPECT_EQ(placed->GetRotation(), 30.0f);

  // The picture loads this time; the saucer already on the waypoint is the reason for the refusal.
  // The room must not be left with an item that has no placement.
  EXPECT_EQ(layout_.AddLayeredItem("spoon", "pics/cup.png", two_), nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_layout",
                              "Could not add layered item spoon because it already exists, or waypoint is already "
                              "occupied!!!"));
  EXPECT_EQ(room_.GetItems().size(), items + 1);
  EXPECT_EQ(room_.FindItem("spoon", hom::NeighbourSearch::kThisRoom), nullptr);

  // Removing a placed item takes it out of the room and deletes it.
  layout_.RemoveLayeredItem(two_, hom::Removal::kDelete);
  EXPECT_EQ(layout_.GetWaypointItem(two_), nullptr);
  EXPECT_EQ(room_.GetItems().size(), items);
}

TEST_F(HOMLayoutItemsTest, WaypointsLinkedToAnItemFollowItUnlessTheEditorIsOpen) {
  // Both calls name the tray, and the layout keeps them in one link instead of adding a second.
  // The first waypoint has type 0, so the type link alone would not cover it.
  layout_.LinkItemToType(tray_, 1);
  layout_.LinkItemToWaypoints(tray_, 1, nullptr);
  ASSERT_EQ(layout_.GetItemLinks().size(), 1u);
  EXPECT_EQ(layout_.GetItemLinks()[0]->types, std::vector<int32_t>{1});
  EXPECT_EQ(layout_.FindLinkedItem(one_), tray_);
  EXPECT_EQ(layout_.FindLinkedItem(three_), tray_);
  // Linked waypoints shift by the distance the tray moves and not to its position: 0.5 + 0.1 gives
  // 0.6 across and 0.5 - 0.05 gives 0.45 down.
  tray_->SetPosition(At(*tray_) + Vec2(0.1f, -0.05f), Placement::kAbsolute);
  EXPECT_NEAR(two_->GetPos().x, 0.6f, 1e-6f);
  EXPECT_NEAR(two_->GetPos().y, 0.45f, 1e-6f);
  EXPECT_NEAR(one_->GetPos().x, 0.3f, 1e-6f);

  FakeDevTools* tools = new FakeDevTools(journal_);
  // Install takes ownership. The fake refers to journal_, so the Reset at the end has to come
  // while the fixture is still alive.
  hom::HOMDevTools::Install(std::unique_ptr<hom::HOMDevTools>(tools));
  layout_.OpenEditor();
  ASSERT_NE(layout_.GetEditor(), nullptr);
  // With the editor open GetPos gives the authored position without the tray's shift; closing
  // brings the shift back.
  EXPECT_EQ(two_->GetPos(), Vec2(0.5f, 0.5f));
  layout_.CloseEditor();
  EXPECT_EQ(layout_.GetEditor(), nullptr);
  EXPECT_NEAR(two_->GetPos().x, 0.6f, 1e-6f);
  hom::HOMDevTools::Reset();
}

TEST_F(HOMLayoutItemsTest, ItemLinksComeFromTheRecordAndNeverTakeAnItemStandingOnAWaypoint) {
  hom::LayoutItemLinkInfo record;
  record.Name = "pantry_layout";
  record.Room = "Pantry";
  // The entries are item, type, first UID and last UID, with -1 for what is not used. The tray is
  // linked by type, the jug by the UIDs 2 to 3 with both ends included, and the kettle is not in
  // the room.
  for (const auto& entry : {std::make_tuple("tray", 0, -1, -1), std::make_tuple("kettle", 1, -1, -1),
                            std::make_tuple("jug", -1, 2, 3)}) {
    auto link = std::make_unique<hom::LayoutItemLink>();
    link->Item = std::get<0>(entry);
    link->Type = std::get<1>(entry);
    link->UIDFrom = std::get<2>(entry);
    link->UIDTo = std::get<3>(entry);
    record.Links.push_back(std::move(link));
  }
  // This link is gone after loading, since the record replaces the links made before.
  layout_.LinkItemToType(cup_, 5);
  layout_.LoadItemLinks(&record);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_layout", "Could not locate item 'kettle' in room 'Pantry' !!"));
  // The unknown kettle is left out without stopping the load, so the jug's link moves up to index
  // 1.
  ASSERT_EQ(layout_.GetItemLinks().size(), 2u);
  EXPECT_EQ(layout_.FindLinkedItem(one_), tray_);
  EXPECT_EQ(layout_.FindLinkedItem(two_), jug_);
  EXPECT_EQ(layout_.FindLinkedItem(three_), jug_);
  EXPECT_EQ(layout_.GetItemLinks()[1]->uids, (std::vector<int32_t>{2, 3}));

  ASSERT_TRUE(layout_.PlaceItem(cup_, one_, hom::SnapToWaypoint::kNo));
  // The cup stands on a waypoint by now, so the call is refused with a message and adds no link.
  layout_.LinkItemToType(cup_, 2);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_layout", "Cannot add a layered item 'cup' tp an item link structure!!"));
  EXPECT_EQ(layout_.GetItemLinks().size(), 2u);
}

TEST_F(HOMLayoutItemsTest, ItemsThatDieOrLeaveTheRoomAndTheRoomItselfAreForgotten) {
  ASSERT_TRUE(layout_.PlaceItem(cup_, one_, hom::SnapToWaypoint::kNo));
  ASSERT_TRUE(layout_.PlaceItem(jug_, two_, hom::SnapToWaypoint::kNo));
  layout_.LinkItemToType(tray_, 1);
  // An item of another room going says nothing to the layout.
  hom::HOMRoom other;
  FakeItem stranger(&other);
  // The notice is sent by hand for an item that still exists; the layout reacts to the notice and
  // checks the item's room.
  hom::HOMItemRegistry::Instance().OnRemoved.Notify(&stranger);
  EXPECT_EQ(layout_.GetPlacements().size(), 2u);

  room_.RemoveItem(cup_);
  EXPECT_EQ(layout_.GetWaypointItem(one_), nullptr);
  // The tray is still in the room, but the notice alone is enough to drop its link. The jug's
  // placement is not touched.
  hom::HOMItemRegistry::Instance().OnRemoved.Notify(tray_);
  EXPECT_TRUE(layout_.GetItemLinks().empty());
  EXPECT_EQ(layout_.GetWaypointItem(two_), jug_);

  // The room released (a room the manager does not hold stays alive): the placements and the
  // room go, the geometry stays.
  hom::HOMRoomManager::Instance().ReleaseRoom(&room_);
  EXPECT_EQ(layout_.GetRoom(), nullptr);
  EXPECT_TRUE(layout_.GetPlacements().empty());
  EXPECT_EQ(layout_.GetWaypoints().size(), 3u);
  // The picture is known and the waypoint free, but without a room there is nowhere to put the
  // item.
  EXPECT_EQ(layout_.AddLayeredItem("saucer", "pics/cup.png", one_), nullptr);
}

TEST_F(HOMLayoutItemsTest, RemovingAWaypointWithPurgeTakesItsItemLinksAndPathPlacesWithIt) {
  ASSERT_TRUE(layout_.PlaceItem(cup_, three_, hom::SnapToWaypoint::kNo));
  layout_.AddLink(one_, three_, false);
  layout_.AddLink(one_, two_, false);
  hom::HOMLayoutPath* path = layout_.CreatePath(two_);
  layout_.AddWaypointToPath(path, three_);
  const size_t items = room_.GetItems().size();
  // Purging deletes the waypoint together with the cup on it. The link from the first to the
  // second waypoint survives. The path is left with one point and goes altogether.
  layout_.RemoveWaypoint(three_, hom::WaypointPurge::kPurge);
  EXPECT_EQ(room_.GetItems().size(), items - 1);
  EXPECT_EQ(layout_.GetLinks().size(), 1u);
  EXPECT_TRUE(layout_.GetPaths().empty());
  EXPECT_EQ(layout_.GetWaypoints().size(), 2u);
  // It held the last UID: the next one is handed out again.
  EXPECT_EQ(layout_.GetNextUID(), 2);
  // Adds 3 to waypoints of type 1, so layer 4 becomes 7. The next call sets the layer outright,
  // and its -1 reaches type 0 as well.
  layout_.ShiftLayers(3, hom::LayerShift::kAdd, 1);
  EXPECT_EQ(two_->layer, 7);
  layout_.ShiftLayers(2, hom::LayerShift::kSet, -1);
  EXPECT_EQ(one_->layer, 2);
  // Numbering follows the list from 1, so the second waypoint keeps UID 2.
  layout_.RenumberWaypoints();
  EXPECT_EQ(two_->uid, 2);
  std::vector<HOMLayoutWaypoint*> onTray;
  EXPECT_EQ(layout_.CollectWaypoints(onTray, -1, nullptr), 2);
}

TEST_F(HOMLayoutItemsTest, RemovingAtAPointSaysWhetherAWaypointWentAndLeavesNextUID) {
  ASSERT_TRUE(layout_.PlaceItem(cup_, three_, hom::SnapToWaypoint::kNo));
  layout_.AddLink(two_, three_, false);
  const size_t items = room_.GetItems().size();
  // Only a waypoint of the type asked for is hit.
  EXPECT_FALSE(layout_.RemoveWaypointAt(three_->pos, 0));
  // No waypoint is within reach here, and the nearest one is not taken in its place.
  EXPECT_FALSE(layout_.RemoveWaypointAt(Vec2(0.65f, 0.1f), -1));
  EXPECT_EQ(layout_.GetWaypoints().size(), 3u);
  // 0.01 of the height is 7.7 pixels, inside the 15 pixel reach. The cup and the link go with the
  // waypoint, as with a purge.
  EXPECT_TRUE(layout_.RemoveWaypointAt(Vec2(0.8f, 0.51f), 1));
  EXPECT_EQ(layout_.GetWaypoints(), (std::vector<HOMLayoutWaypoint*>{one_, two_}));
  EXPECT_EQ(room_.GetItems().size(), items - 1);
  EXPECT_TRUE(layout_.GetLinks().empty());
  // The removed waypoint held the last UID, which is not handed out again.
  EXPECT_EQ(layout_.GetNextUID(), 3);
  EXPECT_EQ(layout_.CreateWaypoint(Vec2(), 0, 0.0f, -1, -1)->uid, 4);
}

TEST_F(HOMLayoutItemsTest, AKeptWaypointIsHandedBackWithItsLinksAndGoesBackAtTheEnd) {
  ASSERT_TRUE(layout_.PlaceItem(cup_, one_, hom::SnapToWaypoint::kNo));
  layout_.AddLink(one_, two_, false);
  // Keeping takes the waypoint out of the list and hands ownership to the caller. The link and the
  // placement still point to it, so it has to stay alive until it is put back.
  std::unique_ptr<HOMLayoutWaypoint> kept = layout_.RemoveWaypoint(one_, hom::WaypointPurge::kKeep);
  ASSERT_EQ(kept.get(), one_);
  EXPECT_EQ(layout_.GetWaypoints(), (std::vector<HOMLayoutWaypoint*>{two_, three_}));
  EXPECT_EQ(layout_.GetLinks().size(), 1u);
  EXPECT_EQ(layout_.GetWaypointItem(one_), cup_);
  EXPECT_EQ(layout_.GetNextUID(), 3);
  // Not in the list (any more): nothing to hand over.
  EXPECT_EQ(layout_.RemoveWaypoint(one_, hom::WaypointPurge::kKeep), nullptr);
  EXPECT_EQ(layout_.RemoveWaypoint(nullptr, hom::WaypointPurge::kKeep), nullptr);
  // The place in the list matters beyond its order: a hit test prefers the later of two
  // overlapping waypoints.
  layout_.AddWaypoint(std::move(kept));
  EXPECT_EQ(layout_.GetWaypoints(), (std::vector<HOMLayoutWaypoint*>{two_, three_, one_}));
  EXPECT_EQ(layout_.FindWaypointAt(Vec2(0.2f, 0.5f), -1), one_);
}

}  // namespace
