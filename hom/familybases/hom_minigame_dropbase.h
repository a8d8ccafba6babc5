#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

struct ItemListEntry;

// The base of the pick-and-drop games (the colour drops): the player selects a source piece (a
// paint pot, a token) and then clicks target pieces; each click gives the target the source's
// key, and the game is won when every target carries its own key. The base builds the pieces
// from the item list's CustomData, keeps the selection, routes clicks, tests for the win, gives
// hints, resets and fills the UI list; a family finds each piece's room item, shows a key on a
// target and draws the selected source. Main thread only.
class HOMMinigameDropBase : public HOMMinigameBase {
 public:
  static constexpr int kFamilyKind = 7;

  // One piece.
  struct DropEntry {
    ItemRef item;
    // The item-list entry the piece comes from; not owned.
    const ItemListEntry* listEntry = nullptr;
    // A source's key, or the key a target needs.
    std::string key;
    // The key a target carries now (the family's ApplyKey writes it).
    std::string current;
    // The key a target starts with; empty when it starts with a random source's key.
    std::string initial;
    // The key the target started its round with, so that a reset gives it back.
    std::string start;
    bool isSource = false;
    // A target whose current key matches its own.
    bool correct = false;
  };

  explicit HOMMinigameDropBase(HOMRoom* room);
  ~HOMMinigameDropBase() override;

  // ---- the pieces ----
  // One piece per usable item-list entry, in list order; the unusable ones are logged.
  virtual void InitEntries();
  // "src[key]" a source, "target[key]" or "key[]" or "key" a target needing key, "need,start" a
  // target needing need that starts with start.
  virtual bool ParseCustomData(DropEntry* entry, const std::string& text);
  // Letter case is ignored.
  virtual bool KeysMatch(const DropEntry* entry, const std::string& key) const;
  // Judges a target that has just taken the key: reported correct, or wrong.
  virtual void CheckTarget(DropEntry* target, const std::string& key);
  // A target clicked with nothing selected.
  virtual void OnTargetWithoutSource(DropEntry* /*entry*/) {}
  // Gives every target its starting key: its initial one, else a random source's key that does
  // not make it correct whenever such a source exists.
  virtual void ScrambleTargets();
  // The family finds the piece's room item and stores it; false when there is none.
  virtual bool BindItem(DropEntry* entry) = 0;
  // The family writes the key into the target's current key and shows it on its item.
  virtual void ApplyKey(DropEntry* entry, const std::string& key) = 0;
  // The family draws the selected source.
  virtual void RenderSelected(DropEntry* entry, const Vec2& origin, float scale) = 0;
  // With "HideSelected" the selected source's item is hidden while selected.
  virtual void Select(DropEntry* entry);

  // ---- base operations ----
  // Record, item list, rules and item animation; with an item list a restored save ends it,
  // otherwise the pieces are built.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  // An end effect drops the selection.
  void Tick(float dt) override;
  bool CheckGameOver() override;
  void OnWin() override;
  void ResetGame(int flag) override;
  int OnItemClicked(HOMItem* item) override;
  // 2 with a hint given, 0 without one; the hint is shown on the pieces, no item is handed out.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // With "HideSelected": the hidden selected source under the mouse comes back.
  void SkipEffects() override;
  void InitUI() override;
  // Draws the selected source over the game.
  void RenderOver(const Vec2& origin, float scale) override;
  // Drops the selection (answering 1) unless "KeepCursor" keeps it.
  int OnItemMouseDown(HOMItem* item) override;
  // 2 for a correct target, 1 for a source, 8 for the selection.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;
  // The share of the targets that are right: the sources are the player's tools, not steps.
  float GetProgress(int* done, int* total) const override;

  const std::vector<std::unique_ptr<DropEntry>>& GetEntries() const { return entries_; }
  DropEntry* GetSelected() const { return selected_; }
  bool IsLockCorrect() const { return lockCorrect_; }
  bool IsKeepCursor() const { return keepCursor_; }
  bool IsEnableFX() const { return enableFX_; }
  bool IsHighlightHint() const { return highlightHint_; }
  bool IsHideSelected() const { return hideSelected_; }

 protected:
  // For a family whose pieces may not stay locked once correct, after the keys are read.
  void SetLockCorrect(bool on) { lockCorrect_ = on; }

 private:
  DropEntry* FindEntry(const HOMItem* item) const;
  std::vector<DropEntry*> CollectSources() const;
  // The key a target starts with: its initial one, else a random source's key that differs from
  // its own whenever one does.
  std::string DrawStartKey(const DropEntry& target, const std::vector<DropEntry*>& sources) const;
  // Asks the item animation to show the item where it stands.
  void ShowItemInPlace(HOMItem* item);

  std::vector<std::unique_ptr<DropEntry>> entries_;
  // The selected source; one of entries_, or null.
  DropEntry* selected_ = nullptr;
  bool lockCorrect_ = false;
  bool keepCursor_ = false;
  bool enableFX_ = false;
  bool highlightHint_ = false;
  bool hideSelected_ = false;
};

}  // namespace hom
