/*
 * Bridges a room item and a physics puzzle system built by a replaceable maker. Init or SetImage
 * creates the system once and loads a script into it; Update then turns polled button and cursor
 * state into press, release and move calls by comparing it with what the previous update
 * remembered. Drawing, hit tests and the solved state are passed on to the system, and the entry
 * points here tolerate its absence.
 */
#include "hom/items/kinds/hom_item_puzzle.h"

#include <utility>

#include "core/disk_path.h"
#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/items/hom_item_factory.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

// A function-local static is built at the first call, so the slot can be filled from another
// file's static initialiser whatever the order.
HOMItemPuzzle::Maker& PuzzleSystemMaker() {
  static HOMItemPuzzle::Maker maker;
  return maker;
}

}  // namespace

void HOMItemPuzzle::SetSystemMaker(Maker maker) { PuzzleSystemMaker() = std::move(maker); }

HOMItemPuzzle::HOMItemPuzzle(HOMRoom* room) : HOMItem(room) {}

HOMItemPuzzle::~HOMItemPuzzle() = default;

void HOMItemPuzzle::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                         int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (IsPreviewLoad()) return;
  SetImageFromInit(name, image, params);
}

void HOMItemPuzzle::SetImage(const std::string& name) {
  if (!puzzle_ && PuzzleSystemMaker()) puzzle_ = PuzzleSystemMaker()();
  if (!puzzle_) return;
  // The remembered press belonged to the old content. A button still down therefore reaches the
  // new puzzle as a fresh press at the next active update.
  wasDown_ = false;
  const std::string path = "puzzle/" + name + ".lua";
  if (!IsSafeRelativePath(path)) {
    LOG_BADDATA("Puzzle item " << GetName() << " names a puzzle outside the game folder: " << name);
    return;
  }
  puzzle_->Load(path);
}

void HOMItemPuzzle::Update(float dt) {
  HOMItem::Update(dt);
  if (!puzzle_ || !IsVisible()) return;
  input::MouseManager& mouse = input::MouseManager::Instance();
  const Vec2 pointer = mouse.GetCursorPos(0);
  const input::ButtonState& left = mouse.GetPointer(0)->buttons[0];
  if (!IsActive()) {
    // The system gets its release here so that no object stays held, but no sound is played: this
    // is not a drop by the player.
    if (wasDown_) puzzle_->OnMouseUp(left, pointer);
    wasDown_ = false;
    previousPointer_ = pointer;
    return;
  }
  bool released = false;
  if (left.down != wasDown_) {
    if (left.down) {
      puzzle_->OnMouseDown(left, pointer);
    } else {
      puzzle_->OnMouseUp(left, pointer);
      released = true;
    }
    wasDown_ = left.down;
    previousPointer_ = pointer;
  } else if (Vec2::Dot(pointer - previousPointer_, pointer - previousPointer_) > 0.0f) {
    puzzle_->OnMouseMove(previousPointer_, pointer);
    previousPointer_ = pointer;
  }
  // The step comes before the sound, so that IsSolved judges the puzzle after the dropped object
  // has been updated. While paused, the state is judged as the release left it.
  if (!IsPaused()) puzzle_->Update(dt);
  if (released) {
    HOMAudioManager::Instance().PlayItemSound(this, IsSolved() ? kSoundOnCorrect : kSoundOnWrong,
                                              HOMAudioManager::GenericSound::kAllowed);
  }
}

void HOMItemPuzzle::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  if (puzzle_) puzzle_->Render(offset, zoom);
}

void HOMItemPuzzle::RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail /*detail*/) {
  if (puzzle_) puzzle_->RenderDebug(offset, zoom);
}

bool HOMItemPuzzle::HitTest(const Vec2& point) {
  if (!puzzle_) return false;
  // A held object may lag behind the pointer; claiming the hit everywhere keeps the drag with this
  // item.
  if (puzzle_->GetHeldObject()) return true;
  return puzzle_->FindObjectAt(point, HOMPuzzleSystem::SearchOrder::kLastToFirst) != nullptr;
}

void HOMItemPuzzle::ResetPuzzle(bool /*flag*/) {
  if (puzzle_) puzzle_->Reset();
  wasDown_ = false;
}

bool HOMItemPuzzle::IsSolved() const { return puzzle_ && puzzle_->IsSolved(); }

bool HOMItemPuzzle::IsHoldingObject() const { return puzzle_ && puzzle_->GetHeldObject() != nullptr; }

void RegisterPuzzleItemKind(HOMItemFactory& factory) {
  factory.Register(HOMItemPuzzle::kTypeName, [](HOMRoom* room) { return std::make_unique<HOMItemPuzzle>(room); });
}

}  // namespace hom
