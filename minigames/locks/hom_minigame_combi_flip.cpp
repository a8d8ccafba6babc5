/*
 * Turns a combination lock into one where stepping a dial also clicks the dials around it.
 * Building the dials fills a name-keyed table of neighbour lists by hit-testing points just
 * outside each dial. A step then looks up that table and sends ordinary clicks, which come back
 * through the same step method. One flag, lowered during those clicks and during the hint, keeps
 * the steps from spreading further.
 */
#include "minigames/locks/hom_minigame_combi_flip.h"

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

// How far beyond a dial's edge another dial still touches it, in screen pixels across.
constexpr float kFlipMarginPixels = 30.0f;
constexpr float kFlipDebugReach = 0.7f;
constexpr uint32_t kFlipDebugColour = 0xFF00FFFFu;

HOMMinigameBase* MakeCombiFlipGame(HOMRoom* room) { return new HOMMinigameCombiFlip(room); }

}  // namespace

void RegisterCombiFlipGame(HOMMinigameFactory& factory) { factory.Register("combi_flip", &MakeCombiFlipGame, false); }

HOMMinigameCombiFlip::HOMMinigameCombiFlip(HOMRoom* room) : HOMMinigameCombi(room) { SetHintByAutoClick(false); }

HOMMinigameCombiFlip::~HOMMinigameCombiFlip() = default;

// ---- neighbours ----

void HOMMinigameCombiFlip::BuildDials() {
  // The base must rebuild first: the lists hold raw pointers to its dials, so lists from an
  // earlier build are useless afterwards.
  HOMMinigameCombi::BuildDials();
  neighbours_.Clear();
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    const HOMItem* item = dial->item.Get();
    if (!item) continue;
    auto list = std::make_unique<DialList>();
    FindNeighbours(dial.get(), *list);
    // When two items share a name, the first dial's list stays.
    if (!neighbours_.HasEntry(item->GetName())) neighbours_.Insert(item->GetName(), std::move(list));
  }
}

void HOMMinigameCombiFlip::FindNeighbours(const Dial* dial, DialList& list) const {
  HOMItem* item = dial ? dial->item.Get() : nullptr;
  if (!item) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // One margin for both directions: the vertical probes too are counted in screen widths.
  const float margin = kFlipMarginPixels * g_screen.inverseWidth;
  const Vec2 centre = item->GetCenter(Placement::kAbsolute);
  const Vec2 half = item->GetSize() * 0.5f;
  const Vec2 across(half.x + margin, 0.0f);
  const Vec2 down(0.0f, half.y + margin);
  for (const Vec2& probe : {centre + across, centre - across, centre + down, centre - down}) {
    for (const std::unique_ptr<Dial>& other : GetDials()) {
      HOMItem* otherItem = other->item.Get();
      // Hits are not merged: a neighbour large enough to meet two probes is clicked twice for one
      // step.
      if (other.get() != dial && otherItem && otherItem->HitTestRaw(probe)) list.push_back(other.get());
    }
  }
}

void HOMMinigameCombiFlip::StepDial(Dial& dial, DialPlace place, DialTurn turn) {
  HOMMinigameCombi::StepDial(dial, place, turn);
  if (flipNeighbours_) FlipNeighbours(&dial);
}

void HOMMinigameCombiFlip::FlipNeighbours(const Dial* dial) {
  const HOMItem* item = dial ? dial->item.Get() : nullptr;
  const DialList* list = item ? neighbours_.Find(item->GetName()) : nullptr;
  if (!list) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // Without this, two touching dials would click each other endlessly, as each one's list names
  // the other.
  flipNeighbours_ = false;
  for (Dial* neighbour : *list) OnItemClicked(neighbour->item.Get());
  flipNeighbours_ = true;
}

// ---- hint and drawing ----

int HOMMinigameCombiFlip::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  // The flag covers only steps made inside this call; a step run later would flip neighbours
  // again.
  flipNeighbours_ = false;
  const int shown = HOMMinigameCombi::ShowHint(target);
  flipNeighbours_ = true;
  return shown;
}

void HOMMinigameCombiFlip::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameCombi::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    const HOMItem* item = dial->item.Get();
    const DialList* list = item ? neighbours_.Find(item->GetName()) : nullptr;
    if (!list) continue;
    const Vec2 from = item->GetCenter(Placement::kAbsolute);
    for (const Dial* neighbour : *list) {
      const HOMItem* other = neighbour->item.Get();
      if (!other) continue;
      // For dials 100 apart the line covers 70, so lines of a mutual pair overlap while a one-way
      // link stops short.
      dd.AddLine2D(from, from + (other->GetCenter(Placement::kAbsolute) - from) * kFlipDebugReach, kFlipDebugColour,
                   false);
    }
  }
}

}  // namespace hom
