/*
 * Turns a card's number into a suit, a rank and pictures, flies cards between cells, and draws
 * them at rest or in flight. Begin picks a record from the movement table, StartMoveTo and
 * StartMoveFrom fix the two ends, and Update drives StepMovement until the time is up and a
 * target, if there is one, is reported to the board. A running movement marks the board busy at
 * each step, and the deck deals only while the board is idle.
 */
#include "minigames/tabletop/hom_tabletop_card.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/disk_path.h"
#include "core/log.h"
#include "graphics/screen.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tabletop/tripeaks_data.h"

namespace hom {

namespace {

constexpr int kRanks = 13;
constexpr int kHighestValue = 52;
// Below this a card counts as unturned and is drawn without trigonometry.
constexpr float kRotationEpsilon = 0.000005f;

const TripeaksAnimData* gMovementTable = nullptr;

// Begin keeps the record as a bare pointer until the movement ends, so a table replaced through
// UseMovementTable has to stay alive while cards still fly by it.
const TripeaksAnimInfo* FindMovement(const std::string& name) {
  const TripeaksAnimData& table = gMovementTable ? *gMovementTable : TripeaksAnimData::Instance();
  return table.Find(name);
}

// The sprite takes the image; an empty name (no picture in the layout) leaves it empty, and a
// name reaching outside the game folder is refused.
void LoadCardSprite(ui::UISprite& sprite, const std::string& image) {
  if (!IsSafeRelativePath(image)) {
    LOG_BADDATA("Warning: refused card image " << image << " : it lies outside the game folder!");
    sprite.Release();
    return;
  }
  sprite.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

}  // namespace

HOMTableTopCard::HOMTableTopCard(TripeaksBoard* board, const std::string& name, int value)
    : TableTile(name, value), board_(board) {
  // Virtual calls made from here stay in this class: the picture name comes from
  // HOMTableTopCard::GetImageName even when a subclass overrides it.
  SetValue(value);
}

HOMTableTopCard::~HOMTableTopCard() = default;

void HOMTableTopCard::UseMovementTable(const TripeaksAnimData* table) { gMovementTable = table; }

void HOMTableTopCard::SetValue(int value) {
  TableTile::SetValue(value);
  if (value >= 1 && value <= kHighestValue) {
    // Values count from 1, hence the minus 1: 13 gives suit 0, rank 13; 14 gives suit 1, rank 1;
    // 52 gives suit 3, rank 13.
    suit_ = (value - 1) / kRanks;
    rank_ = (value - 1) % kRanks + 1;
  } else {
    // Without a suit the card shows its back and matches nothing.
    suit_ = 0;
    // HasSuit tests for this 0. The deck is made with value 0, so values below 1 pass without a
    // log line.
    rank_ = 0;
    if (value > kHighestValue) LOG_BADDATA("Warning: card value " << value << " is no card; its back is shown!");
  }
  const TripeaksInfo* record = board_ ? board_->GetInfo() : nullptr;
  // Suit and rank are set by now, but a card valued before the board has its layout record gets no
  // pictures until SetValue runs again.
  if (!record) return;
  LoadCardSprite(shadow_, record->CardShadow);
  LoadCardSprite(selection_, record->CardSelection);
  LoadCardSprite(GetImage(), GetImageName(*record));
  shadowOffset_ = ScreenPixels(record->ShadowX, record->ShadowY);
}

std::string HOMTableTopCard::GetImageName(const TripeaksInfo& record) const {
  if (!HasSuit()) return record.CardBack;
  char suffix[32];
  // Suits count from 1 in the file name: value 27 is suit 2, rank 1, and appends "003_001".
  std::snprintf(suffix, sizeof(suffix), "%.3i_%.3i", suit_ + 1, rank_);
  return record.CardFace + suffix;
}

bool HOMTableTopCard::IsNeighbour(const HOMTableTopCard& other) const {
  if (!HasSuit() || !other.HasSuit()) return false;
  const int apart = std::abs(rank_ - other.rank_);
  return apart == 1 || apart == kRanks - 1;
}

Vec2 HOMTableTopCard::GetAnchorPoint() const {
  const Vec2 size = board_ ? board_->GetTileSize() : Vec2();
  return Vec2(static_cast<float>(GetCol()) * size.x * 0.5f, static_cast<float>(GetRow()) * size.y * 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Movements

bool HOMTableTopCard::Begin(const std::string& movement, bool hasOther, int index) {
  if (movement.empty() || !hasOther || !CanMove()) return false;
  const TripeaksAnimInfo* record = FindMovement(movement);
  if (!record) return false;
  movement_ = record;
  timer_ = math::Counter(record->Duration);
  // Cards started together with rising indices leave one after another: at a Delay of 0.1, index 0
  // goes at once and index 3 after 0.3.
  delay_ = static_cast<float>(index) * record->Delay;
  return true;
}

bool HOMTableTopCard::StartMoveTo(const std::string& movement, HOMTableTopCard* target, int index) {
  if (!Begin(movement, target != nullptr, index)) return false;
  // Starting again replaces a movement still running, whose old target is then not told.
  target_ = target;
  start_ = current_ = GetAnchorPoint();
  end_ = target->GetAnchorPoint();
  return true;
}

bool HOMTableTopCard::StartMoveFrom(const std::string& movement, const HOMTableTopCard* source, int index) {
  if (!Begin(movement, source != nullptr, index)) return false;
  // Cleared so that a target left from an earlier StartMoveTo is not told when this movement ends.
  target_ = nullptr;
  start_ = current_ = source->GetAnchorPoint();
  end_ = GetAnchorPoint();
  return true;
}

void HOMTableTopCard::StepMovement(float dt) {
  if (!movement_) return;
  if (board_) board_->SetBusy();
  if (delay_ > 0.0f) {
    rotation_ = 0.0f;
    current_ = start_;
    // The step that uses up the delay moves nothing: with a delay of 0.05 and steps of 0.03, the
    // third step is the first to slide.
    delay_ -= dt;
    return;
  }
  timer_.Update(dt);
  if (timer_.remaining < 0.0f) {
    rotation_ = 0.0f;
    // Both fields are cleared before the call, so the card counts as landed and a movement the
    // board starts on it is not wiped out.
    HOMTableTopCard* target = target_;
    movement_ = nullptr;
    target_ = nullptr;
    // Told last: the board may hand the card to another owner.
    if (target && board_) board_->OnCardArrived(this, target);
    return;
  }
  const float progress = timer_.GetProgress();
  current_ = start_ + progress * (end_ - start_);
  // RotateC counts full turns: 2 at a progress of 0.25 gives 180 degrees.
  rotation_ = static_cast<float>(movement_->RotateC) * progress * 360.0f;
}

// ---------------------------------------------------------------------------------------------
// Frames

void HOMTableTopCard::Update(float dt) {
  TableTile::Update(dt);
  shadow_.UpdateFrame(dt);
  selection_.UpdateFrame(dt);
  StepMovement(dt);
}

void HOMTableTopCard::Draw() {
  if (GetLayer()) {
    TableTile::Draw();
  } else {
    DrawFace();
  }
}

void HOMTableTopCard::DrawFace() {
  if (!board_) return;
  const bool rotated = std::fabs(rotation_) > kRotationEpsilon;
  if (movement_ && delay_ > 0.0f && !movement_->RenderDelay) return;
  const Vec2 point = movement_ ? current_ : GetAnchorPoint();
  const Vec2 size = board_->GetTileSize();
  if (shadow_.HasImage()) PlaceSprite(shadow_, point + shadowOffset_, size, rotated);
  if (GetImage().HasImage()) PlaceSprite(GetImage(), point, size, rotated);
  if (GetState() == kSelected && selection_.HasImage()) {
    Vec2 native;
    selection_.GetNativeSize(&native, 1.0f);
    // Half the difference centres the overlay: on a card 80 wide, an overlay 100 wide starts 10 to
    // the left and overhangs both sides equally.
    PlaceSprite(selection_, point + (size - native) * 0.5f, native, rotated);
  }
}

void HOMTableTopCard::PlaceSprite(ui::UISprite& sprite, Vec2 point, Vec2 size, bool rotated) const {
  sprite.SetTransform(point, size, rotation_, GetColour());
  if (rotated) {
    sprite.SetPosition(point + size * 0.5f);
    sprite.RenderRotated();
  } else {
    sprite.Render();
  }
}

// ---------------------------------------------------------------------------------------------
// The deck

HOMTableTopDeck::HOMTableTopDeck(TripeaksBoard* board, const std::string& name) : HOMTableTopCard(board, name, 0) {}

bool HOMTableTopDeck::HandleClick() {
  TripeaksBoard* board = GetTripeaksBoard();
  if (!board || !board->IsIdle()) return false;
  board->DealFromStock();
  return true;
}

bool HOMTableTopDeck::IsActive() const {
  const TripeaksBoard* board = GetTripeaksBoard();
  return board && board->IsIdle();
}

void HOMTableTopDeck::DrawFace() {
  const TripeaksBoard* board = GetTripeaksBoard();
  // Skips the shadow along with the picture. A board without a stock still shows the deck; only a
  // stock that has run out hides it.
  if (board && board->GetStock() && board->GetStock()->CardsLeft() <= 0) return;
  HOMTableTopCard::DrawFace();
}

void RegisterTableTopCards(TableTileFactory& factory) {
  factory.Register(
      "card",
      [](TripeaksBoard* board, const std::string& key, int value) -> std::unique_ptr<TableTile> {
        return std::make_unique<HOMTableTopCard>(board, key, value);
      },
      false);
  factory.Register(
      "deck",
      [](TripeaksBoard* board, const std::string& key, int) -> std::unique_ptr<TableTile> {
        return std::make_unique<HOMTableTopDeck>(board, key);
      },
      false);
}

}  // namespace hom
