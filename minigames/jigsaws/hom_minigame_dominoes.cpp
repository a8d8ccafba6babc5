/*
 * Runs a domino game on top of the jigsaw base. As the jigsaw reads its list, entries become start
 * tiles or kinds in a deck; scattering then fixes the start tiles into the chain and deals the
 * deck onto free waypoints. A hand tile is judged against the chain's open sockets, and once the
 * jigsaw marks it placed it moves from hand to chain and gets sockets of its own; picking up or
 * turning a laid tile undoes this. One list owns the tiles, while hand, chain and start tiles are
 * plain pointers into it.
 */
#include "minigames/jigsaws/hom_minigame_dominoes.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

constexpr uint32_t kTakenSocketColour = 0x80ff0000;
constexpr uint32_t kFreeSocketColour = 0x80ffff00;
// Tiles of one lying drawn from one picture set agree to this; a larger difference is a
// picture of the wrong size.
constexpr float kTileSizeTolerance = 0.00001f;

// Half a turn is two steps of the side count: up 0 and down 2 swap, and right 3 gives (3 + 2) % 4
// = 1, left.
int OppositeSide(int side) { return (side + 2) % 4; }

// "a|b": each part read as a decimal integer, a missing or non-numeric one 0.
void ReadTileNumbers(const std::string& text, int* first, int* second) {
  // Without a bar the search gives npos and substr takes the whole text, so "7" reads as 7 and 0,
  // while "3|5" reads as 3 and 5.
  const size_t bar = text.find('|');
  *first = ReadInt(Trim(text.substr(0, bar)));
  *second = bar == std::string::npos ? 0 : ReadInt(Trim(text.substr(bar + 1)));
}

// The name part of the custom data marks a decoy, in any letter case.
bool IsDecoyDeckEntry(const ItemListEntry& entry) {
  std::string name;
  std::string inner;
  SplitCustomData(entry.CustomData, &name, &inner);
  return strcasecmp(name.c_str(), "decoy") == 0;
}

}  // namespace

// The name is the one GetTypeName answers for this game.
void RegisterDominoesGame(HOMMinigameFactory& factory) {
  factory.Register("dominoes", &HOMMinigameFactory::Make<HOMMinigameDominoesGame>, false);
}

HOMMinigameDominoes::HOMMinigameDominoes(HOMRoom* room) : HOMMinigameJigsaw(room) {}

HOMMinigameDominoes::~HOMMinigameDominoes() = default;

// ---- options and the life cycle ----

void HOMMinigameDominoes::ReadParameters() {
  HOMMinigameJigsaw::ReadParameters();
  // Dropped before the new image is tried, so reading the parameters again without an image, or
  // with one that fails to load, leaves no hint and RenderOver draws none.
  hint_.reset();
  const std::string image = GetParamString("HintImage", "");
  if (!image.empty()) {
    auto sprite = std::make_unique<ui::UISprite>();
    if (sprite->Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) hint_ = std::move(sprite);
  }
  // Set after the base has read its keys, so these values replace whatever the keys asked for.
  SetDarkenIncorrect(false);
  SetEnableDragReturn(false);
  SetConstrainDragReturn(false);
  SetAlwaysReshuffle(true);
  // Four steps make a full turn, which is what GetOrientation counts on when it takes the rotation
  // modulo 4.
  SetRotateAngles(RotatesTiles() ? 4 : 0);
}

void HOMMinigameDominoes::StartGame() {
  SetInactive(true);
  HOMMinigameJigsaw::StartGame();
}

void HOMMinigameDominoes::EndGame() {
  // The jigsaw deletes the pieces the tiles point into.
  DropTiles();
  HOMMinigameJigsaw::EndGame();
}

// The three pointer lists go before tiles_, which owns what they point to, so none of them is left
// holding deleted tiles.
void HOMMinigameDominoes::DropTiles() {
  hand_.clear();
  chain_.clear();
  startTiles_.clear();
  tiles_.clear();
}

bool HOMMinigameDominoes::CheckGameOver() { return IsHandEmpty() && HOMMinigameJigsaw::CheckGameOver(); }

// Covers hand tiles too: IsHandEmpty may answer true for a game ended early, and the tiles still
// in hand then become placed here.
void HOMMinigameDominoes::OnWin() {
  for (const auto& piece : GetPieces()) {
    if (!piece->decoy) piece->placed = true;
  }
}

// Relies on the lists filled earlier: ReadPieceData collects the start tiles and OnMissingItem the
// deck.
void HOMMinigameDominoes::ScatterPieces() {
  PlaceStartTiles();
  DealHand();
}

// ---- tiles ----

HOMDominoTile* HOMMinigameDominoes::TileOf(const HOMJigsawPiece* piece) const {
  // Null comes back for a null piece and for one without a tile, such as a decoy from the item
  // list; callers use this to leave such pieces to the jigsaw.
  if (!piece) return nullptr;
  for (const auto& tile : tiles_) {
    if (tile->piece == piece) return tile.get();
  }
  return nullptr;
}

bool HOMMinigameDominoes::InHand(const HOMDominoTile* tile) const {
  return std::find(hand_.begin(), hand_.end(), tile) != hand_.end();
}

int HOMMinigameDominoes::GetOrientation(const HOMDominoTile& tile) const {
  // The inner % 4 keeps the sign of a negative rotation, so 4 is added before the second: -1 gives
  // (-1 + 4) % 4 = 3.
  const int rotation = ((tile.piece->rotation % 4) + 4) % 4;
  return tile.authoredVertical ? rotation : (rotation + 1) % 4;
}

bool HOMMinigameDominoes::LiesVertically(const HOMDominoTile& tile) const { return GetOrientation(tile) % 2 == 0; }

// A 3|5 tile with orientation 0 shows 3 upwards and 5 downwards, and nothing to the left or right.
// Turned to orientation 1 it shows 3 on the left and 5 on the right. A 4|4 tile shows 4 on all
// four sides, which is what lets a double lie across an end.
std::optional<int> HOMMinigameDominoes::FacedValue(const HOMDominoTile& tile, int side) const {
  const int orientation = GetOrientation(tile);
  // The first number sits on the side the orientation counts, the second opposite it.
  if (side == orientation) return tile.first;
  if (side == OppositeSide(orientation)) return tile.second;
  if (tile.first == tile.second) return tile.first;
  return std::nullopt;
}

// The returned pointer stays valid while tiles_ grows, because the vector moves the owning
// pointers and not the tiles. A piece without an item still gets a tile, but it counts as authored
// horizontal and leaves the sizes alone.
HOMDominoTile* HOMMinigameDominoes::MakeTile(HOMJigsawPiece* piece, const std::string& numbers) {
  auto tile = std::make_unique<HOMDominoTile>();
  tile->piece = piece;
  ReadTileNumbers(numbers, &tile->first, &tile->second);
  if (HOMItem* item = piece->item.Get()) {
    // On a 1600x900 screen a 100x90 picture measures 0.0625 by 0.1, which looks upright in raw
    // units; 0.0625 * 16 / 9 = 0.111 is more than 0.1, so it is rightly taken as horizontal.
    const Vec2 size = item->GetSize();
    // Compared in pixels: normalised units differ across and down.
    tile->authoredVertical = size.y > size.x * g_screen.widthOverHeight;
    NoteTileSize(*tile);
  }
  tiles_.push_back(std::move(tile));
  return tiles_.back().get();
}

// Needs a tile whose piece has an item, which MakeTile checks first.
void HOMMinigameDominoes::NoteTileSize(const HOMDominoTile& tile) {
  HOMItem* item = tile.piece->item.Get();
  const Vec2 size = item->GetSize();
  // An 80x160 picture on a 1600x900 screen is 0.05 by 0.178; turned it becomes 0.178 * 9 / 16 =
  // 0.1 by 0.05 * 16 / 9 = 0.089, that is 160x80 pixels.
  if (!sizesSet_) {
    // The same tile turned by 90°: its pixel extents swap, so each is converted between the
    // units across and down.
    const Vec2 turned(size.y * g_screen.heightOverWidth, size.x * g_screen.widthOverHeight);
    horizontal_ = tile.authoredVertical ? turned : size;
    vertical_ = tile.authoredVertical ? size : turned;
    sizesSet_ = true;
    return;
  }
  // A later tile of another size is only reported: the sizes of the first one stay in force for
  // all sockets.
  const Vec2 known = SizeOf(tile.authoredVertical);
  if (std::fabs(size.x - known.x) > kTileSizeTolerance || std::fabs(size.y - known.y) > kTileSizeTolerance) {
    LOG_BADDATA("Warning!! Dominoes tile '" << item->GetName() << "' inconsistent size!!");
  }
}

void HOMMinigameDominoes::ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) {
  HOMMinigameJigsaw::ReadPieceData(piece, name, inner);
  // The base must have read the data first, since that settles whether the piece is a decoy;
  // decoys get no tile and never join the chain.
  if (piece->decoy) return;
  const std::string& numbers = inner.empty() && !IsCustomCorrectSprite() ? name : inner;
  startTiles_.push_back(MakeTile(piece, numbers));
}

void HOMMinigameDominoes::OnMissingItem(const ItemListEntry* entry) {
  // Decoys stay out of the deck, so they are never dealt as dominoes.
  if (!entry || IsDecoyDeckEntry(*entry)) return;
  // In a game that refills the hand a missing "Count" means unlimited (-1); in one that deals once
  // it means a single tile.
  deck_.push_back({entry, entry->Params.GetInt("Count", RefillsHand() ? -1 : 1)});
  deckExhausted_ = false;
}

// ---- picking and judging ----

void HOMMinigameDominoes::GetSnapDistance(float* x, float* y) {
  if (!sizesSet_) {
    HOMMinigameJigsaw::GetSnapDistance(x, y);
    return;
  }
  *x = vertical_.x / 2.0f;
  *y = horizontal_.y / 2.0f;
}

bool HOMMinigameDominoes::CanPickPiece(HOMJigsawPiece* piece) {
  if (!piece) return false;
  HOMDominoTile* tile = TileOf(piece);
  // A piece without a tile is no domino and carries no links, so nothing here holds it back.
  if (!tile) return true;
  if (tile->fixed) return false;
  // A tile with two neighbours holds the chain together; taking it out would leave a gap, so only
  // the ends of the chain, or a lone tile, can be lifted.
  const auto linked = std::count_if(std::begin(tile->neighbours), std::end(tile->neighbours),
                                    [](const HOMDominoTile* neighbour) { return neighbour != nullptr; });
  return linked <= 1;
}

bool HOMMinigameDominoes::CanHintPiece(HOMJigsawPiece* piece) {
  const HOMDominoTile* tile = TileOf(piece);
  return !(tile && tile->fixed) && HOMMinigameJigsaw::CanHintPiece(piece);
}

// The box must lie within bounds, and neither its top-left nor its bottom-right corner may be in a
// layout volume. With no layout the bounds alone decide.
bool HOMMinigameDominoes::IsBoxOpen(const Vec2& centre, bool vertical) const {
  const Vec2 half = SizeOf(vertical) * 0.5f;
  const Vec2 low = centre - half;
  const Vec2 high = centre + half;
  if (GetOutOfBounds(low, high, nullptr)) return false;
  const HOMLayout* layout = GetLayout();
  return !layout || (!layout->IsPointInVolume(low, -1) && !layout->IsPointInVolume(high, -1));
}

int HOMMinigameDominoes::FindSocket(HOMDominoTile* tile, HOMDominoTile* chainTile, int side, Vec2* position) {
  HOMItem* item = tile && chainTile ? tile->piece->item.Get() : nullptr;
  if (!item) return kNoSide;
  if (side < kSideUp || side > kSideRight) {
    // Sides are tried in the order up, left, down, right and the first hit wins, so one call
    // reports at most one side of a chain tile.
    for (int each = kSideUp; each <= kSideRight; ++each) {
      if (FindSocket(tile, chainTile, each, position) != kNoSide) return each;
    }
    return kNoSide;
  }
  // A side already linked is occupied by its neighbour: a tile put there would cover it.
  if (chainTile->neighbours[side]) return kNoSide;
  const bool vertical = LiesVertically(*tile);
  for (const HOMDominoSocket& socket : chainTile->sockets) {
    if (socket.side != side || socket.neighbourVertical != vertical || !IsBoxOpen(socket.position, vertical)) continue;
    // A socket holds a centre but items are placed by their top-left corner, hence the half size
    // taken off.
    const Vec2 place = socket.position - item->GetSize() * 0.5f;
    if (!IsItemNearPosition(item, place)) continue;
    if (position) *position = place;
    return side;
  }
  return kNoSide;
}

// The tiles touch with opposite sides: if the tile lies to the right of the chain tile, the chain
// tile's right number is compared with the tile's left one. A side that shows no number matches
// nothing, so a 3|5 tile laid across an end is refused.
bool HOMMinigameDominoes::ValuesMatch(HOMDominoTile* tile, HOMDominoTile* chainTile, int side) {
  if (!tile || !chainTile || side < kSideUp || side > kSideRight) return false;
  const std::optional<int> shown = FacedValue(*chainTile, side);
  const std::optional<int> answered = FacedValue(*tile, OppositeSide(side));
  return shown && answered && *shown == *answered;
}

bool HOMMinigameDominoes::IsPieceCorrect(HOMJigsawPiece* piece) {
  HOMDominoTile* tile = TileOf(piece);
  if (!tile) return false;
  // A laid tile has to be let through here: the sides of its neighbours that it fills are linked,
  // so the search below would skip them.
  if (std::find(chain_.begin(), chain_.end(), tile) != chain_.end() || chain_.empty()) return true;
  bool fits = false;
  Vec2 found;
  for (HOMDominoTile* chainTile : chain_) {
    Vec2 place;
    const int side = FindSocket(tile, chainTile, kNoSide, &place);
    if (side == kNoSide) continue;
    // One wrong contact refuses the tile even if another fits. Laid between ends showing 3 and 5,
    // a 3|4 tile matches the first but not the second and is rejected.
    if (!ValuesMatch(tile, chainTile, side)) return false;
    fits = true;
    found = place;
  }
  // BuildSockets moves the item to its home, so the home must be the socket's place before the
  // tile joins the chain.
  if (fits) piece->home = found;
  return fits;
}

// ---- the chain ----

void HOMMinigameDominoes::BuildSockets(HOMDominoTile* tile) {
  HOMItem* item = tile ? tile->piece->item.Get() : nullptr;
  if (!item) return;
  // The item goes to its exact home before its centre is read, so sockets are measured from there
  // and small drop offsets do not add up along the chain.
  item->SetPosition(tile->piece->home, Placement::kAbsolute);
  const Vec2 c = item->GetCenter(Placement::kAbsolute);
  const Vec2 h = horizontal_;
  const Vec2 v = vertical_;
  // Centre distances at which two tiles lying different ways just touch. With 160x80 and 80x160
  // pixel tiles both are 80 + 40 = 120 pixels.
  const float across = (h.x + v.x) / 2.0f;
  const float down = (h.y + v.y) / 2.0f;
  tile->sockets.clear();
  // An upright tile takes neighbours of either lying above and below but only horizontal ones at
  // its sides; a horizontal tile takes either at its ends but only upright ones above and below.
  // Two parallel tiles therefore never lie side by side.
  if (LiesVertically(*tile)) {
    tile->sockets = {{kSideLeft, c - Vec2(across, 0.0f), false}, {kSideRight, c + Vec2(across, 0.0f), false},
                     {kSideUp, c - Vec2(0.0f, down), false},     {kSideDown, c + Vec2(0.0f, down), false},
                     {kSideUp, c - Vec2(0.0f, v.y), true},       {kSideDown, c + Vec2(0.0f, v.y), true}};
  } else {
    tile->sockets = {{kSideLeft, c - Vec2(h.x, 0.0f), false},   {kSideRight, c + Vec2(h.x, 0.0f), false},
                     {kSideLeft, c - Vec2(across, 0.0f), true}, {kSideRight, c + Vec2(across, 0.0f), true},
                     {kSideUp, c - Vec2(0.0f, down), true},     {kSideDown, c + Vec2(0.0f, down), true}};
  }
}

void HOMMinigameDominoes::AddToChain(HOMDominoTile* tile) {
  if (!tile) return;
  // Every end the tile fits is linked, not only the first: a tile laid between two ends closes
  // both, so neither is left open for a tile laid over this one or over the other end's tile.
  std::vector<HOMDominoTile*> linked;
  // Runs before the tile enters chain_, so it is not tested against itself.
  for (HOMDominoTile* chainTile : chain_) {
    const int side = FindSocket(tile, chainTile, kNoSide, nullptr);
    if (side == kNoSide) continue;
    chainTile->neighbours[side] = tile;
    tile->neighbours[OppositeSide(side)] = chainTile;
    linked.push_back(chainTile);
  }
  chain_.push_back(tile);
  tile->piece->placed = true;
  BuildSockets(tile);
  RefreshActivity(tile);
  // The new link may be a neighbour's second, in which case that tile can no longer be picked up.
  for (HOMDominoTile* chainTile : linked) RefreshActivity(chainTile);
}

// The hand gets the tile without a waypoint, since laying it gave that up; ReturnToWaypoint looks
// for a new one when needed.
void HOMMinigameDominoes::RemoveFromChain(size_t index) {
  if (index >= chain_.size()) return;
  HOMDominoTile* tile = chain_[index];
  chain_.erase(chain_.begin() + static_cast<std::ptrdiff_t>(index));
  tile->piece->placed = false;
  tile->sockets.clear();
  std::vector<HOMDominoTile*> former;
  for (HOMDominoTile*& neighbour : tile->neighbours) {
    if (!neighbour) continue;
    // Links run both ways, so the neighbour's side is cleared too; otherwise it would still count
    // as taken and accept no tile there.
    for (HOMDominoTile*& back : neighbour->neighbours) {
      if (back == tile) back = nullptr;
    }
    former.push_back(neighbour);
    neighbour = nullptr;
  }
  hand_.push_back(tile);
  RefreshActivity(tile);
  // Comes after the unlinking, because a neighbour left with a single link may now be picked up.
  for (HOMDominoTile* neighbour : former) RefreshActivity(neighbour);
}

void HOMMinigameDominoes::RefreshActivity(HOMDominoTile* tile) {
  HOMItem* item = tile ? tile->piece->item.Get() : nullptr;
  if (item) item->SetActive(CanPickPiece(tile->piece));
}

void HOMMinigameDominoes::PlaceStartTiles() {
  for (HOMDominoTile* tile : startTiles_) {
    // Set before the tile joins the chain, as AddToChain refreshes its activity and must already
    // find it fixed.
    tile->fixed = true;
    AddToChain(tile);
  }
  startTiles_.clear();
}

void HOMMinigameDominoes::PlacePieceInSlot(HOMJigsawPiece* piece, int pointer) {
  HOMMinigameJigsaw::PlacePieceInSlot(piece, pointer);
  HOMDominoTile* tile = TileOf(piece);
  // The base decides whether the piece was placed. A piece it left unplaced, or a tile that is not
  // in the hand, changes nothing here.
  if (!tile || !piece->placed || !InHand(tile)) return;
  hand_.erase(std::find(hand_.begin(), hand_.end(), tile));
  const bool freed = tile->waypoint != nullptr;
  if (freed) {
    // The laid tile stays in the room; only its waypoint is given up.
    if (HOMLayout* layout = GetLayout()) layout->ForgetLayeredItem(piece->item.Get());
    tile->waypoint = nullptr;
  }
  AddToChain(tile);
  // Only a tile that left a waypoint makes room for a new one. A tile taken back from the chain
  // and laid again has none, so it draws nothing from the deck.
  if (freed && RefillsHand()) DealHand();
}

void HOMMinigameDominoes::RotatePiece(HOMJigsawPiece* piece, const Vec2* pivot, int direction) {
  HOMMinigameJigsaw::RotatePiece(piece, pivot, direction);
  const auto laid = std::find(chain_.begin(), chain_.end(), TileOf(piece));
  if (laid != chain_.end()) RemoveFromChain(static_cast<size_t>(laid - chain_.begin()));
}

void HOMMinigameDominoes::OnItemPickup(HOMItem* item) {
  HOMMinigameJigsaw::OnItemPickup(item);
  HOMDominoTile* tile = TileOf(FindPiece(item));
  if (!tile) return;
  if (InHand(tile) && ReturnsOtherHandTiles()) {
    // Walks a copy, because ReturnToWaypoint is virtual and an override may change the hand.
    for (HOMDominoTile* other : std::vector<HOMDominoTile*>(hand_)) {
      if (other != tile) ReturnToWaypoint(other);
    }
    return;
  }
  const auto laid = std::find(chain_.begin(), chain_.end(), tile);
  if (laid != chain_.end()) RemoveFromChain(static_cast<size_t>(laid - chain_.begin()));
}

// ---- the hand and the deck ----

const ItemListEntry* HOMMinigameDominoes::DrawDeckEntry() {
  std::vector<HOMDominoDeckEntry*> left;
  for (HOMDominoDeckEntry& kind : deck_) {
    if (kind.count != 0) left.push_back(&kind);
  }
  if (left.empty()) return nullptr;
  // Each kind with tiles left is equally likely, however many it has: a kind with 5 left and one
  // with 1 left are drawn half the time each. The cast to unsigned keeps the index in range for a
  // negative random value.
  HOMDominoDeckEntry* drawn = left[static_cast<size_t>(static_cast<unsigned>(CRand())) % left.size()];
  if (drawn->count > 0) --drawn->count;
  return drawn->entry;
}

void HOMMinigameDominoes::DealHand() {
  HOMLayout* layout = GetLayout();
  std::vector<HOMLayoutWaypoint*> waypoints;
  if (layout) layout->CollectWaypoints(waypoints, -1, nullptr);
  if (waypoints.empty()) {
    LOG_BADDATA("No valid waypoints found for dominoes minigame!!");
    return;
  }
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (HOMLayoutWaypoint* waypoint : waypoints) {
    if (layout->GetWaypointItem(waypoint)) continue;
    const ItemListEntry* entry = DrawDeckEntry();
    if (!entry) {
      // Set only when a free waypoint gets nothing: three tiles for three free places leave it
      // false, although no tile is left.
      deckExhausted_ = true;
      continue;
    }
    HOMItem* item = layout->AddLayeredItem(entry->Item, entry->Item, waypoint);
    if (!item) continue;
    auto made = std::make_unique<HOMJigsawPiece>();
    made->item = item;
    made->entry = entry;
    made->home = waypoint->GetAlignedPos(item->GetSize());
    made->layer = waypoint->GetLayer();
    HOMJigsawPiece* piece = AdoptPiece(std::move(made));
    piece->rotation = SnapRotation(piece);
    std::string name;
    std::string inner;
    SplitCustomData(entry->CustomData, &name, &inner);
    // Without a bracket in the custom data the numbers are the name itself, otherwise the text
    // inside the brackets.
    HOMDominoTile* tile = MakeTile(piece, entry->CustomData.find('[') == std::string::npos ? name : inner);
    tile->waypoint = waypoint;
    hand_.push_back(tile);
    if (anim) anim->ShowItem(item, 0, 0);
  }
}

void HOMMinigameDominoes::ReturnToWaypoint(HOMDominoTile* tile) {
  HOMLayout* layout = GetLayout();
  HOMItem* item = tile ? tile->piece->item.Get() : nullptr;
  if (!layout || !item) return;
  // A tile taken back from the chain needs a new place. Only the first free waypoint is tried, and
  // if none takes it the tile stays where it is, still without a waypoint, which ResetGame checks
  // for.
  if (!tile->waypoint) {
    for (HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
      if (layout->GetWaypointItem(waypoint)) continue;
      // Placed where it stands: the move below brings it there.
      if (layout->PlaceItem(item, waypoint, SnapToWaypoint::kNo)) tile->waypoint = waypoint;
      break;
    }
    if (!tile->waypoint) return;
  }
  const Vec2 target = tile->waypoint->GetAlignedPos(item->GetSize());
  if (item->GetPosition(Placement::kAbsolute) != target) {
    HOMMinigameItemAnim* anim = GetItemAnim();
    // Without an animator, or when it does not take the move, the item jumps straight to its
    // place.
    if (!anim || !anim->MoveItem(item, target, nullptr, tile->waypoint)) item->SetPosition(target, Placement::kAbsolute);
  }
  RefreshPieceDisplay(tile->piece);
}

// The tile must be in the hand. It is deleted here, so the caller may not use it afterwards.
void HOMMinigameDominoes::ReturnToDeck(HOMDominoTile* tile) {
  auto kind = std::find_if(deck_.begin(), deck_.end(),
                           [tile](const HOMDominoDeckEntry& each) { return each.entry == tile->piece->entry; });
  // Unlimited kinds are left alone: raising -1 would give 0, which means used up.
  if (kind != deck_.end() && kind->count >= 0) ++kind->count;
  deckExhausted_ = false;
  hand_.erase(std::find(hand_.begin(), hand_.end(), tile));
  // Kept aside because the tile that holds this pointer is deleted before the piece is removed.
  HOMJigsawPiece* piece = tile->piece;
  tiles_.erase(std::find_if(tiles_.begin(), tiles_.end(),
                            [tile](const std::unique_ptr<HOMDominoTile>& each) { return each.get() == tile; }));
  RemovePiece(piece);
}

void HOMMinigameDominoes::ResetGame(int flag) {
  for (size_t i = 0; i < chain_.size();) {
    if (chain_[i]->fixed) {
      ++i;
    } else {
      // The index stays put, since the erase moves the next chain tile into this place.
      RemoveFromChain(i);
    }
  }
  // Goes from the back because ReturnToDeck erases the current tile, which leaves the lower
  // indices unchanged. Tiles just taken off the chain are at the end, so they are the first to
  // look for a free waypoint.
  for (size_t i = hand_.size(); i-- > 0;) {
    HOMDominoTile* tile = hand_[i];
    ReturnToWaypoint(tile);
    if (!tile->waypoint) ReturnToDeck(tile);
  }
  HOMMinigameJigsaw::ResetGame(flag);
}

// ---- drawing ----

void HOMMinigameDominoes::RenderOver(const Vec2& origin, float scale) {
  if (sizesSet_ && hint_ && IsAnyPieceHeld()) {
    for (int pointer = 0; pointer < GetDragSlotCount(); ++pointer) {
      const HOMDominoTile* held = TileOf(GetDragSlot(pointer).held);
      if (!held) continue;
      const bool vertical = LiesVertically(*held);
      const Vec2 size = SizeOf(vertical);
      for (const HOMDominoTile* chainTile : chain_) {
        for (const HOMDominoSocket& socket : chainTile->sockets) {
          // Only the lying and the free side count, not the numbers, so the hint also shows at
          // ends the held tile does not match.
          if (socket.neighbourVertical != vertical || chainTile->neighbours[socket.side]) continue;
          if (!IsBoxOpen(socket.position, vertical)) continue;
          hint_->SetPosition((socket.position - size * 0.5f - origin) * scale);
          hint_->SetSize(size * scale);
          hint_->Render();
        }
      }
    }
  }
  // The base draws after the hints, so whatever it draws here lies on top of them.
  HOMMinigameJigsaw::RenderOver(origin, scale);
}

void HOMMinigameDominoes::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameJigsaw::RenderDebug(origin, scale);
  const HOMDominoTile* held = nullptr;
  // Stops at the first pointer that holds a tile; with several held, only that one sets the size
  // of the boxes.
  for (int pointer = 0; pointer < GetDragSlotCount() && !held; ++pointer) held = TileOf(GetDragSlot(pointer).held);
  if (!held || !sizesSet_) return;
  const Vec2 half = SizeOf(LiesVertically(*held)) * 0.5f;
  dd::DDMan& shapes = dd::DDMan::Instance();
  for (const HOMDominoTile* chainTile : chain_) {
    for (const HOMDominoSocket& socket : chainTile->sockets) {
      const uint32_t colour = chainTile->neighbours[socket.side] ? kTakenSocketColour : kFreeSocketColour;
      shapes.AddBox2D((socket.position - half - origin) * scale, (socket.position + half - origin) * scale, colour,
                      false);
    }
  }
}

// ---- the game form ----

bool HOMMinigameDominoesGame::IsHandEmpty() const { return GetHand().empty() || IsEndedEarly(); }

}  // namespace hom
