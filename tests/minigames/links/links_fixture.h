#pragma once

// The links games' shared fixture: a 1000 × 1000 room and the layout "maze" of six waypoints
// (UIDs 1..6, layer 2, 50 × 50 pixel pieces centred on them):
//
//   1 (0.2, 0.2) ── 2 (0.5, 0.2)     4 (0.8, 0.2)
//   │               │                │
//   3 (0.2, 0.5) ───┼──────────────  6 (0.8, 0.5)
//                   │
//                   5 (0.5, 0.8)
//
// with the links 1-2 and 1-3 (a junction at 0° and 90° from node 1), 2-5 and 3-6 (the one
// crossing pair) and 4-6; "maze_2" holds two linked waypoints. The item list "knots" has the
// ranged entry "A" ("3-5"), the plain "B", the static "C" ("1") and the decoration "D"
// ("background"). The line item is the landed link-line item over recording textured lines;
// the probe games answer IsSolved / IsRoundSolved as the test scripts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/common/hom_item_links.h"
#include "minigames/links/hom_minigame_linkdraw.h"
#include "minigames/links/hom_minigame_links.h"
#include "minigames/run_state.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/simple_text_sfx.h"

namespace links_test {

// A textured line that takes any texture, so that the line item is drawable without images.
class RecordingLine : public vfx::VFXTexturedLine {
 public:
  bool SetTexture(const std::string& file, int, float width) override {
    texture = file;
    SetWidth(width > 0.0f ? width : 0.01f);
    return true;
  }
  std::string texture;
};

class LinksRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    journal.push_back("message " + text + " " + std::to_string(seconds));
  }
  void ShowCombinationHint(hom::HOMItem* item, hom::HOMItem* partner) override {
    journal.push_back("pair hint " + (item ? item->GetName() : std::string("-")) + " " +
                      (partner ? partner->GetName() : std::string("-")));
  }
  std::vector<std::string> journal;
};

// A piece the layout makes: hit inside its rectangle.
class RectPiece : public FakeItem {
 public:
  using FakeItem::FakeItem;
  bool HitTest(const Vec2& point) override {
    const Vec2 at = GetPosition(hom::Placement::kAbsolute);
    const Vec2& size = GetSize();
    return point.x >= at.x && point.y >= at.y && point.x < at.x + size.x && point.y < at.y + size.y;
  }
};

inline std::unique_ptr<hom::HOMItemLinks> MakeRecordedLineItem(hom::HOMRoom* room) {
  return std::make_unique<hom::HOMItemLinks>(room, [] { return std::make_unique<RecordingLine>(); });
}

class ProbeLinks : public hom::HOMMinigameLinksBase {
 public:
  using HOMMinigameLinksBase::HOMMinigameLinksBase;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
  bool IsSolved() override { return solved; }
  bool solved = false;
};

class ProbeLinkDraw : public hom::HOMMinigameLinkDrawBase {
 public:
  using HOMMinigameLinkDrawBase::HOMMinigameLinkDrawBase;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
  bool IsRoundSolved() const override { return roundSolved; }
  bool roundSolved = false;
};

class LinksFixture : public ::testing::Test {
 protected:
  LinksFixture() {
    minigames::ResetMinigamesState();
    for (const char* name : {"A", "B", "C", "D"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 50, 50);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
    }
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<RectPiece>(room); });
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "A" }, { Name = "B" }, { Name = "C" } })");
    hom::HOMItem::UseItemTable(items_.get());
    data_.Write("layouts/maze.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.5, 0.2 }, Layer = 2 },"
                "  { UID = 3, Pos = { 0.2, 0.5 }, Layer = 2 }, { UID = 4, Pos = { 0.8, 0.2 }, Layer = 2 },"
                "  { UID = 5, Pos = { 0.5, 0.8 }, Layer = 2 }, { UID = 6, Pos = { 0.8, 0.5 }, Layer = 2 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 1, LinkTo = 3 }, { LinkFrom = 2, LinkTo = 5 },"
                "  { LinkFrom = 3, LinkTo = 6 }, { LinkFrom = 4, LinkTo = 6 } }");
    data_.Write("layouts/maze_2.lua",
                "Waypoints = { { UID = 1, Pos = { 0.3, 0.3 }, Layer = 5 }, { UID = 2, Pos = { 0.7, 0.3 }, Layer = 5 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 } }");
    room_.SetPixelSize(1000, 1000);
    record_.Name = "knot";
    record_.ItemList = "knots";
    record_.Layout = "maze";
    record_.CustomData = "rope";
    ListEntries({"Item = \"A\", CustomData = \"3-5\"", "Item = \"B\"",
                 "Item = \"C\", CustomData = \"1\", IsStatic = true", "Item = \"D\", CustomData = \"background\""});
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
    CRandSeed(1);
    ResetProbeItemAnims();
  }
  ~LinksFixture() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMInteractionManager::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
    ResetProbeItemAnims();
    minigames::ResetMinigamesState();
    // A drag a test ended with its button held must not reach the next test as a press.
    Mouse().ButtonUp(0, 0);
    Mouse().Update(0.0f);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  void ListEntries(const std::vector<std::string>& fields) {
    std::string table = "{";
    for (const std::string& entry : fields) table += " { Name = \"knots\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // A plain room item (a decoration's) of that pixel rectangle.
  hom::HOMItem* AddItem(const std::string& name, int x, int y) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", x, y, 50, 50, 1, "");
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // The probe game of that kind over the record with these parameters, set up (not started).
  template <typename Game>
  Game& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    if (game_) game_->EndGame();
    game_.reset();
    auto game = std::make_unique<Game>(&room_);
    Game& made = *game;
    made.SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    game_ = std::move(game);
    made.Setup(&record_);
    return made;
  }
  template <typename Game>
  Game& Started(const std::string& parameters = std::string()) {
    Game& game = Make<Game>(parameters);
    game.StartGame();
    return game;
  }
  hom::HOMLinkPiece* PieceAt(int uid) const {
    return game_->FindPieceByWaypoint(game_->GetLayout()->FindWaypoint(uid), hom::PieceWaypoint::kSlot);
  }
  hom::HOMItem* ItemAt(int uid) const {
    hom::HOMLinkPiece* piece = PieceAt(uid);
    return piece ? piece->item.Get() : nullptr;
  }
  std::string NameAt(int uid) const {
    hom::HOMItem* item = ItemAt(uid);
    return item ? item->GetName() : std::string("-");
  }
  hom::HOMLink* LinkOf(int a, int b) const { return game_->FindLink(PieceAt(a), PieceAt(b)); }
  const hom::HOMItemLinks::LINK* LineOf(int a, int b) const {
    hom::HOMLink* link = LinkOf(a, b);
    return link ? game_->GetLineItem()->FindLink(link->lineId) : nullptr;
  }
  static Vec2 Centre(const hom::HOMItem* item) { return item->GetCenter(hom::Placement::kAbsolute); }
  static Vec2 Where(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }
  int CountAnim(const std::string& call) const {
    int count = 0;
    for (const std::string& line : ProbeItemAnims().calls) count += line == call ? 1 : 0;
    return count;
  }

  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  hom::HOMSysOpt options_;
  LinksRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::HOMMinigameLinksBase> game_;
};

// A links fixture driven through the real drag tracker: its frame timer on a clock the test
// moves, the pointer scripted over the pieces one frame at a time.
template <typename Fixture>
class DragScripted : public Fixture {
 protected:
  DragScripted() {
    timer_.SetSmoothing(0.0f);
    hom::HOMDragTracker::UseFrameTimer(&timer_);
    hom::HOMDragTracker::Instance().Startup();
    this->room_.SetDetached(true);
  }
  ~DragScripted() override {
    if (this->game_) this->game_->EndGame();
    this->game_.reset();
    hom::HOMDragTracker::Instance().Shutdown();
    hom::HOMDragTracker::UseFrameTimer(nullptr);
  }
  // One frame (0.02 s unless given) with the pointer at the point over the item, its button down or up.
  void Frame(const Vec2& point, hom::HOMItem* over, bool down, float seconds = 0.02f) {
    this->Mouse().MouseMove(0, point);
    if (down) {
      this->Mouse().ButtonDown(0, 0);
    } else {
      this->Mouse().ButtonUp(0, 0);
    }
    this->room_.SetPointerItem(0, over);
    clock_.now += seconds;
    timer_.Update();
    this->game_->Tick(seconds);
  }

  FakeClock clock_;
  FrameTimer timer_{clock_};
};

}  // namespace links_test
