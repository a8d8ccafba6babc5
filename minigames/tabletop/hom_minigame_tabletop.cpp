/*
 * Runs a card table as a minigame by putting one screen-sized item into the room, which owns the
 * board, updates and draws it, and remembers the tile under the cursor. The base class creates
 * that item during setup, then either restores a save or loads a fresh board, and from there turns
 * clicks and the finished state into room and round events. The tri-peaks game supplies the board,
 * its layout, the end test and the hint. Clicks depend on the tile picked in the item's last
 * update, so the update has to run before a click can reach a card.
 */
#include "minigames/tabletop/hom_minigame_tabletop.h"

#include <optional>
#include <vector>

#include "core/disk_path.h"
#include "core/log.h"
#include "graphics/screen.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_verifier.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "minigames/minigame_editors.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/tripeaks_data.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The board item lies behind every item of the room.
constexpr int kBoardLayer = -1;
// The answers of OnItemClicked and ShowHint.
constexpr int kClickHandled = 1;
constexpr int kHintGiven = 2;
// Layouts are looked up as their first round whatever round the game plays.
constexpr int kLayoutRound = 1;

// Not owned: the table given here must outlive its use, because a loaded game keeps a pointer to
// the layout found in it. Null selects the shared instance.
const TripeaksData* gLayoutTable = nullptr;

const TripeaksData& LayoutTable() { return gLayoutTable ? *gLayoutTable : TripeaksData::Instance(); }

}  // namespace

// ---- the board item ----

HOMTableTopItem::HOMTableTopItem(HOMRoom* room, std::unique_ptr<TableBase> board, HOMMinigameTableTop* game)
    : HOMItem(room), board_(std::move(board)), game_(game) {}

HOMTableTopItem::~HOMTableTopItem() = default;

void HOMTableTopItem::Update(float dt) {
  // Cleared first so that no tile from the previous frame survives when there is no board. The
  // pick follows the board's update and therefore sees the tiles where they stand now.
  hovered_ = nullptr;
  if (board_) {
    board_->Update(dt);
    hovered_ = board_->PickTile(input::MouseManager::Instance().GetCursorPos(0));
  }
  HOMItem::Update(dt);
}

// The item's position, offset and zoom are ignored because the board draws itself; the second pass
// goes on top of the first.
void HOMTableTopItem::Draw(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) {
  if (!board_) return;
  board_->Render(false);
  board_->RenderOver();
}

// The item covers the whole screen, so the point says nothing; only a tile picked in the last
// update counts as a hit, and bare table does not.
bool HOMTableTopItem::HitTest(const Vec2& /*point*/) { return hovered_ != nullptr; }

// ---- the table-top base ----

HOMMinigameTableTop::HOMMinigameTableTop(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

// The board item keeps a pointer to this game, so it must leave the room before the game is gone.
// The reference reads null if the room has already dropped it.
HOMMinigameTableTop::~HOMMinigameTableTop() {
  HOMRoom* room = GetRoom();
  if (HOMItem* item = boardItem_.Get(); item && room) room->RemoveItem(item);
}

// The cast relies on boardItem_ holding nothing but the item MakeBoardItem creates.
HOMTableTopItem* HOMMinigameTableTop::GetBoardItem() const { return static_cast<HOMTableTopItem*>(boardItem_.Get()); }

TableBase* HOMMinigameTableTop::GetTableBoard() const {
  HOMTableTopItem* item = GetBoardItem();
  return item ? item->GetBoard() : nullptr;
}

void HOMMinigameTableTop::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  // The game plays without its item list; a list the table lacks is still worth a line.
  LookUpItemList();
  // The order matters: the board item must exist before a save or a layout can fill its board.
  // CreateBoard is virtual, which is why this happens here and not in the base constructor, where
  // the derived version would not be reached.
  SetupRules();
  MakeBoardItem();
  PlayEndDelayFX(false);
  // A restored game is marked as not inactive, so StartGame skips OnFreshStart, and the fresh
  // layout is not loaded over it.
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  LoadBoard();
}

void HOMMinigameTableTop::MakeBoardItem() {
  HOMRoom* room = GetRoom();
  if (!room) return;
  auto item = std::make_unique<HOMTableTopItem>(room, CreateBoard(), this);
  const std::string name = GetInfo() ? GetInfo()->Name : std::string();
  item->Init(name, name, 0, 0, static_cast<int>(g_screen.width), static_cast<int>(g_screen.height), kBoardLayer,
             std::string());
  item->SetActive(true);
  // The reference is taken before the move, after which the local pointer is null and the room
  // owns the item.
  boardItem_ = ItemRef(item.get());
  room->AddItem(std::move(item));
  room->SortItems(SortTiming::kLater);
}

void HOMMinigameTableTop::StartGame() {
  PlayEndDelayFX(false);
  if (IsInactive()) OnFreshStart();
  HOMMinigameBase::StartGame();
}

void HOMMinigameTableTop::Tick(float dt) { HOMMinigameBase::Tick(dt); }

// Ending takes several calls. The first one that finds the board over ends the round and starts
// the win effect, yet still answers false. Later calls see the effect running and answer only
// whether the end delay is done, so the round is not ended twice.
bool HOMMinigameTableTop::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (CheckBoardOver()) {
    EndRound();
    PlayWinEffect(false);
    HOMRoom* room = GetRoom();
    if (GetInfo() && GetInfo()->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  }
  return false;
}

void HOMMinigameTableTop::OnWin() {
  // A win that arrives during the effect cuts it short; without one running, the round ends and
  // the effect starts, as in CheckGameOver.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  EndRound();
  PlayWinEffect(false);
}

int HOMMinigameTableTop::OnItemClicked(HOMItem* item) {
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  // The null test comes first because the reference itself may read null, and a null item would
  // then pass for the board.
  if (!item || item != boardItem_.Get()) return 0;
  if (ClickHovered()) InitUI();
  return kClickHandled;
}

bool HOMMinigameTableTop::HasEditor() const {
  TableBase* board = GetTableBoard();
  return board && board->IsEditable();
}

// ---- the tri-peaks game ----

void RegisterTripeaksGame(HOMMinigameFactory& factory) {
  factory.Register(HOMMinigameTripeaks::kTypeKey, &HOMMinigameFactory::Make<HOMMinigameTripeaks>, false);
}

void HOMMinigameTripeaks::UseLayoutTable(const TripeaksData* table) { gLayoutTable = table; }

TripeaksBoard* HOMMinigameTripeaks::GetBoard() const {
  // Every board of this game is made by its CreateBoard.
  return static_cast<TripeaksBoard*>(GetTableBoard());
}

std::unique_ptr<TableBase> HOMMinigameTripeaks::CreateBoard() { return std::make_unique<TripeaksBoard>(this); }

bool HOMMinigameTripeaks::LoadBoard() {
  // The layout is found by the record's CustomData. It must be set before the cards are sized,
  // since SizeCardsFromBack reads it without a null check.
  layout_ = GetInfo() ? LayoutTable().Find(GetInfo()->CustomData, kLayoutRound) : nullptr;
  if (!layout_) return false;
  TripeaksBoard* board = GetBoard();
  if (board) {
    SizeCardsFromBack(*board);
    board->Load(layout_->File, TableBase::kAllParts);
    board->SetBackground(layout_->BGScene);
  }
  HOMTableTopItem* item = GetBoardItem();
  // MakeBoardItem placed the item at the default layer; the room is sorted again only if the
  // layout asks for another.
  if (item && item->GetLayer() != layout_->Layer) {
    item->SetLayer(layout_->Layer);
    if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
  }
  return true;
}

// An empty path, a refused path or a picture that does not load leaves the card size as it was.
void HOMMinigameTripeaks::SizeCardsFromBack(TripeaksBoard& board) const {
  if (layout_->CardBack.empty()) return;
  if (!IsSafeRelativePath(layout_->CardBack)) {
    LOG_BADDATA("Warning: refused card back " << layout_->CardBack << " : it lies outside the game folder!");
    return;
  }
  // This sprite serves only to measure the picture's native size and is gone when the method
  // returns.
  ui::UISprite back;
  back.Load(layout_->CardBack, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!back.HasImage()) return;
  Vec2 size;
  back.GetNativeSize(&size, 1.0f);
  board.SetCardSize(size);
}

bool HOMMinigameTripeaks::CheckBoardOver() {
  TripeaksBoard* board = GetBoard();
  // Nothing is judged while the board is still busy, so a move in progress cannot count as a win
  // or a dead end.
  if (!board || !board->IsIdle()) return false;
  if (board->GetCardsLeft() < 1) return true;
  if (board->GetPlayableCount() > 0) return false;
  const TableTopCardBag* stock = board->GetStock();
  // At most one deal per call. With 3 cards left, none playable and 2 in the stock, this deals and
  // answers false; the next idle check then counts the playable cards again. Only an empty stock
  // leads on to the redeal.
  if (stock && stock->CardsLeft() > 0) {
    board->DealFromStock();
    return false;
  }
  HOMMinigameUIBase* ui = GetUI();
  // The message is optional, but the redeal below happens either way, so running out of moves does
  // not end the game.
  if (ui && ui->CanShowMessage()) ui->ShowMessage("TRIPEAKS_NO_MORE_MOVES_TITLE", "TRIPEAKS_NO_MORE_MOVES");
  board->Redeal();
  return false;
}

bool HOMMinigameTripeaks::ClickHovered() {
  TripeaksBoard* board = GetBoard();
  HOMTableTopItem* item = GetBoardItem();
  // A hovered tile that is not a card gives null here and the click does nothing. The answer is
  // still true, so the caller refreshes the UI.
  auto* card = item ? dynamic_cast<HOMTableTopCard*>(item->GetHovered()) : nullptr;
  if (board && card) board->OnCardClicked(card);
  return true;
}

int HOMMinigameTripeaks::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  TripeaksBoard* board = GetBoard();
  auto* card = board ? dynamic_cast<HOMTableTopCard*>(board->GetHintTile()) : nullptr;
  if (!card) return 0;
  // The hint plays the card through the same path as a click, so asking for one changes the board.
  board->OnCardClicked(card);
  // The cards are no scene items: the room's hint runs with none.
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems(std::vector<HOMItem*>());
  return kHintGiven;
}

void HOMMinigameTripeaks::VerifyData() {
  HOMVerifier* verifier = HOMVerifier::Instance();
  // A null layout_ is the sign that LoadBoard found no entry, so this check is meaningful only
  // after loading.
  if (layout_ || !verifier) return;
  const std::string name = GetInfo() ? GetInfo()->Name : std::string();
  verifier->ReportMinigameProblem(name + " has no valid tripeaks layout in custom data");
}

void HOMMinigameTripeaks::ToggleEditor(bool open) {
  if (!open) {
    // Closing is only requested, and editor_ stays set here. While it is set, another open call
    // returns without making a second editor.
    if (editor_) editor_->RequestClose();
    return;
  }
  if (editor_) return;
  editor_ = minigames::MinigameEditors::Make(GetTypeName(), *this);
}

}  // namespace hom
