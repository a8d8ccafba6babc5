#pragma once

// The tangram game's fixture, over the grid fixture on a 1366 × 768 screen and room: the tangram
// record "Garden" ("tangram/garden.lua": a piece of a square and a triangle at (0.3, 0.5) and a
// square at (0.5, 0.5), with its round-2 twin "tangram/garden_002.lua" of one square at
// (0.6, 0.4)) and the record "Trio" (three squares along y = 0.3); the layouts "board" and
// "board_002" of three waypoints, "pair" of two and "bare" of none; the mini-game record "tg"; a
// recording item animation "tangramrec" with move and turn events; a room whose only item is a
// screen-sized backdrop; the scripted mouse; the C random source seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "minigames/tangram/hom_tanagram_layout.h"
#include "minigames/tangram/tangram_data.h"
#include "script/state_cache.h"
#include "tests/minigames/tangram/tangram_grid_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/room_layout_file.h"
#include "ui/input/mouse_manager.h"

namespace tangram_test {

inline Vec2 Px(float x, float y) { return Vec2(x / 1366.0f, y / 768.0f); }

// What the recording item animation was asked and which requests it takes.
struct TurnBoard {
  std::vector<std::string> calls;
  std::set<std::string> takes;  // "move", "rotate"
  std::set<std::string> busy;   // item names
  std::set<int> busyModes;      // the modes they are busy in (every mode when empty)
  float from = 0.0f;
  float to = 0.0f;
  Vec2 pivot;
  Vec2 target;
  num::NotifyEvent<hom::HOMItem> events[2];
};
inline TurnBoard& Turns() {
  static TurnBoard board;
  return board;
}

class RecordingTurnAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* game) { return new RecordingTurnAnim(game); }

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool IsItemBusy(hom::HOMItem* item, int mode) override {
    return Turns().busy.count(item->GetName()) > 0 && (Turns().busyModes.empty() || Turns().busyModes.count(mode) > 0);
  }
  bool RotateItem(hom::HOMItem* item, float from, float to, const Vec2& pivot, bool, int) override {
    Turns().from = from;
    Turns().to = to;
    Turns().pivot = pivot;
    return Note("rotate", item);
  }
  bool MoveItem(hom::HOMItem* item, Vec2 target, hom::HOMItem*, hom::HOMLayoutWaypoint*) override {
    Turns().target = target;
    return Note("move", item);
  }
  num::NotifyEvent<hom::HOMItem>* GetItemEvent(int kind) override {
    return kind == 0 || kind == 1 ? &Turns().events[kind] : nullptr;
  }

 private:
  static bool Note(const std::string& call, hom::HOMItem* item) {
    Turns().calls.push_back(call + " " + item->GetName());
    return Turns().takes.count(call) > 0;
  }
};

// A room that journals its messages.
class TangramRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    journal.push_back("message " + text + " " + std::to_string(seconds));
  }
  std::vector<std::string> journal;
};

// The recording UI, keeping whether its buttons are locked and the progress it last showed.
class TangramUI : public RecordingMinigameUI {
 public:
  TangramUI(hom::HOMRoom* room, PartJournal* journal) : RecordingMinigameUI(room, journal) {}
  void LockButtons(bool on) override { locked = on; }
  void RefreshNoList() override { bar = GetMinigame() ? GetMinigame()->GetProgress(nullptr, nullptr) : -1.0f; }
  bool locked = false;
  float bar = -1.0f;
};

constexpr const char* kGarden = R"(Tangram = {
  Grid = "grids/two.lua",
  Layout = { Image = "", Pos = { 0.4, 0.5 }, SpriteOffset = { 0, 0 } },
  Pieces = {
    { Pos = { 0.3, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0.03, 0 }, Rotation = 2, Idx = 1 } } },
    { Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } },
  },
})";
constexpr const char* kGardenTwo = R"(Tangram = {
  Grid = "grids/two.lua",
  Layout = { Pos = { 0.6, 0.4 } },
  Pieces = { { Pos = { 0.6, 0.4 }, Elements = { { Idx = 0 } } } },
})";
constexpr const char* kTrio = R"(Tangram = {
  Grid = "grids/two.lua",
  Layout = { },
  Pieces = {
    { Pos = { 0.3, 0.3 }, Elements = { { Idx = 0 } } },
    { Pos = { 0.5, 0.3 }, Elements = { { Idx = 0 } } },
    { Pos = { 0.7, 0.3 }, Elements = { { Idx = 0 } } },
  },
})";

class TangramGameFixture : public ::testing::Test, public TangramGridFixture {
 protected:
  TangramGameFixture() : TangramGridFixture(1366, 768) {
    room_.SetPixelSize(1366, 768);
    room_.SetDetached(true);
    // The room's backdrop, behind everything: the play area is the room's extent.
    auto backdrop = std::make_unique<FakeItem>(&room_);
    backdrop->Init("backdrop", "", 0, 0, 1366, 768, 10, "");
    room_.AddItem(std::move(backdrop));
    record_.Name = "tg";
    record_.Type = "tangram";
    record_.CustomData = "Garden";
    record_.Layout = "board";
    dir.Write("tangram/garden.lua", kGarden);
    dir.Write("tangram/garden_002.lua", kGardenTwo);
    dir.Write("tangram/trio.lua", kTrio);
    tangrams_ = WriteAndReadTable<hom::TangramData>(
        dir, R"({ { Name = "Garden", File = "garden" }, { Name = "Trio", File = "trio" } })");
    hom::HOMMinigameTanagram::UseTangramTable(tangrams_.get());
    Lay("board", {Vec2(0.2f, 0.8f), Vec2(0.5f, 0.8f), Vec2(0.8f, 0.8f)});
    Lay("board_002", {Vec2(0.3f, 0.7f), Vec2(0.6f, 0.7f), Vec2(0.9f, 0.7f)});
    Lay("pair", {Vec2(0.2f, 0.8f), Vec2(0.8f, 0.8f)});
    Lay("bare", {});
    Turns().calls.clear();
    Turns().takes.clear();
    Turns().busy.clear();
    Turns().busyModes.clear();
    hom::HOMMinigameItemAnimFactory::Instance().Register(&RecordingTurnAnim::Make, "tangramrec", true);
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
    CRandSeed(1);
  }
  ~TangramGameFixture() override {
    End();
    hom::HOMMinigameTanagram::UseTangramTable(nullptr);
    script::StateCache::Instance().Reset();
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  static void Lay(const std::string& name, const std::vector<Vec2>& points) {
    RoomLayoutFile file;
    for (const Vec2& point : points) file.layout.CreateWaypoint(point, 0, 0.0f, -1, -1);
    std::filesystem::create_directories("layouts");
    ASSERT_TRUE(file.layout.Save("layouts/" + name + ".lua"));
  }

  // The game set up with the parameters (not started).
  hom::HOMMinigameTanagram& Make(const std::string& parameters = std::string()) {
    End();
    record_.Parameters.Parse(parameters, true);
    game_ = std::make_unique<hom::HOMMinigameTanagram>(&room_);
    game_->Setup(&record_);
    return *game_;
  }
  hom::HOMMinigameTanagram& Start(const std::string& parameters = std::string()) {
    Make(parameters);
    game_->StartGame();
    room_.SortItems();
    return *game_;
  }
  void End() {
    if (!game_) return;
    game_->SetUI(nullptr);
    game_->EndGame();
    game_.reset();
  }
  void WithUI() {
    ui_ = std::make_unique<TangramUI>(&room_, &uiJournal_);
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
  }

  hom::HOMTanagramPiece* Piece(size_t index) const { return game_->GetPieces().at(index); }
  static Vec2 Where(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }
  // A point on the piece: the middle of its first element.
  static Vec2 Grip(const hom::HOMTanagramPiece* piece) { return piece->GetElement(0)->position; }

  // One frame with the pointer at the point, the button as given; the room sorts as it would.
  void Frame(const Vec2& point, bool down) {
    Mouse().MouseMove(0, point);
    if (down) {
      Mouse().ButtonDown(0, 0);
    } else {
      Mouse().ButtonUp(0, 0);
    }
    game_->Tick(0.02f);
    if (room_.IsSortPending()) room_.SortItems();
  }
  // Hovers the point and presses there: the piece under it is held.
  void Press(const Vec2& point) {
    Frame(point, false);
    Frame(point, true);
  }
  // Presses the piece and lets go with the pointer moved by the offset.
  void Click(const hom::HOMTanagramPiece* piece, Vec2 moved = Vec2()) {
    const Vec2 at = Grip(piece);
    Press(at);
    Frame(at + moved, false);
  }
  // Turns the piece by clicks until it stands at the step.
  void TurnTo(const hom::HOMTanagramPiece* piece, int step) {
    for (int i = 0; i < 8 && piece->GetRotationStep() != step; ++i) Click(piece);
  }
  // Drags the piece until its item stands at the position (absolute), and lets go.
  void DragTo(const hom::HOMTanagramPiece* piece, const Vec2& position) {
    const Vec2 at = Grip(piece);
    const Vec2 point = at + (position - Where(piece));
    Press(at);
    Frame(point, true);
    Frame(point, false);
  }

  RecordingItemStore store_;
  TangramRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::TangramData> tangrams_;
  PartJournal uiJournal_;
  std::unique_ptr<TangramUI> ui_;
  std::unique_ptr<hom::HOMMinigameTanagram> game_;
};

}  // namespace tangram_test
