#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "hom/familybases/hom_minigame_swap_savedata.h"
#include "hom/familybases/hom_minigame_traceline_savedata.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"

// The families the save records reach through their interfaces, each a plain mini-game over the
// room and record it is given (its item list looked up) that journals what the record asks.

// A swap game (family 5) that owns its pieces and journals each rotation shown as
// "rotate <item> <step>".
class ProbeSwapGame : public hom::HOMMinigameBase, public hom::HOMSwapPieces {
 public:
  static constexpr int kFamilyKind = 5;

  ProbeSwapGame(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameBase(room) {
    SetTag(kFamilyKind);
    Setup(record);
    LookUpItemList();
  }

  std::vector<std::unique_ptr<hom::HOMSwapPiece>>& GetPieces() override { return pieces; }
  std::unique_ptr<hom::HOMSwapPiece> CreatePiece() override { return std::make_unique<hom::HOMSwapPiece>(); }
  void UpdatePieceRotation(hom::HOMSwapPiece* piece) override {
    journal.push_back("rotate " + piece->item.Get()->GetName() + " " + std::to_string(piece->rotationStep));
  }

  std::vector<std::unique_ptr<hom::HOMSwapPiece>> pieces;
  std::vector<std::string> journal;
};

// A links game (family 14) whose round load journals the layout it would load: the record's
// "Layout", "_" and the round index plus one.
class ProbeLinksGame : public hom::HOMMinigameBase, public hom::HOMLinksRounds {
 public:
  ProbeLinksGame(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameBase(room) {
    SetTag(kFamilyKind);
    Setup(record);
  }

  int32_t GetRoundIndex() const override { return round; }
  void SetRoundIndex(int32_t index) override { round = index; }
  void LoadRound() override { journal.push_back("load " + GetInfo()->Layout + "_" + std::to_string(round + 1)); }

  int32_t round = 0;
  std::vector<std::string> journal;
};

// A trace-line game whose set-up journals the segment index it starts from as "init <index>".
class ProbeTraceLineGame : public hom::HOMMinigameBase, public hom::HOMTraceLineSegments {
 public:
  ProbeTraceLineGame(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameBase(room) { Setup(record); }

  int32_t GetSegmentIndex() const override { return segment; }
  void SetSegmentIndex(int32_t index) override { segment = index; }
  void InitSegments() override { journal.push_back("init " + std::to_string(segment)); }

  int32_t segment = 0;
  std::vector<std::string> journal;
};
