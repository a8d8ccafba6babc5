#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "minigames/tabletop/table_base_editor.h"

class TableBase;
class TableBoardEditor;
class TableTile;
class TripeaksBoard;

// A brush of the table-board editor: where on the board it stands, the layer it puts tiles in,
// and a status line (its help text) naming that layer and the top layer under it. Main thread
// only.
class TableBrush : public editor::EditorBrush {
 public:
  TableBrush(TableBoardEditor* editor, TableBase& board);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Apply() override { ApplyAtPosition(); }
  virtual void ApplyAtPosition() {}
  virtual void SetPosition(const Vec2& point) { position_ = point; }
  // The status from the brush layer and the layer of the tile under the brush (0 for none),
  // found with the brush's own preview off the board.
  virtual void RefreshStatus();
  virtual void HidePreview() {}
  virtual void ShowPreview() {}

  const Vec2& GetPosition() const { return position_; }
  int GetBrushLayer() const { return layer_; }
  const std::string& GetStatus() const { return status_; }

 protected:
  TableBase& board_;
  Vec2 position_;
  int layer_ = 0;

 private:
  std::string status_;
};

// Places tiles of one name and value: a preview tile of the board's making follows the brush on
// the board in red, and a click leaves it there in white and takes a fresh one. The brush owns
// its preview while it is off the board; on the board, the board holds it until the brush takes
// it off again. Main thread only.
class TableTileBrush : public TableBrush {
 public:
  static constexpr uint32_t kPreviewColour = 0xFFFF0000;
  static constexpr uint32_t kPlacedColour = 0xFFFFFFFF;

  TableTileBrush(TableBoardEditor* editor, TableBase& board, const std::string& name, int value);
  // Takes the preview off the board and deletes it.
  ~TableTileBrush() override;

  // The preview moved to the brush's cell; a blocked cell leaves it off the board.
  void Render(const Vec2& origin, float scale) override;
  // The wheel's and the arrows' step: one layer up or down by its sign.
  void MoveX(int step) override;
  // The preview stays in the brush's cell in white (a refused cell places nothing); either way a
  // fresh preview follows the brush.
  void ApplyAtPosition() override;
  // Within 0 … the number of layers holding tiles (one above the top, which a placed tile
  // creates).
  void ChangeLayer(int delta);
  void HidePreview() override;
  void ShowPreview() override;

  // Null only when the board made no tile of the name.
  TableTile* GetPreview() const { return preview_; }
  const std::string& GetTileName() const { return tileName_; }
  int GetTileValue() const { return tileValue_; }

 private:
  // The preview off the board, owned by the brush again.
  void TakePreviewOff();
  // The preview into the brush's cell in the brush layer; false when the board refused it.
  bool PutPreviewOn();
  void MakePreview();
  // The layers up to the highest one that holds a tile, the preview not counted.
  int CountFilledLayers() const;

  std::string tileName_;
  int tileValue_;
  // The preview, on or off the board.
  TableTile* preview_ = nullptr;
  // Holds the preview while it is off the board.
  std::unique_ptr<TableTile> offBoard_;
};

// The editor of a table-top board, owned by the board: it places tiles with a tile brush that
// follows the pointer, and paints while the left button is held once a tile brush is chosen.
// The board updates and draws it; its host forwards the input. Main thread only.
class TableBoardEditor : public editor::EditorMain, public TableBaseEditor {
 public:
  explicit TableBoardEditor(TableBase& board);

  void Update(float dt) override { EditorMain::Update(dt); }
  void Render(Vec2 origin, float scale) override { EditorMain::Render(origin, scale); }
  void DropBrush() override { SetBrush(nullptr); }
  void HidePreview() override;
  void ShowPreview() override;

  // The brush follows; with the left button held, painting.
  void OnMouseMove(const Vec2& previous, const Vec2& position) override;
  void OnMouseDown(int button, const Vec2& position) override;
  // A new tile brush of the name and value at the pointer; painting on.
  virtual void SelectTileBrush(const std::string& name, int value);

  TableBase& GetBoard() const { return board_; }
  bool PaintsWhileDragging() const { return paintWhileDragging_; }
  // The current brush as a table brush; null for none.
  TableBrush* GetTableBrush() const;

 private:
  TableBase& board_;
  bool paintWhileDragging_ = false;
};

// The tri-peaks board's editor: C takes a card brush, F9 saves the layout and F10 loads one
// through the file dialogs. Loading deletes this editor (the board makes a new one).
class TripeaksBoardEditor : public TableBoardEditor {
 public:
  static constexpr int kKeyCard = 67;
  static constexpr int kKeySave = 120;
  static constexpr int kKeyLoad = 121;

  explicit TripeaksBoardEditor(TripeaksBoard& board);

  void OnKeyDown(int key) override;

 private:
  void LoadLayout();
};
