#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace num {
class Combination;
}

namespace hom {

class HOMCombinationWatcher;
class HOMMinigameFactory;

// The combination lock (type "combi") and the base of every lock kind beside it: the room shows
// a row of dials, scene items that each show one of their variations (images), and a click
// steps a dial to its next one. The lock is open once every dial shows its first variation
// (Item + "_001", or the item's own image for a dial with an image list); it starts shuffled
// away from it. In combination mode ("IsCombinationLock") each dial carries a combination
// from the file the record's CustomData names, dialled like a safe: the watcher keeps those
// combinations and their digit displays.
//
// A lock keeps no save record: it is rebuilt and shuffled each time it opens. The primary
// button's release is a plain click; with "AltClick" the secondary button's release (the
// holder's HandleEvent58) steps a dial the other way.
//
// Ownership: the lock owns its dials and its watcher; the dial items belong to the room and are
// held weakly, the item-list entries to the item list table. Main thread only.
class HOMMinigameCombi : public HOMMinigameBase {
 public:
  static constexpr int kFamilyKind = 3;

  // One dial.
  struct Dial {
    ItemRef item;
    // The entry the dial was built from; not owned.
    const ItemListEntry* entry = nullptr;
    std::string name;
    // The number of variations.
    int count = 0;
    // The solution value.
    int correct = 0;
    // The value shown, 0 to count - 1.
    int current = 0;
    // With an image list: the item's own image, then the listed ones.
    std::vector<std::string> images;
  };

  // Which way a click turns a dial.
  enum class DialTurn { kPlain, kOtherWay };
  // A dial's place in the row, counted from 0.
  enum class DialPlace { kEven, kOdd };

  explicit HOMMinigameCombi(HOMRoom* room);
  ~HOMMinigameCombi() override;

  // ---- the family's operations ----
  // 0 not handled, 1 handled, 3 refused.
  virtual int HandleDialClick(HOMItem* item, DialTurn turn);
  virtual void BuildDials();
  // Combination mode: the watcher, its combinations checked against the dials, the displays.
  virtual void SetupCombinations();
  // The item-list entries that become dials, in list order.
  virtual void CollectDialEntries(std::vector<const ItemListEntry*>& out);
  // True keeps the entry out of the dials, silently; a lock kind may take the entry for itself.
  virtual bool IsSpecialEntry(const ItemListEntry& /*entry*/) { return false; }
  virtual void ShuffleDials();
  // Over the dials that have an item.
  virtual bool AreAllDialsCorrect() const;
  virtual bool AreNoDialsCorrect() const;
  virtual void StepDial(Dial& dial, DialPlace place, DialTurn turn);
  virtual bool IsDialCorrect(const Dial& dial) const;
  virtual void ShowDialValue(HOMItem* item, const std::string& name, int value);
  // Whether an entry's CustomData may give its dial an image list.
  virtual bool UsesImageLists() const { return true; }

  // Follows a dial's step with its combination (combination mode): step is the signed step,
  // old the value before it (below 0: none).
  void TurnCombination(Dial& dial, int step, int old);
  // The image-list entry of the item's dial for the value; empty without one.
  std::string GetDialImageName(HOMItem* item, int value) const;
  // The UI's find list: one cell per dial item with a record, found when the dial is correct.
  void BuildUIEntries();

  // ---- base operations ----
  // The item list, rules and item animation, then the dials; the game stays inactive.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  // Shuffles a game not yet started.
  void StartGame() override;
  // The dials go after the base's end.
  void EndGame() override;
  bool CheckGameOver() override;
  void InitUI() override;
  // Solves every dial (also the skip); while an effect runs it only skips it.
  void OnWin() override;
  // Reshuffles; the base's reset is not run.
  void ResetGame(int flag) override;
  // The combinations' state at each dial while the game state draws its debug display.
  void RenderOver(const Vec2& origin, float scale) override;
  int OnItemClicked(HOMItem* item) override;
  // 2 with a hint on a wrong dial (never in combination mode), else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The press is left alone: the release is the click.
  int OnItemMouseDown(HOMItem* item) override;
  // The secondary release over a dial turns it the other way with AltClick; below 1 the room
  // takes the release.
  int HandleEvent58(int arg) override;
  void OnTriggerFailed(HOMItem* item) override;
  // A correct dial 2 (and 1 unless LockCorrect), a wrong one 1; false for an item that is no dial.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;
  bool IsResettable() const override { return true; }

  // ---- state ----
  const std::vector<std::unique_ptr<Dial>>& GetDials() const { return dials_; }
  // The dial shown by the item; null for none.
  Dial* FindDial(const HOMItem* item) const;
  // The combination of the dial's item in combination mode; null otherwise.
  num::Combination* FindCombination(const Dial& dial) const;
  HOMCombinationWatcher* GetWatcher() const { return watcher_.get(); }
  int GetInitialVariation() const { return initialVariation_; }
  bool IsReverseDirection() const { return reverseDirection_; }
  bool IsAlternateDirection() const { return alternateDirection_; }
  bool IsLockCorrect() const { return lockCorrect_; }
  bool IsAltClick() const { return altClick_; }
  bool HasImageLists() const { return usesImageLists_; }
  bool IsShuffling() const { return shuffling_; }
  bool IsHintByAutoClick() const { return hintByAutoClick_; }
  bool IsCombinationLock() const { return isCombinationLock_; }

 protected:
  void SetHintByAutoClick(bool on) { hintByAutoClick_ = on; }
  // For the lock kinds that never keep solved dials still or never dial combinations.
  void SetLockCorrect(bool on) { lockCorrect_ = on; }
  void SetCombinationLock(bool on) { isCombinationLock_ = on; }
  // The record's parameter truncated towards zero; -1 when absent or not a number.
  int GetParamTruncated(const char* key) const;

 private:
  // The dial of the entry with its images and item; null (logged) when it cannot be built.
  std::unique_ptr<Dial> BuildDial(const ItemListEntry& entry);
  // Keeps the listed images that load, from the last to the first; false when none does.
  bool LoadDialImages(Dial& dial, const std::string& list);
  // The dial's start value: the entry's InitialVariation, else the lock's, else at random.
  int ChooseStartValue(const Dial& dial) const;
  // A plain click's direction for the dial at that place: +1 or -1.
  int PlainDirection(DialPlace place) const;
  // Checks each dial's combination against it and binds the displays.
  void MatchCombinations();
  void RefreshDisplays();
  int IndexOf(const Dial& dial) const;
  void DeleteDials();

  std::vector<std::unique_ptr<Dial>> dials_;
  int initialVariation_ = -1;
  bool reverseDirection_ = false;
  bool alternateDirection_ = false;
  bool lockCorrect_ = false;
  bool altClick_ = false;
  bool usesImageLists_ = false;
  bool shuffling_ = false;
  bool hintByAutoClick_ = true;
  std::unique_ptr<HOMCombinationWatcher> watcher_;
  bool isCombinationLock_ = false;
};

// The lock's type key, "combi".
void RegisterCombiGame(HOMMinigameFactory& factory);

}  // namespace hom
