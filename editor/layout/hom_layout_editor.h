#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/editor_main.h"
#include "ui/widget_ref.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {

class HOMLayout;
class HOMLayoutWaypoint;

// The editor of a room's layout in the running game: waypoints (keys 1 to 9), links (L), spline
// paths (S) and volumes (V) through its brushes, a placing grid of its own (G), a snapshot of
// waypoint positions (Z, Ctrl+Z), renumbering (I), layer shifts (comma, period), preview images
// on the waypoints (P, Ctrl+P), a level list to load another room into the same room object (R)
// and the puzzle-object browser on the room's puzzle items as its child (Ctrl+1). The game UI is
// off while it is open, except while the level list shows. Main thread only.
class HOMLayoutEditor : public editor::EditorMain {
 public:
  struct WaypointSnapshot {
    int32_t uid;
    Vec2 position;
  };

  static constexpr const char* kAutosaveName = "layoutedit";
  static constexpr const char* kPuzzleEditorName = "puzzle";
  static constexpr const char* kPuzzleItemName = "__editor_puzzle_item";
  static constexpr const char* kNewPuzzleName = "new_puzzle";
  static constexpr int kInitialGridSize = 32;
  static constexpr int kSmallestGridSize = 4;
  static constexpr int kLargestGridSize = 256;
  static constexpr float kKeyRepeatInterval = 0.1f;

  // The layout may be null: then no key, click or highlight acts on it.
  explicit HOMLayoutEditor(HOMLayout* layout);
  // The filter's handler and the list's click go, the level list panel is hidden (it stays
  // loaded for the next editor).
  ~HOMLayoutEditor() override;

  // The framework's; then, without brush, the waypoint under the pointer is highlighted with its
  // type, layer and alignment.
  void Update(float dt) override;
  // The framework's, then the game UI off.
  void ResetRepeatTimer() override;
  // The game UI on.
  void OnClose() override;
  // After a load: no brush, no snapshot.
  void ClearSelection() override;
  // The waypoint at the position goes with everything attached, else the link near it.
  bool OnRightClick(const Vec2& position) override;
  // A waypoint brush on the waypoint at the position, else a link brush on a link near it.
  bool OnLeftClick(const Vec2& position) override;
  bool HandleKey(int key) override;
  // The grid, in screen space.
  void RenderContent(const Vec2& origin, float scale) override;
  float GetKeyRepeatInterval() const override { return kKeyRepeatInterval; }

  // The nearest grid point while the grid is on; the point itself otherwise.
  Vec2 SnapToGrid(const Vec2& point) const;
  void TakeSnapshot();
  // Waypoints still there get their snapshot positions back; the paths are rebuilt.
  void RestoreSnapshot();
  // With no image chosen yet or with Ctrl: the open dialog chooses one and every waypoint gets a
  // new item of it; otherwise only waypoints without an item get one. The items snap to their
  // waypoints in any case.
  void PlacePreviewImages();
  // Builds the level list when needed and fills it with the rooms whose name holds the filter.
  void ShowLevelList();

  HOMLayout* GetLayout() const { return layout_; }
  bool ShowsLinkArrows() const { return linkArrows_; }
  int GetGridSize() const { return gridSize_; }
  bool IsGridOn() const { return gridOn_; }
  const Vec2& GetGridStep() const { return gridStep_; }
  const std::vector<WaypointSnapshot>& GetSnapshot() const { return snapshot_; }
  ui::UIWidget* GetLevelList() const { return levelList_.Get(); }
  ui::UIListWidget* GetLevelListWidget() const;
  ui::UIWidget* GetFilter() const { return filter_.Get(); }

  // The preview image of every layout editor of the run; the run's reset empties it.
  static const std::string& GetPreviewImage();
  static void ResetPreviewImage();

  // The "puzzle" sub-editor: the puzzle browser on the room's first puzzle item (made when the
  // room has none); null, with a WARNING, for a layout without room.
  static editor::SubEditor* CreatePuzzleEditor(editor::EditorMain* parent, editor::GameBase* edited);
  // The level list's click on a row: the list hidden, the UI off and the room the row names (its
  // data, not its shown text, which is localised) loaded into the layout's room.
  void OnLevelChosen(const ui::UIListWidget::Cell* cell);
  // The programmer assertion of a brush used on an editor without layout (FATAL).
  static void LogMissingLayout();

 private:
  void ChangeGrid();
  void SetGridSize(int size);
  // A new waypoint brush of the type (0-based), placing new waypoints.
  void StartWaypointBrush(int type);
  void BuildLevelList();
  void HideLevelList();
  void LoadLevel(const std::string& name);
  // The highlight of the waypoint under the pointer (not over the level list).
  void HighlightHoveredWaypoint();
  // A new item of the preview image on the waypoint, numbered.
  void PlacePreviewItem(HOMLayoutWaypoint* waypoint, int number);

  HOMLayout* layout_;
  ui::WidgetRef levelList_;
  ui::WidgetRef list_;
  ui::WidgetRef filter_;
  Vec2 gridStep_;
  int gridSize_ = kInitialGridSize;
  bool gridOn_ = false;
  bool linkArrows_ = false;
  std::vector<WaypointSnapshot> snapshot_;
  // The room names the rows of the level list point to.
  std::vector<std::string> levelNames_;
};

}  // namespace hom
