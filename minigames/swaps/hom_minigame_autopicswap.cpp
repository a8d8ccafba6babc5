/*
 * Cuts one picture per round into a grid of tiles, each of them both a room item and a piece of
 * the swap base, with an optional frame of fixed strips around them. SetupRound clears the old
 * tiles, gathers the list entries valid for the round and has one picture cut unless SetupBases
 * takes over. The first round is laid before the base starts; for a later one EndRound just sets
 * nextRoundPending_, and Tick lays and shuffles it once the board is no longer busy. round_ counts
 * from 0, while the list's round ranges count from 1.
 */
#include "minigames/swaps/hom_minigame_autopicswap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_item_state_store.h"
#include "minigames/swaps/hom_item_swap_piece.h"
#include "ui/ui_sprite.h"

namespace hom {
namespace {

// The cap the board games put on their cells: a picture is never cut into more tiles.
constexpr int64_t kMaxTiles = 65536;

// A picture is cut into at least two tiles a side, four unless the record says; a side is held
// far from the integer's end, and the product of the two sides is refused by the cell cap.
constexpr int kDefaultTiles = 4;
constexpr int kFewestTiles = 2;
constexpr int kMaxTileSide = 1000000;

}  // namespace

void RegisterAutoPicSwapGame(HOMMinigameFactory& factory) {
  factory.Register("autopicswap", &HOMMinigameFactory::Make<HOMMinigameAutoPicSwap>, false);
}

HOMMinigameAutoPicSwap::HOMMinigameAutoPicSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigameAutoPicSwap::~HOMMinigameAutoPicSwap() = default;

void HOMMinigameAutoPicSwap::ReadParameters() {
  HOMMinigameSwapBase::ReadParameters();
  // The share of the picture's width and height that the frame takes, both sides together; the
  // limit of 0.5 leaves at least half of each for the tiles.
  border_ = std::max(0.0f, std::min(GetParamFloat("Border", 0.0f), 0.5f));
  width_ = GetParamInt("Width", kDefaultTiles, kFewestTiles, kMaxTileSide, num::OutOfRange::kClamp);
  height_ = GetParamInt("Height", kDefaultTiles, kFewestTiles, kMaxTileSide, num::OutOfRange::kClamp);
  ForceLayoutRotateOff();
}

void HOMMinigameAutoPicSwap::StartGame() {
  SetupRound(0);
  HOMMinigameSwapBase::StartGame();
}

void HOMMinigameAutoPicSwap::EndGame() {
  HOMMinigameSwapBase::EndGame();
  ClearPieces();
  // A flag left set would make the first idle Tick of the next opening skip ahead a round.
  nextRoundPending_ = false;
}

void HOMMinigameAutoPicSwap::Tick(float dt) {
  HOMMinigameSwapBase::Tick(dt);
  if (!nextRoundPending_ || IsBusy()) return;
  nextRoundPending_ = false;
  SetupRound(round_ + 1);
  // SetupRound lays the tiles in picture order, so they have to be mixed afterwards.
  ShufflePieces();
}

bool HOMMinigameAutoPicSwap::CheckGameOver() {
  // Until Tick replaces them, the finished round's tiles are still on the board, so the base is
  // not asked whether the game is over.
  if (nextRoundPending_) return false;
  return HOMMinigameSwapBase::CheckGameOver();
}

bool HOMMinigameAutoPicSwap::IsRoundInRange(int from, int to) const {
  // A range starting below 1, a reversed range or a game of fewer than two rounds sets no limit.
  // Otherwise a range of 2 to 3 admits round_ 1 and 2.
  if (from < 1 || to < from || roundCount_ < 2) return true;
  return from <= round_ + 1 && round_ + 1 <= to;
}

void HOMMinigameAutoPicSwap::EndRound() {
  if (IsFinishing() || round_ >= roundCount_ - 1) {
    HOMMinigameSwapBase::EndRound();
    return;
  }
  // Set before OnRoundOver, so that CheckGameOver already answers false while that runs.
  nextRoundPending_ = true;
  OnRoundOver(false, true);
}

// No piece is made here, only the number of rounds is read; the tiles depend on the round and come
// from SetupRound.
void HOMMinigameAutoPicSwap::BuildPieces() {
  const MinigameInfo* record = GetInfo();
  roundCount_ = record ? record->Rounds : 1;
}

bool HOMMinigameAutoPicSwap::IsBaseEntry(const ItemListEntry& entry, const std::string& kind,
                                         const std::string& /*inner*/) {
  if (ToLower(kind) != "base") return false;
  HOMItem* item = FindLatestRoomItem(entry.Item);
  if (!item) {
    LOG_BADDATA("Could not find item '" << entry.Item << "' in room!!");
    // Still reported as a base entry, so that SetupRound does not offer its name as a picture.
    return true;
  }
  SetBasePlace(item->GetPosition(Placement::kAbsolute), item->GetLayer() - 1);
  return true;
}

HOMItem* HOMMinigameAutoPicSwap::AddPictureItem(const std::string& name, const std::string& image,
                                                const Vec2& position, const Vec2& size, int layer, const Vec2& uv1,
                                                const Vec2& uv2) {
  HOMRoom* room = GetRoom();
  auto item = std::make_unique<HOMItemSwapPiece>(room);
  // Items are placed in whole pixels of the room's unit; the exact size keeps the tiles closed.
  const Vec2 unit = item->GetInitialRectUnit();
  // A thin strip may round to zero pixels, hence the minimum of 1.
  item->Init(name, image, static_cast<int>(std::lround(position.x * unit.x)),
             static_cast<int>(std::lround(position.y * unit.y)), std::max(1L, std::lround(size.x * unit.x)),
             std::max(1L, std::lround(size.y * unit.y)), layer, std::string());
  // Has to follow Init, whose size is rounded: at one pixel per unit, a tile 33.33 wide would
  // become 33 and leave a gap before its neighbour.
  item->SetPieceSize(size);
  item->SetPieceUV(uv1, uv2);
  item->SetActive(true);
  // Taken before the move, which leaves the unique_ptr empty; the room owns the item from then on.
  HOMItem* added = item.get();
  room->AddItem(std::move(item));
  return added;
}

void HOMMinigameAutoPicSwap::BuildPicture(const ItemListEntry& entry) {
  HOMRoom* room = GetRoom();
  if (!room) return;
  // Widened before multiplying, since two sides at their limit give 1,000,000,000,000, too much
  // for a 32-bit int.
  if (static_cast<int64_t>(width_) * height_ > kMaxTiles) {
    LOG_BADDATA("autopicswap: " << width_ << " x " << height_ << " tiles for '" << entry.Item
                                << "' exceed the cap of " << kMaxTiles << "; the picture is not cut!!");
    return;
  }
  Vec2 position = entry.Params.GetVec2("pos", basePosition_);
  const int layer = entry.Params.GetInt("layer", baseLayer_);
  // Loaded just to check the image and read its size and UV rectangle; the tiles are given the
  // image by name.
  ui::UISprite picture;
  if (!picture.Load(entry.Item, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !picture.HasImage()) {
    LOG_BADDATA("Unable to use '" << entry.Item << "' for autopicswap, image is not valid!!");
    return;
  }
  Vec2 whole;
  picture.GetNativeSize(&whole, 1.0f);
  Vec2 uvA = picture.GetUV1();
  Vec2 uvB = picture.GetUV2();
  Vec2 inner = whole;
  // With a 400 x 300 picture and a border of 0.2, inner is 320 x 240 and frame 40 x 30. The side
  // strips are 240 high and fit between the top and bottom ones, so no corner is covered twice.
  // For UVs from 0 to 1, ru and rv are 0.1.
  if (border_ > 0.0f) {
    inner = whole * (1.0f - border_);
    const Vec2 frame = (whole - inner) * 0.5f;
    const float ru = (uvB.x - uvA.x) * border_ * 0.5f;
    const float rv = (uvB.y - uvA.y) * border_ * 0.5f;
    const float sideHeight = whole.y - 2.0f * frame.y;
    const Vec2& p = position;
    // The strips become room items but not pieces, as AddPiece is not called for them, so they
    // take no part in the swapping.
    AddPictureItem(entry.Item + "_border_top", entry.Item, p, Vec2(whole.x, frame.y), layer, uvA,
                   Vec2(uvB.x, uvA.y + rv));
    AddPictureItem(entry.Item + "_border_bottom", entry.Item, Vec2(p.x, p.y + inner.y + frame.y),
                   Vec2(whole.x, frame.y), layer, Vec2(uvA.x, uvB.y - rv), uvB);
    AddPictureItem(entry.Item + "_border_left", entry.Item, Vec2(p.x, p.y + frame.y), Vec2(frame.x, sideHeight),
                   layer, Vec2(uvA.x, uvA.y + rv), Vec2(uvA.x + ru, uvB.y - rv));
    AddPictureItem(entry.Item + "_border_right", entry.Item, Vec2(p.x + inner.x + frame.x, p.y + frame.y),
                   Vec2(frame.x, sideHeight), layer, Vec2(uvB.x - ru, uvA.y + rv), Vec2(uvB.x, uvB.y - rv));
    // Moved only now, because p refers to position and the strips are placed from the outer
    // corner. The tiles then share what lies inside the frame.
    position += frame;
    uvA += Vec2(ru, rv);
    uvB -= Vec2(ru, rv);
  }
  const Vec2 tile(inner.x / width_, inner.y / height_);
  const Vec2 span = uvB - uvA;
  for (int row = 0; row < height_; ++row) {
    for (int column = 0; column < width_; ++column) {
      char suffix[48];
      // Names count from 1, column first: column 0 of row 1 ends in "_autopicswap1_2".
      std::snprintf(suffix, sizeof(suffix), "_autopicswap%d_%d", column + 1, row + 1);
      const std::string name = entry.Item + suffix;
      // Edges are worked out from the index, not summed up, so a tile's right edge equals its
      // neighbour's left edge exactly. With a width of 4, column 1 spans 0.25 to 0.5.
      const float u0 = static_cast<float>(column) / width_;
      const float u1 = static_cast<float>(column + 1) / width_;
      const float v0 = static_cast<float>(row) / height_;
      const float v1 = static_cast<float>(row + 1) / height_;
      AddPictureItem(name, entry.Item, Vec2(position.x + column * tile.x, position.y + row * tile.y), tile, layer,
                     Vec2(uvA.x + u0 * span.x, uvA.y + v0 * span.y), Vec2(uvA.x + u1 * span.x, uvA.y + v1 * span.y));
      AddPiece(name, &entry);
    }
  }
  room->SortItems(SortTiming::kLater);
}

void HOMMinigameAutoPicSwap::ClearPieces() {
  if (HOMRoom* room = GetRoom()) {
    std::vector<HOMItem*> sprites;
    // The search goes through the room because GetPieces does not list the frame strips.
    room->FindItemsOfKind("sprite", &sprites, VisibleOnly::kNo);
    for (HOMItem* item : sprites) {
      if (!item->IsKindOf(HOMItemSwapPiece::kKind)) continue;
      item->SetRemoved(true);
      // A later round may cut the same picture and reuse the names, so the stored state of the old
      // tiles is dropped with them.
      HOMItemStateStore::Instance().RemoveItem(*item);
    }
  }
  GetPieces().clear();
}

void HOMMinigameAutoPicSwap::SetupRound(int round) {
  // Set first, since IsRoundInRange reads it below.
  round_ = round;
  ClearPieces();
  const ItemListInfo* list = GetItemList();
  const MinigameInfo* record = GetInfo();
  if (!list || !record) return;
  std::vector<const ItemListEntry*> candidates;
  for (const ItemListEntry& entry : list->Entries) {
    if (!IsRoundInRange(entry.RoundMin, entry.RoundMax)) continue;
    if (!entry.CustomData.empty()) {
      const std::pair<std::string, std::string> parts = SplitBrackets(entry.CustomData, '[', ']');
      // A base entry only sets the place and is left out of the draw; entries with other custom
      // data remain candidates. The picture is cut after the loop, so a base entry may stand
      // anywhere in the list.
      if (IsBaseEntry(entry, parts.first, parts.second)) continue;
    }
    candidates.push_back(&entry);
  }
  if (candidates.empty()) {
    LOG_BADDATA("No valid nodes available for minigame '" << record->Name << "' during round " << (round + 1)
                                                          << " !!");
    return;
  }
  // The return above keeps the divisor from being zero.
  if (!SetupBases(candidates)) BuildPicture(*candidates[CRand() % candidates.size()]);
}

}  // namespace hom
