#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "minigames/minigame_editors.h"

// What the fake mini-game editors were asked, one line each: "made <game type>", "close",
// "deleted".
using EditorJournal = std::vector<std::string>;

// A mini-game editor that edits nothing: it keeps the game it was made over, counts its updates
// and journals its making, closing and deletion.
class FakeMinigameEditor : public hom::HOMMinigameEditor {
 public:
  FakeMinigameEditor(hom::HOMMinigameBase& game, EditorJournal* journal) : game_(game), journal_(journal) {
    journal_->push_back("made " + game.GetTypeName());
  }
  ~FakeMinigameEditor() override { journal_->push_back("deleted"); }
  void Update(float) override { ++updates; }
  void Render(const Vec2&, float) override {}
  void Close() override { journal_->push_back("close"); }
  hom::HOMMinigameBase& GetGame() const { return game_; }

  int updates = 0;

 private:
  hom::HOMMinigameBase& game_;
  EditorJournal* journal_;
};

// The mini-game library's editor maker for the key, making fake editors, for the length of a
// scope.
class ScopedFakeEditorMaker {
 public:
  explicit ScopedFakeEditorMaker(const std::string& key) : key_(key) {
    minigames::MinigameEditors::Install(key, [this](hom::HOMMinigameBase& game) {
      auto editor = std::make_unique<FakeMinigameEditor>(game, &journal);
      last = editor.get();
      return std::unique_ptr<hom::HOMMinigameEditor>(std::move(editor));
    });
  }
  ~ScopedFakeEditorMaker() { minigames::MinigameEditors::Install(key_, nullptr); }
  ScopedFakeEditorMaker(const ScopedFakeEditorMaker&) = delete;
  ScopedFakeEditorMaker& operator=(const ScopedFakeEditorMaker&) = delete;

  EditorJournal journal;
  // The editor made last; read it only while the journal says it lives.
  FakeMinigameEditor* last = nullptr;

 private:
  std::string key_;
};
