/*
 * Shows the tabs of a jigsaw as pages of which one is visible at a time. Tabs become pages in the
 * order they are added, and a trigger steps left or right through them, wrapping at the ends. The
 * current index and the tabs' open flags must agree, so both change together in ToggleTab.
 */
#include "game/minigames/mf2_minigame_tabbedjigsaw.h"

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"

MF2MinigameTabbedJigsaw::MF2MinigameTabbedJigsaw(hom::HOMRoom* room) : HOMMinigameTabbedJigsaw(room) {}

MF2MinigameTabbedJigsaw::~MF2MinigameTabbedJigsaw() = default;

void MF2MinigameTabbedJigsaw::EndGame() {
  HOMMinigameTabbedJigsaw::EndGame();
  // The pages are plain pointers to the base's tabs and must not outlive the game.
  pages_.clear();
  current_ = 0;
}

void MF2MinigameTabbedJigsaw::OnTabAdded(hom::HOMJigsawTab* tab) {
  if (!tab) return;
  // The first page added opens, matching the starting index of 0.
  tab->open = pages_.empty();
  pages_.push_back(tab);
}

void MF2MinigameTabbedJigsaw::PrepareTabs() {
  for (const auto& named : GetTabs()) {
    hom::HOMJigsawTab* tab = named.second;
    if (!tab) continue;
    tab->timer.remaining = -1.0f;
    SetTabPosition(tab, hom::TabMotion::kInstant);
  }
}

void MF2MinigameTabbedJigsaw::SetTabPosition(hom::HOMJigsawTab* tab, hom::TabMotion /*motion*/) {
  hom::HOMItem* item = tab ? tab->item.Get() : nullptr;
  if (!item) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // A page never slides: the counter stays finished whatever the motion asked for.
  tab->timer.remaining = -1.0f;
  // Updates the scene and tells the item state store when it changes anything.
  item->SetVisible(tab->open);
}

void MF2MinigameTabbedJigsaw::ToggleTab(hom::HOMJigsawTrigger* trigger) {
  if (!trigger || pages_.empty()) return;
  hom::HOMJigsawTab* shown = pages_[static_cast<size_t>(current_)];
  const hom::HOMItem* shownItem = shown->item.Get();
  // Read before the switch, as the next page's animation starts from this picture.
  const std::string shownImage = shownItem ? shownItem->GetImage() : std::string();
  shown->open = false;
  SetTabPosition(shown, hom::TabMotion::kInstant);
  current_ = StepFor(trigger->tabName);
  hom::HOMJigsawTab* next = pages_[static_cast<size_t>(current_)];
  next->open = true;
  SetTabPosition(next, hom::TabMotion::kInstant);
  AnimateImageChange(next, shownImage);
}

// Needs at least one page, which ToggleTab checks. With 3 pages, left from page 0 gives (0 + 3 -
// 1) % 3 = 2; without the added count the index would be negative. Another name keeps the page.
int MF2MinigameTabbedJigsaw::StepFor(const std::string& name) const {
  const int count = static_cast<int>(pages_.size());
  const std::string step = ToLower(name);
  if (step == "right") return (current_ + 1) % count;
  if (step == "left") return (current_ + count - 1) % count;
  return current_;
}

void MF2MinigameTabbedJigsaw::AnimateImageChange(hom::HOMJigsawTab* page, const std::string& fromImage) {
  hom::HOMMinigameItemAnim* anim = GetItemAnim();
  hom::HOMItem* item = page->item.Get();
  // Leaving before the image is touched lets the page appear at once with its own picture.
  if (!anim || !item) return;
  // Saved first, because the next call overwrites it.
  const std::string ownImage = item->GetImage();
  item->SetImage(fromImage);
  anim->SetItemImage(item, ownImage, 0, 0);
}
