#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_save.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMLayoutWaypoint;
struct ItemListEntry;

// One piece of a swap game: a room item standing in one slot (an entry of the game's item list).
struct HOMSwapPiece {
  // Kinds extend the record (CreatePiece makes theirs), and the list deletes them through this.
  HOMSwapPiece() = default;
  HOMSwapPiece(const HOMSwapPiece&) = default;
  HOMSwapPiece& operator=(const HOMSwapPiece&) = default;
  virtual ~HOMSwapPiece() = default;

  // Null for an empty placeholder, which every operation skips.
  ItemRef item;
  // The item-list entry of the slot the piece stands in now; not owned.
  const ItemListEntry* entry = nullptr;
  // The layout waypoint the piece stands on, or null; the game's layout owns it.
  HOMLayoutWaypoint* waypoint = nullptr;
  // Degrees: the rotation of the waypoint under the slot when the slot was set up; it travels
  // with the slot.
  float slotAngle = 0.0f;
  int32_t rotationStep = 0;
  // The index of the slot the piece stands in now; its own index in the game's list is its home.
  int32_t slot = 0;
  // Just arrived home: the next tick reports it correct.
  bool correctPending = false;
  // Just placed wrongly: the next tick reports it wrong.
  bool wrongPending = false;
};

// The swap family's pieces as its save record reaches them; the swap base implements it.
class HOMSwapPieces {
 public:
  virtual ~HOMSwapPieces() = default;
  // The game's pieces, which it owns.
  virtual std::vector<std::unique_ptr<HOMSwapPiece>>& GetPieces() = 0;
  // A new, zeroed piece, not yet among the game's.
  virtual std::unique_ptr<HOMSwapPiece> CreatePiece() = 0;
  // Shows the piece at its rotation.
  virtual void UpdatePieceRotation(HOMSwapPiece* piece) = 0;
};

// Where every piece of a swap game ("pictureswap", "partswap") stands.
//
// Payload, little-endian: the entry count (unsigned 32-bit), then per entry of 278 bytes the item
// name (a 250-byte text field holding its terminating zero), the absolute position (two 32-bit
// floats), the slot index among the item-list entries, the waypoint UID (-1 for none), the base
// angle (float), the rotation step and the slot the piece stands in.
class HOMSwapSaveData : public AbstractMinigameSave {
 public:
  struct SwapEntry {
    std::string name;
    Vec2 position;
    int32_t slot = 0;
    int32_t waypoint = -1;
    float baseAngle = 0.0f;
    int32_t rotationStep = 0;
    int32_t homeSlot = 0;
  };

  using AbstractMinigameSave::AbstractMinigameSave;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);
  // Replaces the entries; false for a short payload or a name field without its zero.
  static bool Read(vfs::FileData& data, AbstractMinigameSave& record);
  static bool Write(util::AbstractFile& file, AbstractMinigameSave& record);

  // Deletes the game's pieces and makes one per entry, each item made active at its saved
  // position and shown at its rotation. An entry whose slot, item or waypoint cannot be found is
  // logged and answers false (the pieces made before it stay), and the game starts fresh. False
  // without a swap game in a room with an item list.
  bool Restore(HOMMinigameBase* minigame) override;
  // Takes every piece with an item and a slot, in order; false without an item list or for a
  // piece whose slot is not among the list's entries.
  bool Capture(HOMMinigameBase* minigame) override;

  std::vector<SwapEntry> entries;
};

}  // namespace hom
