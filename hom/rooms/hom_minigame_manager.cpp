/*
 * Keeps the live mini-games in a list used like a stack and tells listeners when one comes off it.
 * Register has to come before OnConstructed, which reads the place Register gave the mini-game.
 * Unregister may wake the one below, and the searches by record, room and tag all go through
 * FindFirst.
 */
#include "hom/rooms/hom_minigame_manager.h"

#include <algorithm>

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

HOMMinigameManager& HOMMinigameManager::Instance() {
  static HOMMinigameManager manager;
  return manager;
}

void HOMMinigameManager::Register(HOMMinigameBase* minigame) { minigames_.push_back(minigame); }

void HOMMinigameManager::OnConstructed(HOMMinigameBase* minigame) {
  if (HOMMinigameBase* other = GetPrevious(minigame)) minigame->OnRegisteredOverAnother(other);
}

void HOMMinigameManager::Unregister(HOMMinigameBase* minigame) {
  // Both are read before the erase: afterwards GetActive would already name the one below, and the
  // removed mini-game would have no neighbour to find. One taken from the middle leaves previous
  // null, so nothing is resumed.
  HOMMinigameBase* previous = minigame == GetActive() ? GetPrevious(minigame) : nullptr;
  const int index = IndexOf(minigame);
  if (index >= 0) minigames_.erase(minigames_.begin() + index);
  GetEvent(kRemoved).Notify(minigame, nullptr);
  // A listener of the removal may have closed the mini-game below as well.
  if (!previous || IndexOf(previous) < 0) return;
  // The event comes last, so listeners of kResumed find the interface already refreshed.
  if (playSound_) playSound_(previous, kResumedSound);
  previous->RefreshUI(minigame);
  GetEvent(kResumed).Notify(previous, minigame);
}

int HOMMinigameManager::IndexOf(const HOMMinigameBase* minigame) const {
  const auto it = std::find(minigames_.begin(), minigames_.end(), minigame);
  return it == minigames_.end() ? -1 : static_cast<int>(it - minigames_.begin());
}

HOMMinigameBase* HOMMinigameManager::GetNext(const HOMMinigameBase* minigame) const {
  const int index = IndexOf(minigame);
  return index >= 0 && index + 1 < static_cast<int>(minigames_.size()) ? minigames_[index + 1] : nullptr;
}

HOMMinigameBase* HOMMinigameManager::GetPrevious(const HOMMinigameBase* minigame) const {
  // Index 0 has nothing before it and -1 means not listed; both give null.
  const int index = IndexOf(minigame);
  return index > 0 ? minigames_[index - 1] : nullptr;
}

HOMMinigameBase* HOMMinigameManager::FindByRecord(const MinigameInfo* record) const {
  if (!record) return nullptr;
  return FindFirst(Search::kFromFirst, nullptr,
                   [record](const HOMMinigameBase& minigame) { return minigame.GetInfo() == record; });
}

HOMMinigameBase* HOMMinigameManager::FindByName(const std::string& name) const {
  return FindByRecord(MinigameData::Instance().Find(name));
}

HOMMinigameBase* HOMMinigameManager::FindInRoom(const HOMRoom* room, Search search,
                                                const HOMMinigameBase* skipped) const {
  return FindFirst(search, skipped,
                   [room](const HOMMinigameBase& minigame) { return minigame.GetRoom() == room; });
}

HOMMinigameBase* HOMMinigameManager::FindByTag(int tag, Search search, const HOMMinigameBase* skipped) const {
  return FindFirst(search, skipped,
                   [tag](const HOMMinigameBase& minigame) { return tag < 0 || minigame.GetTag() == tag; });
}

HOMMinigameBase* HOMMinigameManager::FindFirst(Search search, const HOMMinigameBase* skipped,
                                               const std::function<bool(const HOMMinigameBase&)>& matches) const {
  // The skipped test comes first, so matches is not called for that mini-game; a null skipped
  // leaves none out.
  auto found = [&](HOMMinigameBase* minigame) { return minigame != skipped && matches(*minigame); };
  if (search == Search::kFromLast) {
    const auto it = std::find_if(minigames_.rbegin(), minigames_.rend(), found);
    return it == minigames_.rend() ? nullptr : *it;
  }
  const auto it = std::find_if(minigames_.begin(), minigames_.end(), found);
  return it == minigames_.end() ? nullptr : *it;
}

void HOMMinigameManager::Reset() {
  // An Unregister that comes after this finds no entry for its mini-game: it erases nothing and
  // resumes nothing, yet still fires kRemoved.
  minigames_.clear();
  playSound_ = nullptr;
}

}  // namespace hom
