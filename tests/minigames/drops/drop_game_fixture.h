#pragma once

// What the drop tests share: a room of pots and vases that journals its hints and messages, an
// item list written by the test, a recording item animation, a recording effect kind for the item
// effects and a game wrapper that journals the sound flag of every correct report.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/drops/hom_minigame_colordropper_group.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/recording_rooms.h"
#include "ui/input/mouse_manager.h"

namespace drops_test {

using Lines = std::vector<std::string>;
using DropPiece = hom::HOMMinigameDropBase::DropEntry;

inline std::string NameOf(const hom::HOMItem* item) { return item ? item->GetName() : std::string("none"); }

// What the recording item animation was asked, and whether it takes image changes and
// placements (showing and hiding items where they stand).
struct AnimBoard {
  Lines calls;
  // "show <item>", "hide <item>" and "release <item>".
  Lines placements;
  bool acceptsImages = false;
  bool acceptsPlacements = false;
  bool busy = false;
};

inline AnimBoard& Anims() {
  static AnimBoard board;
  return board;
}

// An item animation ("droprecord") that journals image changes as "image <item> <image>
// <match>", commands as "command <name> <value> <group>", and correct and wrong items, and its
// placements apart; it takes image changes and placements only when the board says so.
class RecordingDropAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* game) { return new RecordingDropAnim(game); }

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return Anims().busy; }
  bool SetItemImage(hom::HOMItem* item, const std::string& image, int match, int) override {
    Anims().calls.push_back("image " + NameOf(item) + " " + image + " " + std::to_string(match));
    return Anims().acceptsImages;
  }
  bool ShowItemAt(hom::HOMItem* item, const Vec2*) override { return Place("show", item); }
  bool HideItemAt(hom::HOMItem* item, const Vec2*) override { return Place("hide", item); }
  void ReleaseItem(hom::HOMItem* item, bool) override { Place("release", item); }
  bool Command(const std::string& command, int value, void* data) override {
    const auto* group = static_cast<const hom::HOMMinigameColorDropperGroup::ColorGroup*>(data);
    Anims().calls.push_back("command " + command + " " + std::to_string(value) + " " + (group ? group->name : "none"));
    return true;
  }
  bool NotifyItem(hom::HOMItem* item, int) override {
    Anims().calls.push_back("correct " + NameOf(item));
    return true;
  }
  bool OnItemWrong(hom::HOMItem* item, int) override {
    Anims().calls.push_back("wrong " + NameOf(item));
    return true;
  }

 private:
  static bool Place(const std::string& what, hom::HOMItem* item) {
    Anims().placements.push_back(what + " " + NameOf(item));
    return Anims().acceptsPlacements;
  }
};

// The game with every correct report journaled as "correct <item> sound" or "... quiet".
template <typename Game>
class Journaled : public Game {
 public:
  explicit Journaled(hom::HOMRoom* room) : Game(room) {}
  void OnItemCorrect(hom::HOMItem* item, int value, bool playSound) override {
    reports.push_back("correct " + NameOf(item) + (playSound ? " sound" : " quiet"));
    Game::OnItemCorrect(item, value, playSound);
  }
  Lines reports;
};

// A room journaling its hints as "hint <item>", "pair <first> <second>" and "hints <items...>"
// (for a list, also an empty one), and its messages as the message line room does.
class DropRoom : public MessageLineRoom {
 public:
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    std::string line = "hints";
    for (hom::HOMItem* item : items) line += " " + NameOf(item);
    journal.push_back(line);
  }
  void ShowHintOnItem(hom::HOMItem* item, int) override { journal.push_back("hint " + NameOf(item)); }
  void ShowCombinationHint(hom::HOMItem* item, hom::HOMItem* partner) override {
    journal.push_back("pair " + NameOf(item) + " " + NameOf(partner));
  }
  Lines journal;
};

// One item-list entry: the item's name, its CustomData, its Params and its "IsStatic".
struct Piece {
  std::string item;
  std::string data{};
  std::string params{};
  bool isStatic = false;
};

// An 800 × 600 room whose items stand side by side, 80 pixels wide; the record "paints" over the
// item list "paints"; the item animation "droprecord"; the effect records "paints_oncorrect" and
// "paints_onwrong" of a recording kind, journaled as "effect <record> <x>,<y>" in pixels.
class DropGameTest : public ::testing::Test {
 protected:
  DropGameTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "paints";
    record_.Type = "colordrop";
    record_.ItemList = "paints";
    Anims() = AnimBoard();
    hom::HOMMinigameItemAnimFactory::Instance().Register(&RecordingDropAnim::Make, "droprecord", true);
    hom::HOMEffectFactory::Instance().Register(
        "recorded",
        [this](const hom::EffectInfo* info) {
          auto effect = std::make_unique<RecordedEffect>(info, &effects_);
          return std::unique_ptr<hom::HOMEffect>(std::move(effect));
        },
        hom::HOMEffectFactory::Present::kReplace);
    effectTable_ = data_.Read<hom::EffectData>(
        R"({ { Name = "paints_oncorrect", Type = "recorded" }, { Name = "paints_onwrong", Type = "recorded" } })");
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
    Mouse().MouseMove(0, Vec2(0.5f, 0.5f));
    CRandSeed(1);
  }
  ~DropGameTest() override {
    game_.reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
    hom::HOMEffectFactory::Instance().Reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  hom::HOMItem* Item(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name, 80 * placed_++, 100, 80, 80, 1, "");
    item->SetActive(true);
    item->SetVisible(true);
    hom::HOMItem* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // Writes the item list "paints" of the pieces and makes it the one the games read.
  void List(const std::vector<Piece>& pieces) {
    std::string table = "{";
    for (const Piece& piece : pieces) {
      table += " { Name = \"paints\", Item = \"" + piece.item + "\", CustomData = \"" + piece.data +
               "\", Params = \"" + piece.params + "\"" + (piece.isStatic ? ", IsStatic = true" : "") + " },";
    }
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // The game over the list, set up from the record.
  template <typename Game>
  Journaled<Game>& Make(const std::vector<Piece>& pieces) {
    List(pieces);
    game_.reset();
    auto game = std::make_unique<Journaled<Game>>(&room_);
    Journaled<Game>* made = game.get();
    game->Setup(&record_);
    game_ = std::move(game);
    return *made;
  }
  void Parameters(const std::string& text) { record_.Parameters.Parse(text, true); }

  static DropPiece* PieceOf(const hom::HOMMinigameDropBase& game, const std::string& item) {
    for (const auto& entry : game.GetEntries()) {
      if (NameOf(entry->item.Get()) == item) return entry.get();
    }
    return nullptr;
  }
  // Selects the source and drops it on the target, as two clicks.
  void Drop(hom::HOMMinigameDropBase& game, const std::string& source, const std::string& target) {
    ASSERT_EQ(game.OnItemClicked(Find(source)), 1) << source;
    ASSERT_EQ(game.OnItemClicked(Find(target)), 1) << target;
  }

  Lines effects_;
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  DropRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::EffectData> effectTable_;
  std::unique_ptr<hom::HOMMinigameBase> game_;
  int placed_ = 0;

 private:
  class RecordedEffect : public hom::HOMEffect {
   public:
    RecordedEffect(const hom::EffectInfo* info, Lines* journal) : HOMEffect(info), journal_(journal) {}
    void Start() override {
      const Vec2 at = GetPosition();
      char line[96];
      std::snprintf(line, sizeof line, " %.0f,%.0f", at.x * 800.0f, at.y * 600.0f);
      journal_->push_back("effect " + GetRecord()->Name + line);
      HOMEffect::Start();
    }

   private:
    Lines* journal_;
  };
};

}  // namespace drops_test
