#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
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
  // A switch among the record's parameters: on when above 0.
  bool IsSwitchOn(const char* key) const { return GetParamFloat(key, -1.0f) > 0.0f; }
  // The plain clicks that bring the wrong dial to its solution, with its place's direction.
  int ClicksToSolution(const Dial& dial) const;
  // The same for a dial-like part of a lock kind (a switch) standing at that place.
  int ClicksToSolution(const Dial& dial, DialPlace place) const;
  // For a lock kind that shuffles on its own: turns then take effect without being reported.
  void SetShuffling(bool on) { shuffling_ = on; }
  // The mouse pointer in the coordinates of the room the game state shows.
  static Vec2 GetPointerInRoom();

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

// The rotating lock (type "combi_rot"): a dial shows its value as the rotation of its item,
// value v of count being v / count × 360 degrees, and every dial keeps its first image
// (Item + "_001"). A click's turn is animated: the dial's spin plays the angles queued by the
// clicks one after another, the short way round. Turns made while shuffling or outside a
// click are shown at once. A dial may collect one angle more than its count before further
// clicks on it are dropped.
class HOMMinigameCombiRot : public HOMMinigameCombi {
 public:
  // One dial's animated turn.
  struct Spin {
    // The dial's item; the dial is looked up through it, so a rebuilt row leaves no stale dial.
    ItemRef item;
    math::AngleTracker tracker;
    // The angles still to reach, in click order; the front one is the tracker's target.
    std::deque<float> targets;
  };

  explicit HOMMinigameCombiRot(HOMRoom* room);
  ~HOMMinigameCombiRot() override;

  // ---- the family's operations ----
  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  void ShowDialValue(HOMItem* item, const std::string& name, int value) override;
  bool UsesImageLists() const override { return false; }
  // The dial's rotation set at once (through the item's state), its tint with DarkenIncorrect,
  // then the UI.
  virtual void ShowDialRotation(Dial& dial);

  // ---- base operations ----
  void ReadParameters() override;
  // The spins go after the lock's end.
  void EndGame() override;
  void Tick(float dt) override;
  // Without a running effect: the wrong dials are clicked to their solutions.
  void OnWin() override;
  // 2 with an auto-click hint, 0 otherwise (also after a combination's hint turn).
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  bool IsBusy() const override;
  bool CanResetNow() const override;

  // ---- state ----
  const std::vector<std::unique_ptr<Spin>>& GetSpins() const { return spins_; }
  // The spin turning the dial's item; null for none.
  Spin* FindSpin(const HOMItem* item) const;
  float GetRotateSpeed() const { return rotateSpeed_; }
  float GetRotateDuration() const { return rotateDuration_; }
  bool IsDarkenIncorrect() const { return darkenIncorrect_; }

  // Moves the spin on, turning its item; true once its last angle is reached.
  static bool AdvanceSpin(Spin& spin, HOMItem& item, float dt);

 private:
  // The angle of a dial's value.
  static float AngleOf(const Dial& dial, int value);
  // The turn's speed for a new spin of the dial.
  float SpinSpeed(const Dial& dial) const;
  void QueueTurn(const Dial& dial, HOMItem& item, float angle);
  // Turns the dial towards the combination's hint target.
  void HintCombination(Dial& dial, num::Combination& combination);

  std::vector<std::unique_ptr<Spin>> spins_;
  float rotateSpeed_ = 180.0f;
  float rotateDuration_ = -1.0f;
  bool inClick_ = false;
  bool darkenIncorrect_ = false;
};

// The rotating lock whose dials are dragged round by their items' states (type "combi_dragrot"):
// the lock reads a dial's value when its drag ends. It listens to the item registry's drag
// events for its whole life.
class HOMMinigameCombiDragRot : public HOMMinigameCombiRot {
 public:
  explicit HOMMinigameCombiDragRot(HOMRoom* room);
  ~HOMMinigameCombiDragRot() override;

  // A direct click on a dial that its item's state drags is refused (3) while no queued
  // auto-click plays.
  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  // Pending state changes are entered first, so the dials shuffle from them.
  void ShuffleDials() override;
  bool IsBusy() const override;
  void OnWin() override;
  // 3 while dragging.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The dial items become inactive, so they can no longer be dragged.
  void EndRound() override;
  void RenderDebug(const Vec2& origin, float scale) override;

  bool IsDragging() const { return dragging_; }

 private:
  static void OnDragStarted(HOMItem* sender, void* listener, void* userData);
  static void OnDragEnded(HOMItem* sender, void* listener, void* userData);
  // Reads the dropped dial's value from its snapped rotation.
  void DropDial(HOMItem* item);

  bool dragging_ = false;
};

// The lock in which a click on a dial turns whole groups of dials (type "combi_xtrig"): the
// dial's item-list entry names in its Params the groups its click turns ("trigger") and those
// it belongs to ("group"), each a list separated by any of ",;|:+". A dial without "trigger"
// turns itself. While the hint's auto-clicks play, and once the game is stopped, a click turns
// one dial only.
class HOMMinigameCombiXTrig : public HOMMinigameCombi {
 public:
  explicit HOMMinigameCombiXTrig(HOMRoom* room);
  ~HOMMinigameCombiXTrig() override;

  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Clicks every dial the dial's "trigger" names (or the dial alone); 1, or 0 without a dial.
  virtual int TriggerGroups(Dial* dial, DialTurn turn);

  // Appends the dials of the group not yet listed, in dial order.
  void CollectGroup(std::vector<Dial*>& list, const std::string& group) const;

 private:
  bool inTrigger_ = false;
  bool inHint_ = false;
};

// The rotating lock with the cross-trigger rule (type "combi_xtrigrot"); a group click queues
// one angle per turned dial.
class HOMMinigameCombiXTrigRot : public HOMMinigameCombiRot {
 public:
  explicit HOMMinigameCombiXTrigRot(HOMRoom* room);
  ~HOMMinigameCombiXTrigRot() override;

  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  virtual int TriggerGroups(Dial* dial, DialTurn turn);

  void CollectGroup(std::vector<Dial*>& list, const std::string& group) const;

 private:
  bool inTrigger_ = false;
  bool inHint_ = false;
};

// The lock's type key, "combi".
void RegisterCombiGame(HOMMinigameFactory& factory);
// The keys "combi_rot", "combi_dragrot", "combi_xtrig" and "combi_xtrigrot".
void RegisterCombiRotGames(HOMMinigameFactory& factory);

}  // namespace hom
