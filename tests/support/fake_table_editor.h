#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_base_editor.h"
#include "minigames/tabletop/table_tile.h"

// A table-board editor that journals what the board asks of it ("update", "render <x> <y>
// <scale>", "drop", "hide", "show", "deleted"). Given a preview tile lying on the board, its
// brush drop takes that tile off the board and deletes it, as the real editor does.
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
  void HidePreview() override { journal_->push_back("hide"); }
  void ShowPreview() override { journal_->push_back("show"); }

 private:
  std::vector<std::string>* journal_;
  TableBase* board_;
  TableTile* preview_;
};
