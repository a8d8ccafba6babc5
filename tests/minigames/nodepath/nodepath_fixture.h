#pragma once

// The node-path games' shared fixture: a 1366 × 768 room; the layout "board" of six waypoints
// (UIDs 1..5 and 7, layers 3..6, each linked to the next), UID 7 of Type 3 (2 from 0) that no
// entry of the item list "pieces" matches; that list with a typed entry "stone" (Type 1), a
// range-typed "gem" ('2') and a uid-ranged "key" ('4-5'); a probe node-path game with scripted
// TryPiece and IsSolved; the probe item animation "probe"; a recording textured line; and the
// C random source seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/nodepath/hom_minigame_nodepathbase.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "vfx/effects/simple_text_sfx.h"

namespace nodepath_test {

class PathRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    journal.push_back("message " + text + " " + std::to_string(seconds));
  }
  std::vector<std::string> journal;
};

// Every draw as "from.x from.y to.x to.y width colour".
class RecordingLine : public vfx::VFXTexturedLine {
 public:
  struct Drawn {
    Vec2 from;
    Vec2 to;
    float width;
    uint32_t colour;
  };
  void SetEnds(const Vec2& from, const Vec2& to) override {
    from_ = from;
    to_ = to;
  }
  void Render(const Vec2&, float) override { drawn.push_back({from_, to_, GetWidth(), GetColour()}); }
  std::vector<Drawn> drawn;

 private:
  Vec2 from_;
  Vec2 to_;
};

// Journals its reports as "correct <name> <sound>" / "wrong <name>"; TryPiece and IsSolved
// answer as scripted; neighbours follow the layout's links.
class ProbeNodepath : public hom::HOMMinigameNodepathBase {
 public:
  ProbeNodepath(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigameNodepathBase(room), journal_(journal) {}
  bool TryPiece(hom::HOMNodepathPiece* piece) override {
    journal_->push_back("try " + piece->item.Get()->GetName());
    return goodMove;
  }
  bool IsSolved() override { return roundSolved; }
  void GetNeighbours(hom::HOMLayoutWaypoint* node, std::vector<hom::HOMLayoutWaypoint*>& out, bool) override {
    for (const auto& link : GetLayout()->GetLinks()) {
      if (link->from == node) out.push_back(link->to);
      if (link->to == node) out.push_back(link->from);
    }
  }
  bool UsesRoundFilter() override { return roundFilter; }
  bool HasInactivePieces() override { return inactivePieces; }
  bool DisconnectsOnClick() override { return disconnects; }
  bool CanDisconnect(hom::HOMNodepathPiece*) override { return canDisconnect; }
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName() + (playSound ? " sound" : ""));
  }
  void OnItemWrong(hom::HOMItem* item) override { journal_->push_back("wrong " + item->GetName()); }
  void InitUI() override {
    journal_->push_back("initui");
    HOMMinigameNodepathBase::InitUI();
  }

  bool goodMove = true;
  bool roundSolved = false;
  bool roundFilter = false;
  bool inactivePieces = false;
  bool disconnects = false;
  bool canDisconnect = true;

 private:
  std::vector<std::string>* journal_;
};

struct Waypoint {
  int uid;
  int type;
  int layer;
};

class NodepathFixture : public ::testing::Test {
 protected:
  NodepathFixture() {
    for (const char* name : {"stone", "gem", "key", "path"}) {
      graphics_.AddImage(std::string("pics/") + name + ".png", 40, 40);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("pics/") + name + ".png"));
    }
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    room_.SetPixelSize(1366, 768);
    record_.Name = "paths";
    record_.Type = "probe";
    record_.ItemList = "pieces";
    record_.Layout = "board";
    record_.ItemAnim = "probe";
    WriteLayout({{1, 0, 3}, {2, 0, 4}, {3, 1, 5}, {4, 1, 6}, {5, 0, 3}, {7, 2, 4}});
    ListEntries({"Item = \"stone\", CustomData = \"type[1]\"", "Item = \"gem\", CustomData = \"type['2']\"",
                 "Item = \"key\", CustomData = \"uid['4-5']\""});
    CRandSeed(1);
    ResetProbeItemAnims();
    RegisterProbeItemAnim("probe");
  }
  ~NodepathFixture() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
    ResetProbeItemAnims();
  }

  // Writes "layouts/board.lua": the waypoints at x = 0.1 × UID, y = 0.5, each linked to the next.
  void WriteLayout(const std::vector<Waypoint>& waypoints) {
    hom::HOMLayout layout(nullptr, hom::OwnsRoom::kNo);
    hom::HOMLayoutWaypoint* previous = nullptr;
    for (const Waypoint& wanted : waypoints) {
      hom::HOMLayoutWaypoint* waypoint =
          layout.CreateWaypoint(Vec2(0.1f * static_cast<float>(wanted.uid), 0.5f), wanted.type, 0.0f, wanted.layer, -1);
      waypoint->uid = wanted.uid;
      if (previous) layout.AddLink(previous, waypoint, false);
      previous = waypoint;
    }
    std::filesystem::create_directories("layouts");
    ASSERT_TRUE(layout.Save("layouts/board.lua"));
  }
  void ListEntries(const std::vector<std::string>& fields) {
    std::string table = "{";
    for (const std::string& entry : fields) table += " { Name = \"pieces\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // The probe game, set up with the parameters (not started); the script runs before Setup.
  ProbeNodepath& Make(const std::string& parameters = std::string(),
                      void (*script)(ProbeNodepath&) = nullptr) {
    record_.Parameters.Parse(parameters, true);
    if (game_) game_->EndGame();
    game_ = std::make_unique<ProbeNodepath>(&room_, &journal_);
    if (script) script(*game_);
    game_->Setup(&record_);
    return *game_;
  }
  ProbeNodepath& Start(const std::string& parameters = std::string(), void (*script)(ProbeNodepath&) = nullptr) {
    Make(parameters, script);
    game_->StartGame();
    return *game_;
  }
  // The piece whose item bears the name.
  hom::HOMNodepathPiece* Piece(const std::string& name) const {
    for (const auto& piece : game_->GetPieces()) {
      if (piece->item && piece->item.Get()->GetName() == name) return piece.get();
    }
    return nullptr;
  }
  hom::HOMNodepathPiece* PieceOnUid(int uid) const {
    for (const auto& piece : game_->GetPieces()) {
      if (piece->node && piece->node->uid == uid) return piece.get();
    }
    return nullptr;
  }
  std::vector<std::string> PieceNames() const {
    std::vector<std::string> names;
    for (const auto& piece : game_->GetPieces()) names.push_back(piece->item.Get()->GetName());
    return names;
  }
  int CountAnim(const std::string& call) const {
    const auto& calls = ProbeItemAnims().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // The probe's calls that start with the prefix, in order.
  std::vector<std::string> AnimCalls(const std::string& prefix) const {
    std::vector<std::string> calls;
    for (const std::string& call : ProbeItemAnims().calls) {
      if (call.compare(0, prefix.size(), prefix) == 0) calls.push_back(call);
    }
    return calls;
  }
  // Puts a recording line on the current path in place of the one the game made.
  RecordingLine& RecordLine() {
    auto line = std::make_unique<RecordingLine>();
    RecordingLine& recording = *line;
    game_->GetCurrentPath()->line = std::move(line);
    return recording;
  }

  RecordingGraphics graphics_{1366, 768};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMSysOpt options_;
  DataFolder data_;
  PathRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::vector<std::string> journal_;
  std::unique_ptr<ProbeNodepath> game_;
};

}  // namespace nodepath_test
