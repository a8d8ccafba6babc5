#pragma once

// The jigsaw's shared fixture: a 1366 × 768 screen and room with four pieces "p1" .. "p4" on the
// data layers 5 .. 8 and a decoy "d" (layer 6), each 100 × 80 pixels and at home, listed in the
// item list "parts" of the record "puzzle" with data records of their own; a layout "board" of
// five waypoints (the third, UID 3, standing objects on their bottom centre) and one volume; a
// recording item animation; a room that journals its hints and messages; the drag tracker on a
// clock the test moves, the pointer scripted; the C random source seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/room_layout_file.h"
#include "ui/input/mouse_manager.h"

namespace jigsaw_test {

inline Vec2 Px(float x, float y) { return Vec2(x / 1366.0f, y / 768.0f); }

// What the recording item animation was asked, one line per call, and which calls it takes.
struct AnimBoard {
  std::vector<std::string> calls;
  std::set<std::string> takes;  // "rotate", "move", "image", "hide", "show"
  std::set<std::string> busyItems;
  float lastFrom = 0.0f;
  float lastTo = 0.0f;
  Vec2 lastPivot;
  Vec2 lastTarget;
  std::string lastImage;
};
inline AnimBoard& Anim() {
  static AnimBoard board;
  return board;
}

class RecordingJigsawAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* game) { return new RecordingJigsawAnim(game); }

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool IsItemBusy(hom::HOMItem* item, int) override { return Anim().busyItems.count(item->GetName()) > 0; }
  bool RotateItem(hom::HOMItem* item, float from, float to, const Vec2& pivot, bool, int) override {
    Anim().lastFrom = from;
    Anim().lastTo = to;
    Anim().lastPivot = pivot;
    return Note("rotate", item);
  }
  bool MoveItem(hom::HOMItem* item, Vec2 target, hom::HOMItem*, hom::HOMLayoutWaypoint*) override {
    Anim().lastTarget = target;
    return Note("move", item);
  }
  bool SetItemImage(hom::HOMItem* item, const std::string& image, int, int) override {
    Anim().lastImage = image;
    return Note("image", item);
  }
  bool HideItem(hom::HOMItem* item, int value, int) override {
    return Note("hide", item, " " + std::to_string(value));
  }
  bool ShowItem(hom::HOMItem* item, int, int) override { return Note("show", item); }

 private:
  bool Note(const std::string& call, hom::HOMItem* item, const std::string& extra = std::string()) {
    Anim().calls.push_back(call + " " + item->GetName() + extra);
    return Anim().takes.count(call) > 0;
  }
};

// A glow that reports an extent, as a glow lifting its item does.
class ExtentGlow : public hom::HOMGlowBehavior {
 public:
  ExtentGlow(const std::string& name, const Vec2* extent) : HOMGlowBehavior(name), extent_(extent) {}
  bool GetExtent(Vec2* extent) const override {
    if (!extent_) return false;
    *extent = *extent_;
    return true;
  }

 private:
  const Vec2* extent_;
};

// Gives every item made while it lives the extent glow (reporting what `extent` holds then).
class ExtentGlowFactory : public hom::HOMGlowFactory {
 public:
  ExtentGlowFactory() { Install(this); }
  ~ExtentGlowFactory() override { Install(nullptr); }
  std::unique_ptr<hom::HOMGlowBehavior> Create(const std::string& name, hom::HOMItem*) override {
    return std::make_unique<ExtentGlow>(name, &extent);
  }
  Vec2 extent;
};

class JigsawRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) journal.push_back("hint " + (item ? item->GetName() : std::string("none")));
  }
  void ShowMessage(const std::string& text, float seconds, int) override {
    journal.push_back("message " + text + " " + std::to_string(seconds));
  }
  std::vector<std::string> journal;
};

class JigsawOptions : public hom::HOMSysOpt {
 public:
  bool PicksItemStatesEachFrame() override { return picksStates; }
  bool picksStates = false;
};

// The jigsaw with its reports journaled as "correct <name>", "wrong <name>" and "missing <item>".
class ProbeJigsaw : public hom::HOMMinigameJigsaw {
 public:
  ProbeJigsaw(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigameJigsaw(room), journal_(journal) {}
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName());
    HOMMinigameJigsaw::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigameJigsaw::OnItemWrong(item);
  }
  void OnMissingItem(const hom::ItemListEntry* entry) override { journal_->push_back("missing " + entry->Item); }
  using HOMMinigameJigsaw::IsAnyPieceHeld;

 private:
  std::vector<std::string>* journal_;
};

// The recording UI, journaling its locks and plain refreshes and counting its entries.
class JigsawUI : public RecordingMinigameUI {
 public:
  JigsawUI(hom::HOMRoom* room, PartJournal* journal) : RecordingMinigameUI(room, journal), journal(journal) {}
  void LockButtons(bool locked) override { this->locked = locked; }
  void RefreshNoList() override { ++refreshes; }
  void ShowMessage(const std::string& title, const std::string& text) override {
    journal->push_back("ui message '" + title + "' " + text);
  }
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
    names.clear();
    for (int i = 0; i < count; ++i) names.push_back((*entries)[static_cast<size_t>(i)].name);
  }
  bool locked = false;
  int refreshes = 0;
  std::vector<std::string> names;
  PartJournal* journal;
};

class JigsawFixture : public ::testing::Test {
 protected:
  static constexpr const char* kFive = "p1,p2,p3,p4,d";

  JigsawFixture() {
    room_.SetPixelSize(1366, 768);
    room_.SetDetached(true);
    record_.Name = "puzzle";
    record_.Type = "jigsaw";
    record_.ItemList = "parts";
    Anim() = AnimBoard();
    hom::HOMMinigameItemAnimFactory::Instance().Register(&RecordingJigsawAnim::Make, "jigsawrec", true);
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
    CRandSeed(1);
    timer_.SetSmoothing(0.0f);
    hom::HOMDragTracker::UseFrameTimer(&timer_);
    hom::HOMDragTracker::Instance().Startup();
  }
  ~JigsawFixture() override {
    EndCurrent();
    game_.reset();
    kind_.reset();
    hom::HOMDragTracker::Instance().Shutdown();
    hom::HOMDragTracker::UseFrameTimer(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // Items of 100 × 80 pixels with data records, at the pixel positions given, listed in order;
  // "d" has the decoy's custom data. Extra entry fields go after a name as "name|fields".
  void Lay(const std::vector<std::string>& names) {
    std::string records = "{";
    std::string entries = "{";
    for (const std::string& line : names) {
      const std::string name = line.substr(0, line.find('|'));
      const std::string fields = line.find('|') == std::string::npos ? std::string() : ", " + line.substr(line.find('|') + 1);
      records += " { Name = '" + name + "', IsVisible = true, IsActive = true },";
      entries += " { Name = \"parts\", Item = \"" + name + "\"" + (name == "d" ? ", CustomData = \"Decoy\"" : "") + fields + " },";
    }
    items_ = data_.Read<hom::ItemData>(records + " }");
    hom::HOMItem::UseItemTable(items_.get());
    lists_ = data_.Read<hom::ItemListData>(entries + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    int index = 0;
    for (const std::string& line : names) {
      const std::string name = line.substr(0, line.find('|'));
      if (name == "missing") continue;
      const int layer = name == "d" ? 6 : 5 + (index % 4);
      AddItem(name, 120 + 200 * (index % 6), 100 + 200 * (index / 6), layer);
      ++index;
    }
  }
  void LayFive() { Lay({"p1", "p2", "p3", "p4", "d"}); }
  hom::HOMItem* AddItem(const std::string& name, int x, int y, int layer) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", x, y, 100, 80, layer, "");
    item->SetActive(true);
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // The layout "board": five waypoints, the third standing objects on their bottom centre, and
  // one volume over the left half of the screen.
  void LayBoard(int waypoints = 5) {
    RoomLayoutFile file;
    const Vec2 points[] = {Vec2(0.2f, 0.7f), Vec2(0.4f, 0.7f), Vec2(0.6f, 0.7f), Vec2(0.8f, 0.7f), Vec2(0.5f, 0.9f)};
    for (int i = 0; i < waypoints; ++i) {
      hom::HOMLayoutWaypoint* waypoint = file.layout.CreateWaypoint(points[i], 0, 0.0f, -1, -1);
      if (i == 2) waypoint->alignment = 1;
    }
    file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f), 0);
    std::filesystem::create_directories("layouts");
    ASSERT_TRUE(file.layout.Save("layouts/board.lua"));
    record_.Layout = "board";
  }
  // The probe game set up with the parameters (not started).
  ProbeJigsaw& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    EndCurrent();
    kind_.reset();
    game_ = std::make_unique<ProbeJigsaw>(&room_, &journal_);
    game_->Setup(&record_);
    return *game_;
  }
  ProbeJigsaw& Start(const std::string& parameters = std::string()) {
    Make(parameters);
    game_->StartGame();
    return *game_;
  }
  // A jigsaw of a derived kind set up with the parameters (not started), in place of the probe;
  // the frames and look-ups go to it.
  hom::HOMMinigameJigsaw& MakeKind(std::unique_ptr<hom::HOMMinigameJigsaw> game,
                                   const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    EndCurrent();
    game_.reset();
    kind_ = std::move(game);
    kind_->Setup(&record_);
    return *kind_;
  }
  hom::HOMMinigameJigsaw* Game() const { return kind_ ? kind_.get() : game_.get(); }
  void EndCurrent() {
    if (hom::HOMMinigameJigsaw* game = Game()) {
      game->SetUI(nullptr);
      game->EndGame();
    }
  }
  void WithUI() {
    ui_ = std::make_unique<JigsawUI>(&room_, &uiJournal_);
    Game()->SetUI(ui_.get());
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  hom::HOMJigsawPiece* PieceOf(const std::string& name) const { return Game()->FindPiece(Find(name)); }
  static Vec2 Where(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }
  Vec2 Centre(const std::string& name) const { return Find(name)->GetCenter(hom::Placement::kAbsolute); }
  int CountJournal(const std::string& line) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), line));
  }
  static int CountAnim(const std::string& line) {
    return static_cast<int>(std::count(Anim().calls.begin(), Anim().calls.end(), line));
  }

  // One frame with the pointer at the point over the named item ("" none), the button as given.
  void Frame(const Vec2& point, const std::string& over, bool down, float seconds = 0.02f) {
    Mouse().MouseMove(0, point);
    if (down) {
      Mouse().ButtonDown(0, 0);
    } else {
      Mouse().ButtonUp(0, 0);
    }
    room_.SetPointerItem(0, over.empty() ? nullptr : Find(over));
    clock_.now += seconds;
    timer_.Update();
    Game()->Tick(seconds);
  }
  // Hovers the item's centre, then presses it for two frames: the piece is held.
  void Press(const std::string& name) {
    pressPoint_ = Centre(name);
    pressStart_ = Where(Find(name));
    Frame(pressPoint_, name, false);
    Frame(pressPoint_, name, true);
    Frame(pressPoint_, name, true);
  }
  // Drags the pressed piece until its item stands at the position (absolute), and lets go.
  void DragTo(const std::string& name, const Vec2& position) {
    Vec2 anchor;
    hom::HOMDragItem::Instance().GetAnchorOffset(&anchor);
    const Vec2 point = pressPoint_ + (position - pressStart_) - anchor;
    Frame(point, name, true, 0.3f);
    Frame(point, name, true, 0.3f);
    Frame(point, name, false);
  }

  RecordingGraphics graphics_{1366, 768};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  JigsawOptions options_;
  JigsawRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::vector<std::string> journal_;
  PartJournal uiJournal_;
  std::unique_ptr<JigsawUI> ui_;
  FakeClock clock_;
  FrameTimer timer_{clock_};
  Vec2 pressPoint_;
  Vec2 pressStart_;
  std::unique_ptr<ProbeJigsaw> game_;
  std::unique_ptr<hom::HOMMinigameJigsaw> kind_;
};

}  // namespace jigsaw_test
