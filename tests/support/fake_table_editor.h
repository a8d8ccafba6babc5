#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_base_editor.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile.h"

// A table-board editor that journals what the board asks of it ("update", "render <x> <y>
// <scale>", "drop", "hide", "show", "deleted"). Given a preview tile lying on the board, its
// brush drop takes that tile off the board and deletes it, and hiding the preview takes it off
// until it is shown again in its cell, as the real editor does.
class FakeTableEditor : public TableBaseEditor {
 public:
  FakeTableEditor(std::vector<std::string>* journal, TableBase* board, TableTile* preview)
      : journal_(journal), board_(board), preview_(preview) {}
  ~FakeTableEditor() override { journal_->push_back("deleted"); }

  void Update(float) override { journal_->push_back("update"); }
  void Render(Vec2 origin, float scale) override {
    journal_->push_back("render " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
                        std::to_string(scale));
  }
  void DropBrush() override {
    journal_->push_back("drop");
    if (preview_ && board_->RemoveTile(preview_)) delete preview_;
    preview_ = nullptr;
  }
  void HidePreview() override {
    journal_->push_back("hide");
    if (!preview_ || !preview_->GetLayer()) return;
    hiddenLayer_ = preview_->GetLayer()->GetIndex();
    if (!board_->RemoveTile(preview_)) hiddenLayer_ = -1;
  }
  void ShowPreview() override {
    journal_->push_back("show");
    if (hiddenLayer_ < 0) return;
    // Put back, the board owns it again; refused, it is the editor's to delete.
    if (!board_->PlaceTile(preview_, hiddenLayer_, preview_->GetCol(), preview_->GetRow())) {
      delete preview_;
      preview_ = nullptr;
    }
    hiddenLayer_ = -1;
  }

 private:
  std::vector<std::string>* journal_;
  TableBase* board_;
  TableTile* preview_;
  // The layer of the preview while it is hidden; -1 while it is not.
  int hiddenLayer_ = -1;
};
