#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

// One potion poured into the bottle.
struct MF2PouredPotion {
  hom::ItemRef item;
  int weight = 0;
};

// The potion swap ("mf_potionswap"): a picture swap with a potion bottle beside it. The player
// pours a potion into the bottle by dropping it there or by clicking it and then the bottle; up
// to three settle in the bottle's three layers by weight, the heaviest at the bottom (level 3),
// each layer showing its level item's name + "_" + the weight as its image. The reset item
// empties the bottle. The bottle only helps the player reason: the win is the picture swap's.
//
// Data, by an entry's CustomData: "indicator" names the bottle, "indicator[reset]" the reset
// item, "indicator[layer1]" .. "indicator[layer3]" the level items (hidden until filled); these
// are no pieces. "weight[n]" is a potion piece of weight n; a potion's weight is that of the
// entry of the slot it stands in. The room owns the bottle, reset and level items (held weakly).
// Main thread only.
class MF2MinigamePotionSwap : public hom::HOMMinigamePictureSwap {
 public:
  static constexpr size_t kLevels = 3;

  explicit MF2MinigamePotionSwap(hom::HOMRoom* room);
  ~MF2MinigamePotionSwap() override;

  std::string GetTypeName() const override { return "mf_potionswap"; }
  // 1 for a click the bottle took, else the picture swap's answer.
  int OnItemClicked(hom::HOMItem* item) override;
  // The picture swap's pieces; then the bottle's set-up is checked and its levels put in it.
  void BuildPieces() override;
  // A dragged potion let go over the bottle is poured; then it returns or swaps as usual.
  void DropPiece(hom::HOMSwapPiece* piece) override;
  // Takes the "indicator" entries; logs a "weight" entry without a weight above 0.
  bool SkipsListEntry(const hom::ItemListEntry& entry) override;

  // With plain the whole text, else the bracket text (or the part before an empty bracket), as
  // an integer; 0 for an empty text.
  static int ParseWeight(const std::string& text, bool plain);
  // Pours the piece's potion unless it is poured already, the bottle is full or it weighs
  // nothing.
  void Pour(hom::HOMSwapPiece* piece);
  void RefreshLayers();
  void EmptyBottle();
  // Whether the click belonged to the bottle (the bottle, a level or the reset item).
  bool OnBottleClicked(hom::HOMItem* item);

  hom::HOMItem* GetBottle() const { return bottle_.Get(); }
  hom::HOMItem* GetReset() const { return reset_.Get(); }
  // Level 1 .. 3; null for another level or one not set up.
  hom::HOMItem* GetLevel(int level) const;
  const std::vector<std::unique_ptr<MF2PouredPotion>>& GetPoured() const { return poured_; }

 private:
  // The "indicator" entry with its bracket text.
  void ReadIndicator(const hom::ItemListEntry& entry, const std::string& text);
  // The room's item named by the entry for the role, unless the role is taken (logged).
  void ReadRole(hom::ItemRef* role, const hom::ItemListEntry& entry, const std::string& taken,
                const std::string& missing);
  bool IsBottleItem(const hom::HOMItem* item) const;

  hom::ItemRef bottle_;
  hom::ItemRef reset_;
  std::array<hom::ItemRef, kLevels> levels_;
  // Heaviest first.
  std::vector<std::unique_ptr<MF2PouredPotion>> poured_;
};
