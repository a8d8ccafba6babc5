#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/notify_event.h"

namespace hom {

struct MinigameInfo;

class HOMItem;
class HOMMinigameBase;
class HOMRoom;

// What the item events of the running mini-games carry besides the mini-game; it lives for the
// notification.
struct MinigameItemRecord {
  HOMItem* item = nullptr;
  int value = 0;
};

// The registry of running mini-games. Mini-games can be open over each other (one opened from
// inside another, a close-up over a hidden-object scene): it keeps every live mini-game in the
// order they were made, the last being the active one, answers which mini-game plays in a room
// or for a record, and carries the mini-game events that the HUD, the prerequisite watcher,
// scripted effects and the mini-games listen to and fire.
//
// Listener rules are those of num::NotifyEventEx (ascending listener-key order, changes during
// a notification applied after it). The mini-game events pass the mini-game and, for
// kOpenedFromOther and kResumed, a second mini-game; the item events pass a MinigameItemRecord.
// Main thread only.
class HOMMinigameManager {
 public:
  enum MinigameEvent {
    // The holder has made and set up the mini-game.
    kOpened = 0,
    // Play starts.
    kStarted = 1,
    // A round is over and the next has started.
    kNextRound = 2,
    // The mini-game finished its game.
    kFinished = 3,
    // The holder ended play after a win or a skip.
    kEnded = 4,
    // The holder closed the mini-game.
    kClosed = 5,
    // A mini-game opened it by name; the extra is the one it was opened from.
    kOpenedFromOther = 6,
    // It is active again; the extra is the mini-game removed from over it.
    kResumed = 7,
    // It was unregistered.
    kRemoved = 8,
    // 9 to 11: not fired by the framework, left to the game.
    kGameEvent9 = 9,
    kGameEvent10 = 10,
    kGameEvent11 = 11,
    // Won or skipped.
    kWon = 12,
    // A hint request for it passed its checks; the hint comes next.
    kHintGiven = 13,
    // Its end delay started (the plain countdown only); the extra is null.
    kEndDelayStarted = 14,
    // Its end delay is done, once per run of the delay; the extra is null.
    kEndDelayFinished = 15,
    kMinigameEventCount = 16,
  };
  enum ItemEvent { kItemCorrect = 0, kItemWrong = 1, kItemPickedUp = 2, kItemEventCount = 3 };
  // Which end a search starts from.
  enum class Search { kFromFirst, kFromLast };

  using Notify = num::NotifyEventEx<HOMMinigameBase, HOMMinigameBase>;
  using ItemNotify = num::NotifyEventEx<HOMMinigameBase, MinigameItemRecord>;
  // Plays a mini-game's event sound.
  using SoundHook = std::function<void(HOMMinigameBase* minigame, int event)>;
  // The sound event played for a mini-game that is active again.
  static constexpr int kResumedSound = 9;

  // Built on first use, destroyed at exit.
  static HOMMinigameManager& Instance();

  HOMMinigameManager() = default;
  HOMMinigameManager(const HOMMinigameManager&) = delete;
  HOMMinigameManager& operator=(const HOMMinigameManager&) = delete;

  // Appends the mini-game: it becomes the active one.
  void Register(HOMMinigameBase* minigame);
  // The factory's call once the family is constructed: a game registered over another is told
  // of it through OnRegisteredOverAnother, which the base constructor's Register could not reach.
  void OnConstructed(HOMMinigameBase* minigame);
  // Takes the mini-game's first entry off the list and fires kRemoved. When it was the active
  // one and another is left before it, that one becomes active: its resume sound plays, its
  // interface is refreshed and kResumed fires for it.
  void Unregister(HOMMinigameBase* minigame);

  // The last registered, or null.
  HOMMinigameBase* GetActive() const { return minigames_.empty() ? nullptr : minigames_.back(); }
  // The one registered right after or before it; null at the ends and for one not listed.
  HOMMinigameBase* GetNext(const HOMMinigameBase* minigame) const;
  HOMMinigameBase* GetPrevious(const HOMMinigameBase* minigame) const;
  // The first, in registration order, made from the record; null for none or a null record.
  HOMMinigameBase* FindByRecord(const MinigameInfo* record) const;
  bool IsOpen(const MinigameInfo* record) const { return FindByRecord(record) != nullptr; }
  // The first made from the mini-game table's record of that name (any case); null when the
  // table has no such record or none is running.
  HOMMinigameBase* FindByName(const std::string& name) const;
  // The first from the given end that plays in the room, other than skipped.
  HOMMinigameBase* FindInRoom(const HOMRoom* room, Search search, const HOMMinigameBase* skipped) const;
  // The first from the given end with the tag (any mini-game for a negative tag), other than
  // skipped.
  HOMMinigameBase* FindByTag(int tag, Search search, const HOMMinigameBase* skipped) const;
  const std::vector<HOMMinigameBase*>& GetMinigames() const { return minigames_; }

  Notify& GetEvent(MinigameEvent event) { return events_[event]; }
  ItemNotify& GetItemEvent(ItemEvent event) { return itemEvents_[event]; }

  // The room audio fills it at start-up; empty plays nothing.
  void SetSoundHook(SoundHook hook) { playSound_ = std::move(hook); }
  // Forgets the mini-games still listed and the sound hook; the listeners stay. From the system
  // options' shutdown.
  void Reset();

 private:
  HOMMinigameBase* FindFirst(Search search, const HOMMinigameBase* skipped,
                             const std::function<bool(const HOMMinigameBase&)>& matches) const;
  // The index of the mini-game's first entry; -1 when it has none.
  int IndexOf(const HOMMinigameBase* minigame) const;

  // In registration order; not owned.
  std::vector<HOMMinigameBase*> minigames_;
  Notify events_[kMinigameEventCount];
  ItemNotify itemEvents_[kItemEventCount];
  SoundHook playSound_;
};

}  // namespace hom
