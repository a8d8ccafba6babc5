// The item-animation base: its default answers, its swap and instant placement, the kinds'
// factory with its key[parameter] names, and handing a list of items to an animation.
#include "hom/itemanims/hom_minigame_itemanim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameItemAnim;
using hom::HOMMinigameItemAnimFactory;
using Lines = std::vector<std::string>;

// Where the probe kinds write their calls (creators take the mini-game alone).
Lines* g_itemAnimJournal = nullptr;

void NoteItemAnim(const std::string& line) {
  // The journal is set only while a fixture lives; a probe used outside that time writes nothing.
  if (g_itemAnimJournal) g_itemAnimJournal->push_back(line);
}

// Points are compared as text rounded to three decimals, which hides small float differences.
std::string FormatItemAnimPoint(const Vec2& p) { return FormatString("(%.3f, %.3f)", p.x, p.y); }

// A kind that keeps every answer of the base.
class BareItemAnim : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
};

// A probe kind recording the requests the tests make of it: "show <item> <value> <extra>",
// "hide ...", "pair <item1> <item2> <a> <b> <target1> <target2> <c> <d>".
class ProbeItemAnim : public BareItemAnim {
 public:
  using BareItemAnim::BareItemAnim;
  // Answers true, unlike the base, so a caller sees the request as taken over by the animation.
  bool ShowItem(HOMItem* item, int value, int extra) override {
    NoteItemAnim("show " + item->GetName() + " " + std::to_string(value) + " " + std::to_string(extra));
    return true;
  }
  bool HideItem(HOMItem* item, int value, int extra) override {
    NoteItemAnim("hide " + item->GetName() + " " + std::to_string(value) + " " + std::to_string(extra));
    return true;
  }
  // Both items are dereferenced without a check, so a swap that lacks an item must be turned away
  // before it gets here.
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override {
    NoteItemAnim("pair " + item1->GetName() + " " + item2->GetName() + " " + std::to_string(a) + " " +
                 std::to_string(b) + " " + FormatItemAnimPoint(target1) + " " + FormatItemAnimPoint(target2) + " " +
                 std::to_string(c) + " " + std::to_string(d));
    return true;
  }
};

// Creators hand out a bare new object; the factory's Create returns it in a unique_ptr, which then
// owns it.
HOMMinigameItemAnim* MakeProbeItemAnim(hom::HOMMinigameBase* minigame) { return new ProbeItemAnim(minigame); }
HOMMinigameItemAnim* MakeBareItemAnim(hom::HOMMinigameBase* minigame) { return new BareItemAnim(minigame); }
// Stands for a registered key whose creator fails to make anything.
HOMMinigameItemAnim* MakeNoItemAnim(hom::HOMMinigameBase*) { return nullptr; }

// A fake mini-game in a room of three items, "cup", "jug" and "tray" (0.1 × 0.1 of the screen),
// the probe kind registered as "fade" and the bare one as "scale".
class HOMMinigameItemAnimTest : public ::testing::Test {
 protected:
  HOMMinigameItemAnimTest() {
    g_itemAnimJournal = &journal_;
    // A room of 1000 pixels turns the items' 100 pixels into 0.1 of the screen, the size the swap
    // targets are worked out from.
    room_.SetPixelSize(1000, 1000);
    for (const char* name : {"cup", "jug", "tray"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, std::string(name) + ".png", 0, 0, 100, 100, 1, "");
      // The bare pointer is taken before the move below hands the item to the room, which owns it
      // from then on.
      items_.push_back(item.get());
      room_.AddItem(std::move(item));
    }
    // The first items of a run read the item table; what that logs is not the tests' business.
    log_.Clear();
    // The last argument tells whether a creator already registered under the key is replaced;
    // false keeps the earlier one.
    factory().Register(&MakeProbeItemAnim, "fade", false);
    factory().Register(&MakeBareItemAnim, "scale", false);
  }
  ~HOMMinigameItemAnimTest() override {
    // The factory is shared by the whole process, so the probe kinds must be taken out again or
    // later tests would find them under real names.
    factory().Reset();
    // journal_ dies with the fixture, so the global pointer to it must not outlive this point.
    g_itemAnimJournal = nullptr;
  }
  static HOMMinigameItemAnimFactory& factory() { return HOMMinigameItemAnimFactory::Instance(); }

  Lines journal_;
  LogCapture log_;
  RecordingItemStore store_;
  MinigameTrace trace_;
  hom::HOMRoom room_;
  // Takes the addresses of trace_ and room_, so it is declared after them and destroyed before
  // them.
  FakeMinigame minigame_{"puzzle", &trace_, &room_};
  std::vector<HOMItem*> items_;
};

TEST_F(HOMMinigameItemAnimTest, NamesGiveTheirKindWithTheBracketedParameter) {
  // The key is what stands before the first bracket, in either case, and the parameter runs up to
  // the last closing one: "Scale[2]]" gives "2]". An unclosed bracket, an empty key and brackets
  // in the wrong order make nothing, while empty brackets are allowed and give an empty parameter.
  const struct {
    const char* name;
    bool made;
    bool probe;
    const char* parameter;
  } cases[] = {
      {"fade[0.5]", true, true, "0.5"}, {"FADE", true, true, ""},      {"Scale[2]]", true, false, "2]"},
      {"scale[2", false, false, ""},    {"[fade]", false, false, ""},  {"nosuch[1]", false, false, ""},
      {"", false, false, ""},           {"fade[]", true, true, ""},    {"fade]x[", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<HOMMinigameItemAnim> anim = factory().Create(c.name, &minigame_);
    ASSERT_EQ(anim != nullptr, c.made);
    // Names that make nothing have passed by now, and there is no object left to look at.
    if (!anim) continue;
    EXPECT_EQ(dynamic_cast<ProbeItemAnim*>(anim.get()) != nullptr, c.probe);
    EXPECT_EQ(anim->GetParameterText(), c.parameter);
    EXPECT_EQ(anim->GetMinigame(), &minigame_);
  }
  // Refused names are silent: neither "nosuch[1]" nor "scale[2" leaves a log line.
  EXPECT_TRUE(log_.Lines().empty());
  // The first creator of a key stays unless replaced; a creator making nothing gives nothing.
  factory().Register(&MakeBareItemAnim, "FADE", false);
  EXPECT_NE(dynamic_cast<ProbeItemAnim*>(factory().Create("fade", &minigame_).get()), nullptr);
  // Replacing works under the same key, and the null from the new creator reaches the caller as an
  // empty pointer, with no fallback to the earlier kind.
  factory().Register(&MakeNoItemAnim, "fade", true);
  EXPECT_EQ(factory().Create("fade[1]", &minigame_), nullptr);
}

TEST_F(HOMMinigameItemAnimTest, TheBaseAnswersEveryRequestWithNoAndPlacesNothingUnlessInstant) {
  BareItemAnim anim(&minigame_);
  HOMItem* cup = items_[0];
  HOMItem* jug = items_[1];
  EXPECT_FALSE(anim.IsInstant());
  EXPECT_FALSE(anim.ShowItem(cup, 0, 0));
  EXPECT_FALSE(anim.HideItem(cup, 1, 0));
  EXPECT_FALSE(anim.MoveItem(cup, Vec2(0.5f, 0.5f), nullptr, nullptr));
  EXPECT_FALSE(anim.NotifyItem(cup, 0));
  EXPECT_FALSE(anim.OnItemWrong(cup, 0));
  EXPECT_FALSE(anim.RotateItem(cup, 0.0f, 90.0f, Vec2(), false, 0));
  EXPECT_FALSE(anim.Command("go", 1, nullptr));
  EXPECT_FALSE(anim.WantsItemList());
  EXPECT_FALSE(anim.IsItemBusy(cup, false));
  // The one yes among the default answers: items may be cancelled unless a kind says otherwise.
  EXPECT_TRUE(anim.CanCancelItems());
  EXPECT_EQ(anim.GetItemEvent(0), nullptr);
  EXPECT_EQ(anim.GetGameFlag(), 1);
  EXPECT_EQ(anim.GetAnimateMoves(), 0);
  EXPECT_EQ(anim.GetIndex(), -1);
  EXPECT_FALSE(anim.IsFinished());
  anim.SetAnimateMoves(1);
  EXPECT_EQ(anim.GetAnimateMoves(), 1);

  const Vec2 cupAt = cup->GetPosition(hom::Placement::kAbsolute);
  // Without the instant switch the base does nothing and answers false, so placing and re-imaging
  // remain the game's work; the checks below confirm that the cup kept its place and image.
  EXPECT_FALSE(anim.MoveItemPair(cup, jug, 0, 0, Vec2(0.5f, 0.5f), Vec2(0.7f, 0.7f), 0, 0));
  EXPECT_FALSE(anim.SetItemImage(cup, "other.png", 0, 0));
  EXPECT_FALSE(anim.SetItemImageEx(cup, "other.png", true, 0, 0));
  EXPECT_EQ(cup->GetPosition(hom::Placement::kAbsolute), cupAt);
  EXPECT_EQ(cup->GetImage(), "cup.png");

  // With the instant switch of the options the base places and re-images at once.
  hom::HOMSysOpt options;
  // The options object is never handed to the animation, which finds the switch by itself.
  options.instantItemPlacement = 1;
  BareItemAnim instant(&minigame_);
  EXPECT_TRUE(instant.IsInstant());
  EXPECT_TRUE(instant.MoveItemPair(cup, jug, 0, 0, Vec2(0.5f, 0.5f), Vec2(0.7f, 0.7f), 0, 0));
  EXPECT_EQ(cup->GetPosition(hom::Placement::kAbsolute), Vec2(0.5f, 0.5f));
  EXPECT_EQ(jug->GetPosition(hom::Placement::kAbsolute), Vec2(0.7f, 0.7f));
  // Even when instant, the base refuses a pair that lacks an item, an empty image name and a null
  // item.
  EXPECT_FALSE(instant.MoveItemPair(cup, nullptr, 0, 0, Vec2(), Vec2(), 0, 0));
  EXPECT_FALSE(instant.SetItemImage(cup, "", 0, 0));
  EXPECT_FALSE(instant.SetItemImage(nullptr, "other.png", 0, 0));
  EXPECT_TRUE(instant.SetItemImageEx(cup, "other.png", false, 0, 0));
  EXPECT_EQ(cup->GetImage(), "other.png");
}

TEST_F(HOMMinigameItemAnimTest, SwappingAimsEachItemAtItsWaypointPlusItsOffsetThroughTheKind) {
  // The layout borrows the fixture's room and must not delete it, hence kNo.
  hom::HOMLayout layout(&room_, hom::OwnsRoom::kNo);
  hom::HOMLayoutWaypoint* left = layout.CreateWaypoint(Vec2(0.2f, 0.5f), 0, 0.0f, -1, -1);
  hom::HOMLayoutWaypoint* right = layout.CreateWaypoint(Vec2(0.8f, 0.5f), 0, 0.0f, -1, -1);
  // Alignment 1 stands an item on the waypoint with its lower edge, while the left waypoint's
  // default centres it.
  right->alignment = 1;
  std::unique_ptr<HOMMinigameItemAnim> anim = factory().Create("fade", &minigame_);
  HOMItem* cup = items_[0];
  HOMItem* jug = items_[1];
  const Vec2 cupAt = cup->GetPosition(hom::Placement::kAbsolute);
  // Each case leaves out exactly one of the three parts, so each check is tested alone.
  const struct {
    const char* what;
    HOMItem* item2;
    const hom::HOMLayoutWaypoint* waypoint1;
    const hom::HOMLayoutWaypoint* waypoint2;
  } missing[] = {
      {"no second item", nullptr, left, right},
      {"no first waypoint", jug, nullptr, right},
      {"no second waypoint", jug, left, nullptr},
  };
  for (const auto& c : missing) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(anim->SwapItems(cup, c.item2, 1, 2, c.waypoint1, c.waypoint2, Vec2(), Vec2(), 3, 4));
  }
  // Refused swaps never reach the kind's MoveItemPair, which would have written a line.
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(cup->GetPosition(hom::Placement::kAbsolute), cupAt);

  // Centred on the left, standing on the right, each moved by its offset.
  EXPECT_TRUE(anim->SwapItems(cup, jug, 1, 2, left, right, Vec2(0.01f, 0.0f), Vec2(0.0f, -0.02f), 3, 4));
  // The cup's size serves for both targets because all items of the fixture are 100 × 100 pixels.
  const Vec2 size = cup->GetSize();
  // In numbers: x = 0.2 − 0.05 + 0.01 = 0.16 and y = 0.5 − 0.05 = 0.45.
  const Vec2 target1(0.2f - size.x / 2 + 0.01f, 0.5f - size.y / 2);
  // x = 0.8 − 0.05 = 0.75. Standing takes off the full height: y = 0.5 − 0.1 − 0.02 = 0.38.
  const Vec2 target2(0.8f - size.x / 2, 0.5f - size.y - 0.02f);
  // The numbers 1, 2, 3 and 4 pass through unchanged and in order, two before the targets and two
  // after.
  EXPECT_EQ(journal_, Lines{"pair cup jug 1 2 " + FormatItemAnimPoint(target1) + " " + FormatItemAnimPoint(target2) +
                            " 3 4"});
}

TEST_F(HOMMinigameItemAnimTest, OnlyLiveVisibleAcceptedItemsOfAListAreShownOrHidden) {
  std::unique_ptr<HOMMinigameItemAnim> anim = factory().Create("fade", &minigame_);
  // The tray, made invisible, and the null added below must both be skipped; the null would crash
  // the probe if it were passed on.
  items_[2]->SetVisible(false);
  std::vector<HOMItem*> list = items_;
  list.push_back(nullptr);
  hom::AddListItemsToItemAnim(list, anim.get(), hom::ListItemsTo::kShow, nullptr, nullptr, nullptr, nullptr);
  // Without a value callback the value is 0 for showing and, as the next check has it, 1 for
  // hiding.
  EXPECT_EQ(journal_, (Lines{"show cup 0 0", "show jug 0 0"}));
  journal_.clear();
  hom::AddListItemsToItemAnim(list, anim.get(), hom::ListItemsTo::kHide, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(journal_, (Lines{"hide cup 1 0", "hide jug 1 0"}));
  journal_.clear();
  // A value callback and a filter, each with its context.
  int base = 40;
  const std::string refused = "cup";
  hom::AddListItemsToItemAnim(
      list, anim.get(), hom::ListItemsTo::kShow,
      [](HOMItem* item, void* context) { return *static_cast<int*>(context) + static_cast<int>(item->GetName().size()); },
      &base, [](HOMItem* item, void* context) { return item->GetName() != *static_cast<const std::string*>(context); },
      const_cast<std::string*>(&refused));
  // The filter turns the cup away, and the jug's value is the context's 40 plus the 3 letters of
  // its name.
  EXPECT_EQ(journal_, Lines{"show jug 43 0"});
  // No animation: nothing happens.
  hom::AddListItemsToItemAnim(list, nullptr, hom::ListItemsTo::kShow, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace
