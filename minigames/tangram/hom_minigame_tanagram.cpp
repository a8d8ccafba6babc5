/*
 * Runs the tangram mini-game, in which the player drags and turns pieces until the layout reports
 * itself complete. The room owns the pieces and the layout, while the game holds references to
 * them and owns the grid they are built on, so a set must leave through DeleteSet. A round is
 * loaded as grid, layout and pieces, in that order, and the pieces are then scattered over
 * waypoints. Tick leads a piece from hover through PickUp and TickHeld to Drop or Turn. When an
 * item animation carries a piece, its end event comes back here and does the dropping. The editor
 * works on the same sets, and Tick leaves the pointer alone meanwhile.
 */
#include "minigames/tangram/hom_minigame_tanagram.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_verifier.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "minigames/minigame_editors.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "minigames/tangram/hom_tanagram_layout.h"
#include "minigames/tangram/tangram_data.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/write_lua.h"
#include "ui/input/mouse_manager.h"
#include "vfx/background/bg_scene.h"

namespace hom {

namespace {

// The mode a drop asks the item animation in: a piece it animates in that mode is not placed.
constexpr int kDropBusyMode = 3;
// The answers of ShowHint: 0 when no piece is out of place, 2 when one was sent home.
constexpr int kNoHint = 0;
constexpr int kSentHome = 2;
constexpr int kTaken = 1;
// Each state of a piece has its own layer, and the layout has one apart from them all.
// UpdateLayers hands them out.
constexpr int kHeldLayer = -4;
constexpr int kLooseLayer = -3;
constexpr int kPlacedLayer = -2;
constexpr int kLayoutLayer = -1;
// How far the cursor must travel during a press before it is a drag and no longer a click that
// turns the piece.
constexpr float kThresholdPixels = 4.0f;

// Null means the shared TangramData instance. The table is not owned and must outlive each game
// that found its record there.
const TangramData* gTangramTable = nullptr;

const TangramInfo* FindTangram(const std::string& name) {
  const TangramData& table = gTangramTable ? *gTangramTable : TangramData::Instance();
  return table.Find(name);
}

// The count must be above 0, since it is the divisor. Going through unsigned keeps a negative
// random number from turning into a huge index before the remainder is taken.
size_t RandomIndex(size_t count) { return static_cast<size_t>(static_cast<unsigned>(CRand())) % count; }

Vec2 CursorPos() { return input::MouseManager::Instance().GetCursorPos(0); }

bool IsButtonDown() {
  const input::PointerState* state = input::MouseManager::Instance().GetPointer(0);
  return state && state->buttons[0].down;
}

void SetGlow(HOMItem* item, bool on) {
  if (item) item->SetGlowing(on, GlowListing::kUnlisted, GlowActions::kKeep, "");
}

// In the same units as the cursor: fractions of the screen, not pixels.
Vec2 AbsolutePosition(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void RegisterTangramGame(HOMMinigameFactory& factory) {
  factory.Register("tangram", &HOMMinigameFactory::Make<HOMMinigameTanagram>, false);
}

void HOMMinigameTanagram::UseTangramTable(const TangramData* table) { gTangramTable = table; }

HOMMinigameTanagram::HOMMinigameTanagram(HOMRoom* room) : HOMMinigameBase(room) {
  SetTag(kFamily);
  const uint32_t width = math::GetScreenMetrics().width;
  // Cursor positions are fractions of the screen, so the threshold is too: on a screen 1000 pixels
  // wide it is 4 / 1000 = 0.004. With no known width it is 0, and any movement counts as a drag.
  dragThreshold_ = width > 0 ? kThresholdPixels / static_cast<float>(width) : 0.0f;
}

HOMMinigameTanagram::~HOMMinigameTanagram() {
  // The editor's grid editor lets go of the grid as it goes, so the grid must still be there.
  editor_.reset();
  // The animation's events hold a plain pointer to this game, so they must let go of it before it
  // dies.
  StopListening();
  background_.reset();
  // Named with its class because a destructor does not reach an override further down. The grid
  // goes after it, since the pieces and the layout were built with a pointer to that grid.
  HOMMinigameTanagram::Clear();
  grid_.reset();
}

// ---- the item animation's events ----

void HOMMinigameTanagram::OnMoveEvent(HOMItem* item, void* game, void* /*userData*/) {
  static_cast<HOMMinigameTanagram*>(game)->OnItemMoveDone(item);
}

void HOMMinigameTanagram::OnRotateEvent(HOMItem* item, void* game, void* /*userData*/) {
  static_cast<HOMMinigameTanagram*>(game)->OnItemRotateDone(item);
}

// Must run after the item animation is set up, as Setup does; without an animation there is
// nothing to listen to. Event 0 reports a finished move, event 1 a finished turn.
void HOMMinigameTanagram::ListenToItemAnim() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  if (num::NotifyEvent<HOMItem>* event = anim->GetItemEvent(0)) event->SetListener(this, &OnMoveEvent, nullptr);
  if (num::NotifyEvent<HOMItem>* event = anim->GetItemEvent(1)) event->SetListener(this, &OnRotateEvent, nullptr);
}

void HOMMinigameTanagram::StopListening() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (int kind : {0, 1}) {
    if (num::NotifyEvent<HOMItem>* event = anim->GetItemEvent(kind)) event->RemoveListener(this);
  }
}

// Finishes a move that SendHome began. Events for items that are not this game's pieces are
// ignored.
void HOMMinigameTanagram::OnItemMoveDone(HOMItem* item) {
  HOMTanagramPiece* piece = FindPiece(item);
  if (!piece) return;
  // The piece leaves the layout before Drop tries to place it, so it does not meet its own
  // elements on the cells.
  if (HOMTanagramLayout* layout = GetTangramLayout()) layout->RemovePiece(*piece);
  Drop(piece);
  InitUI();
}

void HOMMinigameTanagram::OnItemRotateDone(HOMItem* item) {
  HOMTanagramPiece* piece = FindPiece(item);
  if (!piece) return;
  // Turns the angle in degrees back into a step number. With 4 rotations, 270 degrees give 4 * 270
  // / 360 = 3; 450 degrees give 5, which the remainder below brings back to 1.
  const float steps = static_cast<float>(piece->GetRotationCount()) * piece->GetRotation() * (1.0f / 360.0f);
  // Reduced first: an angle from a broken animation must not reach the integer conversion.
  const float reduced = std::fmod(steps, static_cast<float>(piece->GetRotationCount()));
  // A rotation count of 0 also ends here as not-a-number and gives step 0.
  piece->SetRotation(std::isfinite(reduced) ? static_cast<int>(reduced) : 0);
  if (HOMTanagramLayout* layout = GetTangramLayout()) layout->RemovePiece(*piece);
  Drop(piece);
  InitUI();
}

// ---- the sets ----

HOMTanagramLayout* HOMMinigameTanagram::GetTangramLayout() const {
  return static_cast<HOMTanagramLayout*>(layout_.Get());
}

// Returns a fresh list, so a caller may delete pieces while walking it even though DeleteSet
// changes pieces_. References that no longer lead to an item are skipped. The cast holds because
// only tangram pieces are ever put into pieces_.
std::vector<HOMTanagramPiece*> HOMMinigameTanagram::GetPieces() const {
  std::vector<HOMTanagramPiece*> pieces;
  for (const ItemRef& ref : pieces_) {
    if (HOMItem* item = ref.Get()) pieces.push_back(static_cast<HOMTanagramPiece*>(item));
  }
  return pieces;
}

HOMTanagramPiece* HOMMinigameTanagram::GetHeldPiece() const { return static_cast<HOMTanagramPiece*>(held_.Get()); }

HOMTanagramPiece* HOMMinigameTanagram::GetHoveredPiece() const {
  return static_cast<HOMTanagramPiece*>(hovered_.Get());
}

// Compares addresses only, so any item of the room may be passed; null comes back for one that is
// not a piece of this game.
HOMTanagramPiece* HOMMinigameTanagram::FindPiece(const HOMItem* item) const {
  if (!item) return nullptr;
  for (HOMTanagramPiece* piece : GetPieces()) {
    if (piece == item) return piece;
  }
  return nullptr;
}

// The one way to take a piece or the layout out of the game. Each reference the game holds is
// dropped first and the room, which owns the set, removes it last. Null is ignored.
void HOMMinigameTanagram::DeleteSet(HOMTanagramElementSet* set) {
  if (!set) return;
  // A drag cannot go on without its piece, so the flag falls together with the reference.
  if (held_.Get() == set) {
    held_ = nullptr;
    dragging_ = false;
  }
  if (hovered_.Get() == set) hovered_ = nullptr;
  if (editorSelection_.Get() == set) editorSelection_ = nullptr;
  // The layout is only forgotten here; asking it to remove itself as a piece would make no sense.
  if (layout_.Get() == set) {
    layout_ = nullptr;
  } else if (HOMTanagramLayout* layout = GetTangramLayout()) {
    // The layout's cells point at the piece's elements.
    layout->RemovePiece(*set);
  }
  pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), [set](const ItemRef& ref) { return ref.Get() == set; }),
                pieces_.end());
  set->SetDeleted(true);
  if (HOMRoom* room = GetRoom()) room->RemoveItem(set);
}

// Empties the layout, then deletes the pieces. Load keeps the layout so that ReadLayout can fill
// the same object again; a new round and Clear delete it as well.
void HOMMinigameTanagram::ClearPieces(LayoutDisposal layout) {
  if (HOMTanagramLayout* target = GetTangramLayout()) target->Clear();
  for (HOMTanagramPiece* piece : GetPieces()) DeleteSet(piece);
  pieces_.clear();
  if (layout == LayoutDisposal::kDelete) DeleteSet(GetTangramLayout());
}

// Brings the game back to an empty board but keeps the grid object, emptied, for the next Load.
// The result is always true.
bool HOMMinigameTanagram::Clear() {
  ClearPieces(LayoutDisposal::kDelete);
  held_ = nullptr;
  hovered_ = nullptr;
  dragging_ = false;
  if (auto* selected = static_cast<HOMTanagramElementSet*>(editorSelection_.Get())) selected->SetEditorSelected(false);
  editorSelection_ = nullptr;
  if (grid_) {
    // Cells are deselected while the grid still has them.
    for (const auto& entry : grid_->GetCellEntries()) entry->selected = false;
    grid_->Clear();
  }
  return true;
}

bool HOMMinigameTanagram::IsComplete() const {
  const HOMTanagramLayout* layout = GetTangramLayout();
  return layout && layout->IsComplete();
}

// A cell counts as done when exactly one piece element lies on it, so an overlap earns nothing. Of
// 10 cells with 7 covered once, 2 covered twice and 1 bare, 7 are done. Without a layout the share
// is worked out from 0 of 0.
float HOMMinigameTanagram::GetProgress(int* done, int* total) const {
  const HOMTanagramLayout* layout = GetTangramLayout();
  const int cells = layout ? layout->GetElementCount() : 0;
  int covered = 0;
  for (int c = 0; c < cells; ++c) {
    if (layout->GetCell(c)->pieceElements.size() == 1) ++covered;
  }
  return ProgressShare(covered, cells, done, total);
}

// ---- set-up and the tangram file ----

void HOMMinigameTanagram::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  // The rules are set up even without a room; the animation, the tangram record and the background
  // are not.
  if (!GetRoom()) return;
  effectsOn_ = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  // Comes after SetupItemAnim, because the events to listen to belong to the animation made there.
  ListenToItemAnim();
  // The record's CustomData names the tangram. With no match tangram_ stays null, GetTangramFile
  // gives an empty path and LoadRound reports the failed load.
  tangram_ = record ? FindTangram(record->CustomData) : nullptr;
  LoadBackground(tangram_ ? tangram_->BGScene : std::string());
}

void HOMMinigameTanagram::LoadBackground(const std::string& name) {
  background_.reset();
  if (name.empty()) return;
  background_ = std::make_unique<background::BGScene>();
  background_->Load(name);
}

// The first round uses the bare file name and later ones a number of at least three digits: for a
// File of "bird", round 1 is "tangram/bird.lua" and round 3 is "tangram/bird_003.lua".
std::string HOMMinigameTanagram::GetTangramFile(int round) const {
  if (!tangram_) return std::string();
  if (round <= 1) return "tangram/" + tangram_->File + ".lua";
  return "tangram/" + FormatString("%s_%.3d", tangram_->File.c_str(), round) + ".lua";
}

void HOMMinigameTanagram::StartGame() {
  PlayEndDelayFX(false);
  // The round is loaded first, because scattering needs both its pieces and its waypoints.
  LoadRound();
  if (IsInactive()) ScatterPieces();
  HOMMinigameBase::StartGame();
}

// Rounds count from 1 here while the holder's index starts at 0. A game without a holder is in
// round 1.
int HOMMinigameTanagram::GetRound() const {
  const HOMMinigameHolder* holder = GetHolder();
  return (holder ? holder->GetRoundIndex() : 0) + 1;
}

void HOMMinigameTanagram::LoadRound() {
  const int round = GetRound();
  if (const MinigameInfo* record = GetInfo(); record && !record->Layout.empty()) {
    // This layout is the one with the waypoints for scattering, not the tangram layout the pieces
    // fill. Its name follows the same numbering by round.
    LoadLayout(round == 1 ? record->Layout : FormatString("%s_%.3d", record->Layout.c_str(), round));
  }
  ClearPieces(LayoutDisposal::kDelete);
  if (Load(GetTangramFile(round))) {
    // The images go into the grid's element bases, which are there only once Load has read the
    // grid.
    LoadElementImages();
    UpdateLayers();
  } else {
    LOG_BADDATA("Cannot load layout.");
  }
}

// Reads a tangram file into the board. The old pieces are gone before the file is opened, so a
// failed load leaves no pieces. On success the empty pieces are pruned and the layout takes up the
// elements of those that remain.
bool HOMMinigameTanagram::Load(const std::string& path) {
  if (!grid_) grid_ = std::make_unique<HOMTanagramGrid>();
  ClearPieces(LayoutDisposal::kKeep);
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = path.empty() ? nullptr : cache.GetState(path);
  if (!state) return false;
  const script::LuaObject table = script::GetGlobal(state, "Tangram");
  bool read = false;
  if (table.IsTable()) {
    const std::string gridPath = script::GetString(table, "Grid", "");
    // Each step runs only if the one before it succeeded. The grid leads, since the layout and the
    // pieces are read against it.
    read = !gridPath.empty() && grid_->Load(gridPath);
    if (read && IsEditorOpen()) grid_->BuildCells();
    read = read && ReadLayout(table, path) && ReadPieces(table, path);
  }
  // Reached on success and failure alike, so that each state taken from the cache is given back
  // once.
  cache.Release(state);
  if (!read) return false;
  PrunePieces();
  RebuildLayout();
  if (HOMTanagramLayout* layout = GetTangramLayout(); layout && IsEditorOpen()) layout->SetShowGrid(true);
  return true;
}

bool HOMMinigameTanagram::ReadLayout(const luaplus::LuaObject& table, const std::string& path) {
  const script::LuaObject entry = script::GetField(table, "Layout");
  HOMRoom* room = GetRoom();
  if (!entry.IsTable() || !room) return false;
  if (!layout_.Get()) {
    auto layout = std::make_unique<HOMTanagramLayout>(room, grid_.get());
    // The reference is taken while the pointer is still at hand; after the move the room is the
    // owner.
    layout_ = layout.get();
    room->AddItem(std::move(layout));
  }
  GetTangramLayout()->Read(entry, {path, "Layout"});
  return true;
}

bool HOMMinigameTanagram::ReadPieces(const luaplus::LuaObject& table, const std::string& path) {
  // Without a list or a room nothing has been added yet when this gives up. Entries that are not
  // tables are skipped, and a skipped one leaves a gap in the piece names.
  const script::LuaObject list = script::GetField(table, "Pieces");
  HOMRoom* room = GetRoom();
  if (!list.IsTable() || !room) return false;
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  const std::string name = GetInfo() ? GetInfo()->Name : std::string();
  const int count = list.GetCount();
  for (int at = 1; at <= count; ++at) {
    const script::LuaObject entry = list.RawGetAt(at);
    if (!entry.IsTable()) continue;
    auto piece = std::make_unique<HOMTanagramPiece>(room, grid_.get());
    // Read comes before Init because the position and size it loads are what Init is given next.
    piece->Read(entry, {path, "piece " + std::to_string(at)});
    const Vec2 position = AbsolutePosition(piece.get());
    const Vec2 size = piece->GetSize();
    // Init takes pixels while the piece keeps fractions of the screen: a position of 0.25 on a
    // screen 1000 wide becomes 250. The number in the name is the entry's place in the list, such
    // as "_piece003" for the third.
    piece->Init(FormatString("%s_piece%.3d", name.c_str(), at), piece->GetImageName(),
                static_cast<int>(position.x * width), static_cast<int>(position.y * height),
                static_cast<int>(size.x * width), static_cast<int>(size.y * height), 0, "");
    piece->SetActive(true);
    pieces_.emplace_back(piece.get());
    room->AddItem(std::move(piece));
  }
  return true;
}

// Tidies up after a load or an edit: pieces left without elements go, the rest get new colours,
// bounds and layers. Without a layout it does nothing.
void HOMMinigameTanagram::PrunePieces() {
  HOMTanagramLayout* layout = GetTangramLayout();
  if (!layout) return;
  for (HOMTanagramPiece* piece : GetPieces()) {
    if (piece->GetElementCount() == 0) DeleteSet(piece);
  }
  // The deletion above may have dropped the selection, and the editor should not be left with
  // none.
  if (IsEditorOpen() && !editorSelection_.Get()) SelectNext(nullptr);
  int index = 0;
  for (HOMTanagramPiece* piece : GetPieces()) {
    // Colours are dealt in list order and start over after the last colour image, so deleting a
    // piece can change the colours of those behind it.
    piece->SetColour(index++ % HOMTanagramElementBase::kColourImageCount);
    piece->UpdateBounds();
  }
  UpdateLayers();
  layout->UpdateBounds();
  if (HOMVerifier* verifier = HOMVerifier::Instance()) {
    for (HOMTanagramPiece* piece : GetPieces()) verifier->RegisterItemName(piece->GetName());
    verifier->RegisterItemName(layout->GetName());
  }
}

// Adds the elements of every piece to the layout, so the shape to fill covers all that the pieces
// cover. Makes a layout if there is none yet.
void HOMMinigameTanagram::RebuildLayout() {
  if (!grid_) return;
  HOMRoom* room = GetRoom();
  if (!layout_.Get() && room) {
    auto layout = std::make_unique<HOMTanagramLayout>(room, grid_.get());
    layout_ = layout.get();
    room->AddItem(std::move(layout));
  }
  HOMTanagramLayout* layout = GetTangramLayout();
  if (!layout) return;
  for (HOMTanagramPiece* piece : GetPieces()) {
    for (int e = 0; e < piece->GetElementCount(); ++e) layout->AddElement(*piece->GetElement(e));
  }
  layout->UpdateBounds();
}

void HOMMinigameTanagram::LoadElementImages() {
  if (!tangram_ || !grid_) return;
  const auto& bases = grid_->GetElementBases();
  for (size_t i = 0; i < bases.size(); ++i) {
    // The two image lists may be shorter than the list of bases, and each is checked on its own: a
    // base past the end of one can still get images from the other.
    if (i < tangram_->OverlayImageSet.size()) {
      bases[i]->LoadImage(HOMTanagramElementBase::kOverlayImage, tangram_->OverlayImageSet[i]);
    }
    if (i >= tangram_->ColorImageSet.size()) continue;
    for (int k = 0; k < HOMTanagramElementBase::kColourImageCount; ++k) {
      // Slots count from 0 and files from 1, so slot 0 loads the picture ending in "_001".
      bases[i]->LoadImage(k, FormatString("%s_%.3d", tangram_->ColorImageSet[i].c_str(), k + 1));
    }
  }
}

bool HOMMinigameTanagram::Save(const std::string& path) {
  HOMTanagramLayout* layout = GetTangramLayout();
  const std::vector<HOMTanagramPiece*> pieces = GetPieces();
  // A board without a layout, pieces or grid is not written, and the file is left untouched.
  if (!layout || pieces.empty() || !grid_) return false;
  WriteLua file;
  if (!file.Open(path)) {
    LOG_ERROR("Unable to open file!");
    return false;
  }
  file.BeginTable("Tangram");
  file.WriteString("Grid", grid_->GetPath());
  file.BeginTable("Layout");
  layout->Write(&file);
  file.EndTable(true);
  file.BeginTable("Pieces");
  for (HOMTanagramPiece* piece : pieces) {
    file.BeginTable("");
    piece->Write(&file);
    file.EndTable(true);
  }
  file.EndTable(true);
  file.EndTable(false);
  if (!file.Close()) {
    LOG_ERROR("Unable to open file!");
    return false;
  }
  // Load reads through this cache, so the cache must take up the new file or the next load could
  // see the old content.
  script::StateCache::Instance().Reload(path);
  return true;
}

// ---- layers and scattering ----

void HOMMinigameTanagram::SortRoom() {
  if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
}

// Works from held_, hovered_ and the placed flags as they are now, so callers set those first. The
// held or hovered piece outranks the placed flag when the layer is chosen.
void HOMMinigameTanagram::UpdateLayers() {
  HOMTanagramLayout* layout = GetTangramLayout();
  if (!GetRoom() || !layout) return;
  const HOMItem* held = held_.Get();
  const HOMItem* hovered = hovered_.Get();
  for (HOMTanagramPiece* piece : GetPieces()) {
    if (piece == held || piece == hovered) {
      piece->SetLayer(kHeldLayer);
    } else {
      piece->SetLayer(piece->IsPlaced() ? kPlacedLayer : kLooseLayer);
    }
  }
  layout->SetLayer(kLayoutLayer);
  SortRoom();
}

// Gives each piece a random turn and a waypoint of its own. If the waypoints run out, the
// remaining pieces keep the position and rotation they had.
void HOMMinigameTanagram::ScatterPieces() {
  HOMLayout* layout = GetLayout();
  if (!layout) {
    LOG_BADDATA("Can't randomize tangram pieces if there is no valid layout!");
    return;
  }
  const std::string name = GetInfo() ? GetInfo()->Layout : std::string();
  std::vector<HOMLayoutWaypoint*> remaining;
  for (HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
    if (waypoint) remaining.push_back(waypoint);
  }
  if (remaining.empty()) {
    LOG_BADDATA("No valid waypoints found to randomize tangram pieces in layout " << name << "!");
    return;
  }
  const std::vector<HOMTanagramPiece*> pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMTanagramPiece* piece = pieces[i];
    // Turned first, because the size used to line the piece up with its waypoint is read
    // afterwards.
    piece->SetRotation(static_cast<int>(RandomIndex(static_cast<size_t>(piece->GetRotationCount()))));
    const auto chosen = remaining.begin() + static_cast<std::ptrdiff_t>(RandomIndex(remaining.size()));
    piece->SetPosition((*chosen)->GetAlignedPos(piece->GetSize()), Placement::kAbsolute);
    // A used waypoint leaves the list, so no two pieces get the same one.
    remaining.erase(chosen);
    // Using the last waypoint for the last piece is no shortage. With 5 waypoints and 7 pieces the
    // list empties at i = 4, and since 5 < 7 the shortage is logged.
    if (remaining.empty() && i + 1 < pieces.size()) {
      LOG_BADDATA("Not enough waypoints in layout " << name << ", need at least " << pieces.size());
      return;
    }
  }
}

// ---- the pointer ----

void HOMMinigameTanagram::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  if (grid_) grid_->Update();
  // A tap pressed and released between two frames never shows the button down here; the press
  // the holder handed on counts as one.
  const bool tapped = std::exchange(pressPending_, false);
  // The pending press has been cleared by now, so one made while the editor is open does not pick
  // up a piece after it closes.
  if (IsEditorOpen()) return;
  const bool down = IsButtonDown();
  const bool pressed = down || tapped;
  if (IsEffectRunning(false)) {
    // The press is spent on skipping the effect and picks nothing up.
    if (pressed) SkipActiveEffect(false);
    return;
  }
  if (HOMTanagramPiece* held = GetHeldPiece()) {
    // Gets the real button state, not the tap. A tap therefore picks the piece up in one frame, is
    // seen as released in the next and turns the piece.
    TickHeld(held, down);
  } else if (GetRoom()) {
    TickHover(pressed);
  }
}

// Runs each frame while a piece is held. The piece follows the cursor from the start, even below
// the drag threshold; the threshold only decides whether letting go drops or turns it.
void HOMMinigameTanagram::TickHeld(HOMTanagramPiece* piece, bool down) {
  const Vec2 cursor = CursorPos();
  const Vec2 moved = cursor - pressPoint_;
  // Squared lengths are compared, which saves the root. Once set, the flag stays for the whole
  // hold, so bringing the piece back to its start still counts as a drag.
  if (!dragging_ && moved.x * moved.x + moved.y * moved.y > dragThreshold_ * dragThreshold_) dragging_ = true;
  if (IsItemBusy(piece, true)) {
    // The animation places the piece; the drag goes on from where it leaves it.
    pressPoint_ = cursor;
    grabOffset_ = cursor - AbsolutePosition(piece);
  } else {
    piece->SetPosition(cursor - grabOffset_, Placement::kAbsolute);
  }
  if (!down) {
    if (dragging_) {
      Drop(piece);
    } else {
      Turn(piece, cursor);
    }
    // Cleared before InitUI, which locks the buttons for as long as a piece is held.
    held_ = nullptr;
    InitUI();
    return;
  }
  if (dragging_) ClampItemToPlayArea(piece);
}

// Turns the piece one step on, by animation if there is one that takes it. An animated turn
// returns at once and OnItemRotateDone does the drop; otherwise the piece is dropped here.
void HOMMinigameTanagram::Turn(HOMTanagramPiece* piece, Vec2 cursor) {
  const int count = piece->GetRotationCount();
  const float noted = piece->GetRotation();
  piece->RotateNext();
  const int step = piece->GetRotationStep();
  const float stepAngle = 360.0f / static_cast<float>(count);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    // RotateNext has already moved the piece on, so the old angle is put back for the animation to
    // start from what the player sees.
    piece->SetAngle(noted);
    // With 8 rotations and a new step of 3 the turn runs from 90 to 135 degrees. For a new step of
    // 0 it runs from -45 to 0, one step on and not a long way back.
    if (anim->RotateItem(piece, static_cast<float>(step - 1) * stepAngle, static_cast<float>(step) * stepAngle, cursor,
                         false, 0)) {
      return;
    }
    // The animation refused, so the old angle put back above is replaced by the new step.
    piece->SetRotation(step);
  }
  Drop(piece);
}

void HOMMinigameTanagram::TickHover(bool down) {
  const Vec2 cursor = CursorPos();
  // The hit test covers all items of the room, so a piece lying under another item is not hovered.
  HOMTanagramPiece* hovered = FindPiece(GetRoom()->HitTestItems(cursor, HitOrder::kTopmostFirst));
  // The glow is touched only when the hovered piece changes. Either side may be null, which
  // SetGlow accepts.
  if (hovered != hovered_.Get()) {
    SetGlow(hovered_.Get(), false);
    SetGlow(hovered, true);
    hovered_ = hovered;
  }
  if (down && hovered) PickUp(hovered, cursor);
}

void HOMMinigameTanagram::PickUp(HOMTanagramPiece* piece, Vec2 cursor) {
  held_ = piece;
  pressPoint_ = cursor;
  // Keeps the grabbed point under the cursor: TickHeld subtracts this offset, so the piece does
  // not jump to the cursor with its corner.
  grabOffset_ = cursor - AbsolutePosition(piece);
  dragging_ = false;
  UpdateLayers();
  // Frees the cells the piece lay on. This must come before SetPlaced(false), since the flag tells
  // whether there is anything to free.
  if (HOMTanagramLayout* layout = GetTangramLayout(); layout && piece->IsPlaced()) layout->RemovePiece(*piece);
  if (effectsOn_) PlayItemEffect("_ondetach", piece, AbsolutePosition(piece));
  piece->SetPlaced(false);
  // The held piece keeps its glow.
  hovered_ = nullptr;
  SortRoom();
  InitUI();
  OnItemPickup(piece);
}

// The common end of a drag, a turn and an animation. The layout decides whether the piece fits;
// without a layout it stays loose. The piece is kept inside the play area either way.
void HOMMinigameTanagram::Drop(HOMTanagramPiece* piece) {
  // While the animation still has the piece, its placed flag is left as it is.
  if (!IsItemBusy(piece, kDropBusyMode)) {
    HOMTanagramLayout* layout = GetTangramLayout();
    piece->SetPlaced(layout && layout->TryPlace(*piece));
  }
  if (effectsOn_) PlayItemEffect("_onlink", piece, AbsolutePosition(piece));
  ClampItemToPlayArea(piece);
}

void HOMMinigameTanagram::SetPieceHover(HOMTanagramPiece* piece, bool on) {
  if (!piece) return;
  piece->SetHighlight(on);
  SetGlow(piece, on);
}

// ---- the round ----

void HOMMinigameTanagram::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  ui->LockButtons(held_.Get() != nullptr);
  ui->RefreshNoList();
}

// Ends the round and then waits out the win effect. A complete layout stops the game; once nothing
// is busy the effect starts, and from then on the first line answers. True can only come from
// there, when the end delay is over.
bool HOMMinigameTanagram::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped() && IsComplete()) EndRound();
  if (!IsStopped()) return false;
  if (!IsBusy()) {
    PlayWinEffect(false);
    const MinigameInfo* record = GetInfo();
    HOMRoom* room = GetRoom();
    if (record && record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  }
  return false;
}

// Sends a piece to its solved position at rotation 0. It is placed exactly when the last of its
// movements ends: by the turn event, by the move event if only the move is animated, or right here
// if neither is.
void HOMMinigameTanagram::SendHome(HOMTanagramPiece* piece) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  const Vec2 home = piece->GetHomePosition();
  const bool moved = anim && anim->MoveItem(piece, home, nullptr, nullptr);
  if (!moved) piece->SetPosition(home, Placement::kAbsolute);
  if (anim && anim->RotateItem(piece, piece->GetRotation(), 0.0f, piece->GetCentre(), true, 0)) return;
  piece->SetRotation(0);
  // The running move will report to OnItemMoveDone, which places the piece.
  if (moved) return;
  HOMTanagramLayout* layout = GetTangramLayout();
  piece->SetPlaced(layout && layout->TryPlace(*piece));
}

// Solves the whole board, or, if an effect is already running, only skips it.
void HOMMinigameTanagram::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  const std::vector<HOMTanagramPiece*> pieces = GetPieces();
  if (HOMTanagramLayout* layout = GetTangramLayout()) {
    // All pieces leave the layout before the first goes home, so a piece placed at once does not
    // meet another still lying in the wrong spot.
    for (HOMTanagramPiece* piece : pieces) layout->RemovePiece(*piece);
  }
  for (HOMTanagramPiece* piece : pieces) SendHome(piece);
}

int HOMMinigameTanagram::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  // Half an element is the tolerance: with a mean size of 0.08, a placed piece more than 0.04 from
  // home still counts as misplaced. This finds pieces that fit somewhere but not where the
  // solution wants them.
  const float misplaced = grid_ ? grid_->GetMeanElementSize() * 0.5f : 0.0f;
  std::vector<HOMTanagramPiece*> candidates;
  for (HOMTanagramPiece* piece : GetPieces()) {
    if (!piece->IsPlaced() || Length(AbsolutePosition(piece) - piece->GetHomePosition()) > misplaced) {
      candidates.push_back(piece);
    }
  }
  if (candidates.empty()) return kNoHint;
  HOMTanagramLayout* layout = GetTangramLayout();
  if (!layout) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return kNoHint;
  }
  HOMTanagramPiece* piece = candidates[RandomIndex(candidates.size())];
  // Taken off its cells first, as SendHome may place the piece again straight away.
  layout->RemovePiece(*piece);
  SendHome(piece);
  return kSentHome;
}

int HOMMinigameTanagram::OnItemMouseDown(HOMItem* item) {
  // Only noted here; the next Tick turns it into a pick-up, which still works if the button is up
  // again by then.
  if (FindPiece(item)) pressPending_ = true;
  return HOMMinigameBase::OnItemMouseDown(item);
}

int HOMMinigameTanagram::OnItemClicked(HOMItem* item) {
  if (IsSkipRequested()) return 0;
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  // Only the hovered piece claims the click. Picking up is not done here but in Tick.
  return item && item == hovered_.Get() ? kTaken : 0;
}

void HOMMinigameTanagram::FinishGame() {
  // The hover marks go first, so the piece does not keep its glow and highlight after the game.
  SetPieceHover(GetHoveredPiece(), false);
  HOMMinigameBase::FinishGame();
}

void HOMMinigameTanagram::ClampAllItems() {
  for (HOMTanagramPiece* piece : GetPieces()) ClampItemToPlayArea(piece);
}

// ---- the editor ----

bool HOMMinigameTanagram::HasEditor() const { return minigames::MinigameEditors::Has(GetTypeName()); }

// Closing is only a request to the editor, which stays in place here. Opening does nothing if an
// editor exists or none can be made.
void HOMMinigameTanagram::ToggleEditor(bool open) {
  if (!open) {
    if (editor_) editor_->RequestClose();
    return;
  }
  if (editor_) return;
  // The maker opens the editor, its repeat timer reset.
  editor_ = minigames::MinigameEditors::Make(GetTypeName(), *this);
  if (!editor_) return;
  // Reading the file again replaces the pieces, so the designer works on the stored solution and
  // not on the player's scattered board.
  if (tangram_) Load(GetTangramFile(GetRound()));
  if (HOMTanagramLayout* layout = GetTangramLayout()) layout->SetShowGrid(true);
  LoadElementImages();
}

void HOMMinigameTanagram::OnEditorClosed() {
  if (HOMTanagramElementSet* selected = GetEditorSelection()) selected->SetEditorSelected(false);
  editorSelection_ = nullptr;
  DeselectGridCells();
  // The designer has seen the solution: the round counts as hinted.
  static_cast<void>(HOMMinigameBase::TryHint());
}

HOMTanagramElementSet* HOMMinigameTanagram::GetEditorSelection() const {
  return static_cast<HOMTanagramElementSet*>(editorSelection_.Get());
}

// Selects the given set, or steps on when given null: from nothing to the layout, from the layout
// to the first piece, from the last piece back to the layout. With pieces A and B the round is
// layout, A, B, layout.
void HOMMinigameTanagram::SelectNext(HOMTanagramElementSet* set) {
  HOMTanagramElementSet* current = GetEditorSelection();
  if (set && set == current) return;
  if (current) current->SetEditorSelected(false);
  HOMTanagramElementSet* next = set;
  if (!next) {
    HOMTanagramLayout* layout = GetTangramLayout();
    const std::vector<HOMTanagramPiece*> pieces = GetPieces();
    // The default covers no selection, the last piece and a layout without pieces.
    next = layout;
    if (current && current == layout) {
      if (!pieces.empty()) next = pieces.front();
    } else if (current) {
      const auto at = std::find(pieces.begin(), pieces.end(), current);
      if (at != pieces.end() && at + 1 != pieces.end()) next = *(at + 1);
    }
  }
  editorSelection_ = next;
  if (next) next->SetEditorSelected(true);
}

void HOMMinigameTanagram::ToggleSelectionAt(Vec2 point, CellToggle mode) {
  if (grid_) grid_->ToggleCellsAt(point, mode);
  for (HOMTanagramPiece* piece : GetPieces()) piece->ToggleElementsAt(point, mode);
}

void HOMMinigameTanagram::DeselectGridCells() {
  // The point lies outside the screen, so no cell is there to be picked in the exclusive mode.
  if (grid_) grid_->ToggleCellsAt(Vec2(-1.0f, -1.0f), CellToggle::kExclusive);
}

void HOMMinigameTanagram::CollectSelectedCells(std::vector<HOMTanagramCell*>& cells) const {
  if (grid_) grid_->CollectSelectedCells(cells);
}

// Called before cells are changed, so that the layout does not keep pieces on cells whose elements
// are about to go.
void HOMMinigameTanagram::LiftPieces(HOMTanagramLayout& layout) {
  for (HOMTanagramPiece* piece : GetPieces()) {
    layout.RemovePiece(*piece);
    piece->SetPlaced(false);
  }
}

void HOMMinigameTanagram::CreatePieceFromCells(const std::vector<HOMTanagramCell*>& cells) {
  HOMTanagramLayout* layout = GetTangramLayout();
  HOMRoom* room = GetRoom();
  if (!layout || cells.empty() || !room) return;
  auto made = std::make_unique<HOMTanagramPiece>(room, grid_.get());
  HOMTanagramPiece* piece = made.get();
  // Listed before the new piece joins pieces_, so the loop below takes cells from the old pieces
  // only.
  const std::vector<HOMTanagramPiece*> others = GetPieces();
  LiftPieces(*layout);
  for (const HOMTanagramCell* cell : cells) {
    if (!cell) continue;
    // A cell belongs to one piece at a time: it leaves the others before the new one gets it. A
    // piece that loses all its cells this way is deleted by PrunePieces.
    for (HOMTanagramPiece* other : others) other->RemoveElement(*cell);
    piece->AddElement(*cell);
    layout->AddElement(*cell);
  }
  piece->SetActive(true);
  pieces_.emplace_back(piece);
  room->AddItem(std::move(made));
  // Selected before pruning, which would otherwise pick a selection itself if the selected piece
  // were deleted.
  SelectNext(piece);
  PrunePieces();
}

void HOMMinigameTanagram::RemoveCells(const std::vector<HOMTanagramCell*>& cells) {
  HOMTanagramLayout* layout = GetTangramLayout();
  if (!layout) return;
  LiftPieces(*layout);
  for (const HOMTanagramCell* cell : cells) {
    if (!cell) continue;
    layout->RemoveElement(*cell);
    // The cell leaves the target shape and the pieces together, so the pieces do not cover more
    // than the layout asks for.
    for (HOMTanagramPiece* piece : GetPieces()) piece->RemoveElement(*cell);
  }
  PrunePieces();
}

bool HOMMinigameTanagram::LoadGridDialog(const FileDialog& dialog) {
  const std::string chosen = dialog ? dialog("lua", "Select grid", "tangram") : std::string();
  // An empty answer, as when no dialog is given, ends here with the board untouched.
  if (chosen.size() < 4) return false;
  // The old sets are built on the old grid's cells and must go before another grid is read. The
  // board stays empty even if the new grid fails to load.
  Clear();
  if (!grid_) grid_ = std::make_unique<HOMTanagramGrid>();
  return grid_->Load(TangramDataName(chosen));
}

// ---- drawing ----

void HOMMinigameTanagram::Render(const Vec2& origin, float scale) {
  HOMMinigameBase::Render(origin, scale);
  if (!background_) return;
  // RenderFront gets no origin of its own in RenderOver, so the camera is placed here for the
  // frame.
  background_->SetCameraPos(origin);
  background_->RenderBack(scale);
}

void HOMMinigameTanagram::RenderOver(const Vec2& origin, float scale) {
  // Overlaps are drawn over the pieces but under the background's front part, which comes last.
  if (const HOMTanagramLayout* layout = GetTangramLayout()) layout->DrawOverlaps(origin, 1.0f);
  HOMMinigameBase::RenderOver(origin, scale);
  if (background_) background_->RenderFront(scale);
}

}  // namespace hom
