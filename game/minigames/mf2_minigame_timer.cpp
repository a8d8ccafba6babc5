/*
 * Adds two reaction videos to the base timer game. BuildEntries looks both up and hides them; a
 * reported selection then rewinds and shows the matching one and raises playing_, which makes
 * IsBusy answer true. From then on Tick asks both videos whether they have ended and drops the
 * flag once neither has more to show.
 */
#include "game/minigames/mf2_minigame_timer.h"

#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/video/video.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr const char* kVideoKind = "video";

// The cutscene video the item plays; null for an item without one.
cutscene::Video* VideoOf(hom::HOMItem* item) {
  auto* entry = static_cast<cutscene::VFXEntry*>(item->GetEffectObject());
  // The dynamic cast gives null for an entry of another class and for no entry at all, so callers
  // need just one test.
  return dynamic_cast<cutscene::Video*>(entry);
}

void ShowReaction(hom::HOMItem* item, bool shown) {
  item->SetHidden(!shown);
  item->UpdateVisibility(false);
}

}  // namespace

MF2MinigameTimer::MF2MinigameTimer(hom::HOMRoom* room) : HOMMinigameTimer(room) {}

MF2MinigameTimer::~MF2MinigameTimer() = default;

void MF2MinigameTimer::BuildEntries() {
  HOMMinigameTimer::BuildEntries();
  const hom::MinigameInfo* record = GetInfo();
  // FindVideo uses the room unchecked, so this test has to come before both lookups.
  if (!GetRoom() || !record) return;
  correctVideo_ = FindVideo(record->Name + kCorrectSuffix);
  wrongVideo_ = FindVideo(record->Name + kWrongSuffix);
}

hom::HOMItem* MF2MinigameTimer::FindVideo(const std::string& name) const {
  hom::HOMItem* item = GetRoom()->FindItem(name, hom::NeighbourSearch::kThisRoom);
  if (!item) {
    LOG_WARNING("Warning!! Could not locate video '" << name << "' !!");
    return nullptr;
  }
  if (ToLower(item->GetTypeName()) != kVideoKind) {
    LOG_WARNING("Warning!! Item " << item->GetName() << " is not a video!!");
    return nullptr;
  }
  ShowReaction(item, false);
  return item;
}

void MF2MinigameTimer::ReportCorrect(hom::HOMItem* item, bool playSound) {
  HOMMinigameTimer::ReportCorrect(item, playSound);
  PlayVideo(correctVideo_.Get());
}

void MF2MinigameTimer::OnItemWrong(hom::HOMItem* item) {
  HOMMinigameTimer::OnItemWrong(item);
  PlayVideo(wrongVideo_.Get());
}

void MF2MinigameTimer::PlayVideo(hom::HOMItem* item) {
  if (!item) return;
  ShowReaction(item, true);
  if (cutscene::Video* video = VideoOf(item)) {
    // The clock may still stand at the end of the last run, where FinishVideo would hide the item
    // again at the next tick.
    video->SetTime(0.0f);
    item->Update(0.0f);
  }
  // Raised for an item without a video too; the next Tick finds that one done and clears the flag.
  playing_ = true;
}

bool MF2MinigameTimer::FinishVideo(hom::HOMItem* item) {
  if (!item || !item->IsVisible()) return true;
  const cutscene::Video* video = VideoOf(item);
  if (!video) return true;
  if (!video->IsAtEnd()) return false;
  ShowReaction(item, false);
  return true;
}

void MF2MinigameTimer::Tick(float dt) {
  HOMMinigameTimer::Tick(dt);
  if (!playing_) return;
  // Both are asked, so that each one that ended hides in this frame.
  const bool correctDone = FinishVideo(correctVideo_.Get());
  const bool wrongDone = FinishVideo(wrongVideo_.Get());
  if (correctDone && wrongDone) playing_ = false;
}

bool MF2MinigameTimer::IsBusy() const { return playing_ || HOMMinigameTimer::IsBusy(); }
