#pragma once

// The swap kinds' fixture over the swap fixture: a game of any kind set up over the list "tiles",
// its pieces found by item name, and a row of six items, the wheels wheel_001 .. wheel_003 and
// the bolts bolt_001 .. bolt_003, listed as two entries with three variations each.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/minigames/swaps/swap_fixture.h"

namespace swap_test {

class SwapKindFixture : public SwapFixture {
 protected:
  ~SwapKindFixture() override { Close(); }

  // Sets the game up over the list with the parameters (not started).
  hom::HOMMinigameSwapBase& Play(std::unique_ptr<hom::HOMMinigameSwapBase> game,
                                 const std::string& parameters = std::string()) {
    Close();
    record_.Parameters.Parse(parameters, true);
    kind_ = std::move(game);
    kind_->Setup(&record_);
    return *kind_;
  }
  void Close() {
    if (kind_) kind_->EndGame();
    kind_.reset();
  }
  hom::HOMSwapPiece* Piece(const std::string& name) const {
    for (const auto& piece : kind_->GetPieces()) {
      if (ProbeSwap::NameOf(piece.get()) == name) return piece.get();
    }
    return nullptr;
  }
  hom::HOMSwapPiece* Slot(size_t index) const { return kind_->GetPieces()[index].get(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& piece : kind_->GetPieces()) names.push_back(ProbeSwap::NameOf(piece.get()));
    return names;
  }
  void LaySix() {
    int x = 40;
    for (const char* name : {"wheel_001", "wheel_002", "wheel_003", "bolt_001", "bolt_002", "bolt_003"}) {
      AddItem(name, x, 60, 80, 60);
      x += 120;
    }
    ListEntries({"Item = \"wheel\", VariationC = 3, CustomData = \"wheels\"",
                 "Item = \"bolt\", VariationC = 3, CustomData = \"bolts\""});
  }

  std::unique_ptr<hom::HOMMinigameSwapBase> kind_;
};

}  // namespace swap_test
