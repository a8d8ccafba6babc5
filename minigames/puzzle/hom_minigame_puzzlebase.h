#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

class PuzzleSystem;
class PuzzleSystemEditor;

namespace hom {

class HOMMinigameFactory;

// The physics-puzzle mini-game ("puzzle"): it gathers the puzzle items already lying in its room
// and wins the round once every one of their systems is solved and no piece is held. A hint
// solves one piece, a skip all that can be; in developer mode it opens the puzzle editor (made
// through the mini-game editors' slot) with an object editor on one system at a time. The pieces
// move through their items; the game draws nothing of its own. The room owns the items (held
// weakly here). Main thread only.
class HOMMinigamePuzzleBase : public HOMMinigameBase {
 public:
  static constexpr const char* kTypeKey = "puzzle";
  // How long the click-to-continue message stays, seconds.
  static constexpr float kContinueSeconds = 4.0f;
  // ShowHint's answers.
  static constexpr int kHintGiven = 2;
  static constexpr int kNoHint = 0;

  struct PUZZLE_ENTRY {
    ItemRef item;
    int value = 0;
    bool isPuzzle = true;
  };

  explicit HOMMinigamePuzzleBase(HOMRoom* room) : HOMMinigameBase(room) {}
  // An open editor closes first, while the systems it works on still stand.
  ~HOMMinigamePuzzleBase() override;

  std::string GetTypeName() const override { return kTypeKey; }

  // The record, the item list, the rules, the item animation, the end delay, the puzzle items;
  // then the saved state restored (the game no longer inactive) or OnNotRestored.
  void Setup(const MinigameInfo* record) override;
  // StartPuzzle for a restored game, then the base's.
  void StartGame() override;
  // The end delay done: true. Otherwise the round ends once solved, and the win effect plays.
  bool CheckGameOver() override;
  void InitUI() override {}
  // Cuts a running effect short; otherwise solves what it can and plays the win effect.
  void OnWin() override;
  bool GetItemAnimFlag() const override { return true; }
  // The first system that solves a piece gives kHintGiven; kNoHint when none can.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Opens the puzzle editor, whatever the argument; nothing while one is open.
  void ToggleEditor(bool open) override;
  bool HasEditor() const override { return true; }
  // Every system forgets its object editor.
  void OnEditorClosed() override;

  virtual void OnNotRestored() {}
  virtual void StartPuzzle() {}
  virtual bool CanPlayWinEffect() const { return true; }
  // An entry for every item of the room whose kind name is exactly "puzzle".
  virtual void CollectPuzzleItems();
  // No system holds a piece and every one is solved; true without entries.
  virtual bool IsSolved() const;
  // A known item's value changes; a new one is appended. Either way the item is made active and
  // shown through the item animation.
  virtual void AddEntry(HOMItem* item, int value, bool isPuzzle);

  // The system of the entry's puzzle item; null for an entry that is no puzzle or lost its item.
  PuzzleSystem* GetSystem(const PUZZLE_ENTRY& entry) const;
  // Opens an object editor on the system after the first one that has an open object editor
  // (wrapping), or on the first; null without systems. The caller adopts it.
  std::unique_ptr<PuzzleSystemEditor> NextObjectEditor();

  const std::vector<std::unique_ptr<PUZZLE_ENTRY>>& GetEntries() const { return entries_; }
  HOMMinigameEditor* GetEditor() const { return editor_.get(); }

 private:
  // The systems of the entries, in entry order.
  std::vector<PuzzleSystem*> Systems() const;
  void HideVisibleItems();

  std::vector<std::unique_ptr<PUZZLE_ENTRY>> entries_;
};

void RegisterPuzzleGame(HOMMinigameFactory& factory);

}  // namespace hom
