/*
 * Turns keys and clicks in the running game into edits of one layout, either through a brush or by
 * changing the layout directly. HandleKey and the click handlers hand brushes to the base editor,
 * and Update highlights the waypoint under the pointer only while no brush is set. The level list
 * is a UI panel set up on first use; a click on a row comes back through LevelClicked to
 * OnLevelChosen, which loads the chosen room into the layout's existing room object. The preview
 * image name is shared by all layout editors, while the grid, the snapshot and the level names
 * belong to each one.
 */
#include "editor/layout/hom_layout_editor.h"

#include <cmath>
#include <memory>

#include "core/log.h"
#include "core/vfs.h"
#include "editor/editor_brush.h"
#include "editor/layout/hom_layout_brushes.h"
#include "editor/minigames/hom_puzzle_browser.h"
#include "editor/sub_editor_registry.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/room_data.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "minigames/puzzle/puzzle.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_ver_slider.h"

namespace hom {

namespace {

constexpr const char* kHelpText =
    "Editor Help [H]: \n"
    "1-9          : Add waypoint type [1-9] \n"
    "L            : Edit Links \n"
    "S            : Edit Spline paths \n"
    "V            : Edit Volumes \n"
    " \n"
    "P            : Refresh preview images \n"
    "Ctrl+P       : Load preview image \n"
    "R            : Load Room \n"
    "Ctrl+I       : Reset waypoint IDs\n"
    " \n"
    "D            : Toggle Link Arrows visible \n"
    "G            : Toggle Grid \n"
    "Ctrl+G       : Increase Grid Size \n"
    "Shift+G      : Decrease Grid Size \n"
    "Z            : Take waypoint position Snapshot \n"
    "Ctrl+Z       : Restore waypoint positions \n"
    ",            : Shift all waypoints down one layer\n"
    ".            : Shift all waypoints up one layer\n"
    " \n"
    "F9           : Save \n"
    "F10          : Load \n"
    " \n"
    "Plugins: \n"
    "Ctrl+1       : Puzzle Editor \n";

constexpr uint32_t kGridColour = 0x40FF0000u;
constexpr uint32_t kHighlightColour = 0xFFFFFF80u;
constexpr float kHighlightPixels = 15.0f;
// A dialog answer of this many characters or fewer was cancelled.
constexpr size_t kCancelledPathLength = 3;

constexpr const char* kLevelListPanel = "levellist";
// BuildLevelList tries these in order until one gives a panel; if neither does, it builds the
// panel in code from the positions and sizes below.
constexpr const char* kLevelListFiles[] = {"ui/levellist.ui", "framework/levellist.ui"};
constexpr const char* kFilterName = "filter";
constexpr const char* kListName = "list";
constexpr const char* kSliderName = "vslider";
const Vec2 kFilterPosition(0.25f, 0.1f);
const Vec2 kFilterSize(0.5f, 0.024f);
const Vec2 kListPosition(0.25f, 0.1f);
const Vec2 kListSize(0.5f, 0.5f);
// The slider starts at the list's right edge: 0.25 + 0.5 = 0.75.
const Vec2 kSliderPosition(0.75f, 0.1f);
const Vec2 kSliderSize(0.05f, 0.5f);
const Vec2 kKnobSize(0.01f, 0.01f);

// A function-local static handed out by reference, so a name written through one editor is still
// there for the next. PlacePreviewImages writes through this reference.
std::string& PreviewImageName() {
  static std::string name;
  return name;
}

// Adds a widget built in code to the panel; the panel owns it then.
template <typename Widget>
Widget* AddBuiltWidget(ui::UIWidget& panel, const std::string& name, const Vec2& position, const Vec2& size,
                       const std::string& image) {
  // The unique_ptr keeps ownership until AddChild has accepted the widget. A refused widget is
  // deleted on return and the caller gets null, so callers check the result.
  auto widget = std::make_unique<Widget>(&panel, name);
  widget->Init(name, position, size);
  widget->LoadStateImage(0, image);
  if (!panel.AddChild(widget.get())) return nullptr;
  return widget.release();
}

// The list calls back with a bare void pointer, and static_cast can't check it: the pointer must
// be the HOMLayoutEditor that ShowLevelList registered.
void LevelClicked(ui::UIListWidget::Cell* cell, bool /*selected*/, ui::UIListWidget* /*list*/, void* editor) {
  static_cast<HOMLayoutEditor*>(editor)->OnLevelChosen(cell);
}

// The room's first puzzle item; null when it has none.
HOMItemPuzzle* FindPuzzleItem(const HOMRoom& room) {
  for (HOMItem* item : room.GetItems()) {
    // An item counts only when both its type name and its C++ type match; a failed cast moves on
    // to the next item instead of ending the search.
    if (item->GetTypeName() != HOMItemPuzzle::kTypeName) continue;
    if (auto* puzzle = dynamic_cast<HOMItemPuzzle*>(item)) return puzzle;
  }
  return nullptr;
}

// A screen-sized puzzle item the editor adds to a room without one.
HOMItemPuzzle* AddEditorPuzzleItem(HOMRoom& room) {
  auto item = std::make_unique<HOMItemPuzzle>(&room);
  item->SetSavesState(false);
  item->SetRestoresState(false);
  item->Init(HOMLayoutEditor::kPuzzleItemName, HOMLayoutEditor::kNewPuzzleName, 0, 0, static_cast<int>(g_screen.width),
             static_cast<int>(g_screen.height), 0, std::string());
  // Taken before the move below empties the unique_ptr; from then on the room holds the item and
  // this pointer only refers to it.
  HOMItemPuzzle* added = item.get();
  room.AddItem(std::move(item));
  room.SortItems(SortTiming::kLater);
  return added;
}

}  // namespace

HOMLayoutEditor::HOMLayoutEditor(HOMLayout* layout) : EditorMain(layout), layout_(layout) {
  SetAutosaveName(kAutosaveName);
  SetFileFolder("layouts");
  SetFileExtension("lua");
  SetHelpText(kHelpText);
  // Needed although gridSize_ already starts at this value: the call also works out gridStep_,
  // which drawing and snapping read.
  SetGridSize(kInitialGridSize);
  // Ties the name that Ctrl+1 opens to the factory. The factory is static and receives the parent
  // and the layout as arguments, so the entry keeps no pointer to this editor.
  editor::SubEditorRegistry::Register(kPuzzleEditorName, &CreatePuzzleEditor);
}

HOMLayoutEditor::~HOMLayoutEditor() {
  // The brushes work on this editor's layout as they go: before the base lets them go.
  SetBrush(nullptr);
  // The handler captures this editor, so Enter in a filter that stays loaded would otherwise call
  // into a destroyed object.
  if (ui::UIWidget* filter = filter_.Get()) filter->SetEventCallback(ui::UIWidget::kEventTextEnter, nullptr);
  // The list outlives the editor in the UI manager: its clicks must not reach a dead editor.
  if (ui::UIListWidget* list = GetLevelListWidget()) list->SetClickFunction(nullptr, nullptr);
  HideLevelList();
}

const std::string& HOMLayoutEditor::GetPreviewImage() { return PreviewImageName(); }

void HOMLayoutEditor::ResetPreviewImage() { PreviewImageName().clear(); }

ui::UIListWidget* HOMLayoutEditor::GetLevelListWidget() const { return dynamic_cast<ui::UIListWidget*>(list_.Get()); }

// ---- frame and drawing ---------------------------------------------------------------------------

void HOMLayoutEditor::Update(float dt) {
  EditorMain::Update(dt);
  // A child editor that claims the update for itself also suppresses the highlight.
  if (GetChild() && GetChild()->IsExclusiveUpdate()) return;
  if (!GetBrush() && layout_) HighlightHoveredWaypoint();
}

void HOMLayoutEditor::HighlightHoveredWaypoint() {
  const Vec2 pointer = GetMousePosition();
  ui::UIWidget* panel = levelList_.Get();
  // Waypoints covered by the visible level list are not highlighted, since the pointer is on the
  // list and not on them.
  if (panel && panel->IsVisibleInTree() && panel->HitTest(pointer)) return;
  const HOMLayoutWaypoint* waypoint = layout_->FindWaypointAt(pointer, -1);
  if (!waypoint) return;
  const Vec2 at = waypoint->GetPos();
  dd::DDMan::Instance().AddCircle2D(at, ScreenPixels(kHighlightPixels, 0.0f).x, kHighlightColour, false, Vec2(1.0f, 1.0f));
  // The type is stored from 0 but shown from 1, to match the number keys: type 0 prints as "Type
  // 1".
  FontManager::Instance().Print(at, "Type %i Layer %d Align %s", waypoint->type + 1, waypoint->layer,
                                HOMLayout::GetAlignmentName(waypoint->alignment));
}

void HOMLayoutEditor::RenderContent(const Vec2& /*origin*/, float /*scale*/) {
  // A screen without a size gives no step: nothing to draw, and no endless loop.
  if (!gridOn_ || gridStep_.x <= 0.0f || gridStep_.y <= 0.0f) return;
  dd::DDMan& dd = dd::DDMan::Instance();
  // Horizontal lines advance by the y step and vertical ones by the x step, as the two differ on a
  // screen that isn't square. With a step of 0.25 the lines lie at 0, 0.25, 0.5, 0.75 and 1.
  for (float v = 0.0f; v <= 1.0f; v += gridStep_.y) dd.AddLine2D(Vec2(0.0f, v), Vec2(1.0f, v), kGridColour, false);
  for (float v = 0.0f; v <= 1.0f; v += gridStep_.x) dd.AddLine2D(Vec2(v, 0.0f), Vec2(v, 1.0f), kGridColour, false);
}

// ---- opening and closing ---------------------------------------------------------------------

void HOMLayoutEditor::ResetRepeatTimer() {
  EditorMain::ResetRepeatTimer();
  ui::UIManager::Instance().SetUIActive(false);
}

void HOMLayoutEditor::OnClose() { ui::UIManager::Instance().SetUIActive(true); }

void HOMLayoutEditor::ClearSelection() {
  // A brush may hold waypoints of the replaced content. The snapshot goes too because it finds
  // waypoints by uid, and an old uid could match an unrelated waypoint after a load.
  SetBrush(nullptr);
  snapshot_.clear();
}

// ---- clicks ----------------------------------------------------------------------------------

bool HOMLayoutEditor::OnRightClick(const Vec2& position) {
  if (!layout_) return false;
  // Waypoints win over links, so a click where both lie removes the waypoint and leaves the link
  // search unused. The result is false when neither was hit.
  if (layout_->RemoveWaypointAt(position, -1)) return true;
  HOMLayoutLink* link = layout_->FindLinkNear(position, 0.0f);
  if (!link) return false;
  layout_->RemoveLink(link, Removal::kDelete);
  return true;
}

bool HOMLayoutEditor::OnLeftClick(const Vec2& position) {
  if (!layout_) return false;
  if (HOMLayoutWaypoint* waypoint = layout_->FindWaypointAt(position, -1)) {
    // The brush gets the clicked waypoint and its type, unlike the one from StartWaypointBrush,
    // which gets null and places new waypoints. The method returns false even after setting a
    // brush.
    SetBrush(std::make_unique<HOMLayoutWaypointBrush>(this, waypoint->type, waypoint));
  } else if (layout_->FindLinkNear(position, 0.0f)) {
    SetBrush(std::make_unique<HOMLayoutLinkBrush>(this));
  }
  return false;
}

// ---- keys ------------------------------------------------------------------------------------

bool HOMLayoutEditor::HandleKey(int key) {
  const bool ctrl = editor::EditorBrush::IsCtrlDown();
  // Ctrl matters only for 1, which then opens the puzzle editor; the other digits start a waypoint
  // brush with or without it. Types count from 0, so key 3 gives '3' - '1' = 2.
  if (key >= '1' && key <= '9') {
    if (key == '1' && ctrl) {
      OpenSubEditor(kPuzzleEditorName);
    } else {
      StartWaypointBrush(key - '1');
    }
    return true;
  }
  switch (key) {
    case VK_ESCAPE: {
      ui::UIWidget* panel = levelList_.Get();
      // Escape is consumed only while the list is showing. Otherwise false passes it on, as for
      // any key not handled here.
      if (!panel || !panel->IsVisible()) return false;
      HideLevelList();
      ui::UIManager::Instance().SetUIActive(false);
      return true;
    }
    case 'D':
      linkArrows_ = !linkArrows_;
      return true;
    case 'G':
      ChangeGrid();
      return true;
    case 'I':
      if (layout_) {
        // Saved before the renumbering, so the autosave still has the old ids.
        Autosave();
        layout_->RenumberWaypoints();
      }
      return true;
    case 'L':
      SetBrush(std::make_unique<HOMLayoutLinkBrush>(this));
      return true;
    case 'P':
      PlacePreviewImages();
      return true;
    case 'R':
      ShowLevelList();
      return true;
    case 'S':
      SetBrush(std::make_unique<HOMLayoutPathBrush>(this));
      return true;
    case 'V':
      SetBrush(std::make_unique<HOMLayoutVolumeBrush>(this));
      return true;
    case 'Z':
      if (ctrl) {
        RestoreSnapshot();
      } else {
        TakeSnapshot();
      }
      return true;
    case VK_F10:
      // The framework loads next; a brush must not outlive the waypoints it holds.
      SetBrush(nullptr);
      return false;
    case VK_OEM_COMMA:
    case VK_OEM_PERIOD:
      if (layout_) layout_->ShiftLayers(key == VK_OEM_COMMA ? 1 : -1, LayerShift::kAdd, -1);
      return true;
    default:
      return false;
  }
}

void HOMLayoutEditor::StartWaypointBrush(int type) {
  // The old brush goes before the new one is constructed. With the second call alone, the new
  // brush's constructor would run while the old brush still existed, because the argument is
  // evaluated first.
  SetBrush(nullptr);
  SetBrush(std::make_unique<HOMLayoutWaypointBrush>(this, type, nullptr));
}

// ---- grid ------------------------------------------------------------------------------------

void HOMLayoutEditor::ChangeGrid() {
  // Ctrl doubles and Shift halves. From 32, Ctrl gives 64, 128 and 256, and Shift gives 16, 8 and
  // 4; further presses at a limit keep the size. Ctrl wins when both are held. Either one also
  // turns the grid on, even at a limit, while G alone just toggles it.
  int size = gridSize_;
  if (editor::EditorBrush::IsCtrlDown()) {
    if (size < kLargestGridSize) size *= 2;
  } else if (editor::EditorBrush::IsShiftDown()) {
    if (size > kSmallestGridSize) size >>= 1;
  } else {
    gridOn_ = !gridOn_;
    return;
  }
  SetGridSize(size);
  gridOn_ = true;
}

void HOMLayoutEditor::SetGridSize(int size) {
  // The size in pixels and the step in screen units are set together here and nowhere else, so go
  // through this method to keep them in agreement.
  gridSize_ = size;
  gridStep_ = ScreenPixels(static_cast<float>(size), static_cast<float>(size));
}

Vec2 HOMLayoutEditor::SnapToGrid(const Vec2& point) const {
  if (!gridOn_) return point;
  // Rounds to the nearest multiple of the step, with halves going up. For 0.4 and a step of 0.25:
  // 0.4 / 0.25 + 0.5 = 2.1, floored to 2, gives 0.5. A step of zero leaves the value alone and
  // avoids a division by zero.
  const auto snap = [](float value, float step) { return step > 0.0f ? std::floor(value / step + 0.5f) * step : value; };
  return Vec2(snap(point.x, gridStep_.x), snap(point.y, gridStep_.y));
}

// ---- snapshot --------------------------------------------------------------------------------

void HOMLayoutEditor::TakeSnapshot() {
  if (!layout_) return;
  std::vector<HOMLayoutWaypoint*> waypoints;
  layout_->CollectWaypoints(waypoints, -1, nullptr);
  snapshot_.clear();
  // Stores uids and not pointers, so an entry stays harmless when its waypoint is deleted before
  // the restore.
  for (const HOMLayoutWaypoint* waypoint : waypoints) snapshot_.push_back({waypoint->uid, waypoint->pos});
}

void HOMLayoutEditor::RestoreSnapshot() {
  if (!layout_) return;
  for (const WaypointSnapshot& entry : snapshot_) {
    // A waypoint deleted since the snapshot is skipped, and one added since keeps its position.
    // The snapshot is not cleared, so it can be restored again.
    if (HOMLayoutWaypoint* waypoint = layout_->FindWaypoint(entry.uid)) waypoint->pos = entry.position;
  }
  // The positions were written straight into the waypoints, so the splines through them have to be
  // rebuilt afterwards.
  layout_->RebuildPathSplines(nullptr);
}

// ---- preview images --------------------------------------------------------------------------

void HOMLayoutEditor::PlacePreviewImages() {
  if (!layout_) return;
  SetBrush(nullptr);
  std::string& preview = PreviewImageName();
  const std::vector<HOMLayoutWaypoint*> waypoints = layout_->GetWaypoints();
  // The dialog opens on first use or with Ctrl. Cancelling it changes neither the name nor the
  // items, and the final snap still runs.
  if (preview.empty() || editor::EditorBrush::IsCtrlDown()) {
    const std::string path = ShowLoadDialog("Load image", "img", "png");
    if (path.size() > kCancelledPathLength) {
      preview = path;
      const std::string title = GetFileTitle(path);
      ui::UISprite sprite;
      sprite.Load(title, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
      Vec2 size;
      sprite.GetNativeSize(&size, 1.0f);
      // The full path set above is the fallback; the shorter title replaces it once the sprite
      // loaded under that title has an image or a size.
      if (sprite.HasImage() || size.x != 0.0f || size.y != 0.0f) preview = title;
      // All old items go first, because every waypoint gets a new one here. The other branch keeps
      // existing items and only fills the gaps.
      layout_->RemoveAllLayeredItems();
      for (size_t i = 0; i < waypoints.size(); ++i) PlacePreviewItem(waypoints[i], static_cast<int>(i) + 1);
    }
  } else {
    for (size_t i = 0; i < waypoints.size(); ++i) {
      // The number follows the waypoint's place in the list, not the count of items added: if only
      // the third waypoint lacks an item, its item gets number 3.
      if (!layout_->GetWaypointItem(waypoints[i])) PlacePreviewItem(waypoints[i], static_cast<int>(i) + 1);
    }
  }
  layout_->SnapItemsToWaypoints();
}

void HOMLayoutEditor::PlacePreviewItem(HOMLayoutWaypoint* waypoint, int number) {
  const std::string& preview = PreviewImageName();
  // The item's name is the image name plus the number, so "cat" on the second waypoint gives
  // "cat2"; the image itself stays "cat".
  layout_->AddLayeredItem(preview + std::to_string(number), preview, waypoint);
}

// ---- level list ------------------------------------------------------------------------------

void HOMLayoutEditor::BuildLevelList() {
  // While the panel exists this does nothing, so ShowLevelList can call it each time and the typed
  // filter text is kept. If the panel has been destroyed, the reference is null and everything is
  // set up again.
  if (levelList_.Get()) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(kLevelListPanel);
  for (const char* file : kLevelListFiles) {
    // Runs only while no panel has been found, so an already loaded panel or the first file that
    // loads ends the search.
    if (!panel) panel = manager.LoadPanel(file);
  }
  if (!panel) {
    panel = manager.CreatePanel(kLevelListPanel);
    panel->Init(kLevelListPanel, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    panel->SetBlockAll(true);
    panel->LoadStateImage(0, "framework/blue.png");
  }
  levelList_ = panel;

  ui::UIWidget* filter = panel->FindWidget(kFilterName);
  if (!filter) filter = AddBuiltWidget<ui::UIWidget>(*panel, kFilterName, kFilterPosition, kFilterSize, "framework/button_off.png");
  filter_ = filter;
  if (filter) {
    filter->SetText(std::string());
    filter->SetEditable(true);
    // Enter in the filter refills the list. Capturing this is why the destructor has to remove the
    // handler.
    filter->SetEventCallback(ui::UIWidget::kEventTextEnter, [this](int, ui::UIWidget*) { ShowLevelList(); });
  }

  // A list that came with the panel is used as it is; the slider below is made only for a list
  // built here.
  if (ui::UIWidget* found = panel->FindList(kListName)) {
    list_ = found;
    return;
  }
  // Makes room for the filter above the list while the bottom edge stays put: a height of 0.024
  // moves the top from 0.1 to 0.124 and cuts the height from 0.5 to 0.476, so the list still ends
  // at 0.6.
  const float filterHeight = filter ? filter->GetSize().y : 0.0f;
  auto* list = AddBuiltWidget<ui::UIListWidget>(*panel, kListName, kListPosition + Vec2(0.0f, filterHeight),
                                                kListSize - Vec2(0.0f, filterHeight), "framework/dark.png");
  list_ = list;
  auto* slider =
      AddBuiltWidget<ui::UIVerSlider>(*panel, kSliderName, kSliderPosition, kSliderSize, "framework/alpha_mask.png");
  if (!slider) return;
  slider->LoadStateImage(ui::UISliderBase::kImageKnob, "framework/slider_button.png");
  slider->SetKnobSize(kKnobSize);
  if (list) list->SetVertScrollBar(slider);
}

void HOMLayoutEditor::ShowLevelList() {
  BuildLevelList();
  ui::UIWidget* panel = levelList_.Get();
  ui::UIListWidget* list = GetLevelListWidget();
  if (!panel || !list) return;
  // The old rows go before the names are cleared, because their cell data points into levelNames_.
  list->ClearRows();
  const ui::UIWidget* filter = filter_.Get();
  const std::string filterText = filter ? filter->GetSourceText() : std::string();
  levelNames_.clear();
  for (const auto& entry : HOMRoom::GetRoomTable().Records()) {
    const std::string& name = entry.second->Name;
    // A case-sensitive substring match: "kit" keeps "old_kitchen" but not "Kitchen". An empty
    // filter keeps every room.
    if (!filterText.empty() && name.find(filterText) == std::string::npos) continue;
    levelNames_.push_back(name);
  }
  // The rows point into the names: they are all stored before the first row is made.
  for (size_t i = 0; i < levelNames_.size(); ++i) {
    const int row = list->AddTextItem(levelNames_[i], static_cast<int>(i));
    if (row >= 0) list->SetCellData(row, 0, &levelNames_[i]);
  }
  // Set on each showing, so a list taken over from an earlier editor reports its clicks to this
  // one.
  list->SetClickFunction(&LevelClicked, this);
  panel->SetVisible(true);
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.BringToFront(panel);
  manager.SetUIActive(true);
}

void HOMLayoutEditor::HideLevelList() {
  if (ui::UIWidget* panel = levelList_.Get()) panel->SetVisible(false);
}

void HOMLayoutEditor::OnLevelChosen(const ui::UIListWidget::Cell* cell) {
  HideLevelList();
  ui::UIManager::Instance().SetUIActive(false);
  // The row's data, not its text: the text shows the name's translation where the name is also
  // a text key.
  const auto* name = cell ? static_cast<const std::string*>(cell->data) : nullptr;
  // A cell without data closes the list and loads nothing.
  if (name) LoadLevel(*name);
}

void HOMLayoutEditor::LoadLevel(const std::string& name) {
  HOMRoom* room = layout_ ? layout_->GetRoom() : nullptr;
  if (!room) return;
  // The name lives in the list's rows; the copy outlasts whatever the load changes.
  const std::string chosen = name;
  // The same room object is emptied and filled again, so the layout's pointer to it stays valid.
  room->Unload();
  room->Load(chosen);
}

// ---- the puzzle plug-in ----------------------------------------------------------------------

editor::SubEditor* HOMLayoutEditor::CreatePuzzleEditor(editor::EditorMain* parent, editor::GameBase* edited) {
  auto* layout = dynamic_cast<HOMLayout*>(edited);
  HOMRoom* room = layout ? layout->GetRoom() : nullptr;
  if (!room) {
    LOG_WARNING("Can't start puzzle editor without valid room!!!");
    return nullptr;
  }
  HOMItemPuzzle* item = FindPuzzleItem(*room);
  if (!item) item = AddEditorPuzzleItem(*room);
  // An item without a puzzle is given the new-puzzle name first, and the puzzle is then asked for
  // again. If that still yields no PuzzleSystem, the result is null, and an item added above stays
  // in the room.
  if (!item->GetPuzzle()) item->SetImage(kNewPuzzleName);
  auto* system = dynamic_cast<PuzzleSystem*>(item->GetPuzzle());
  if (!system) {
    LOG_ERROR("Can't start puzzle editor: item " << item->GetName() << " has no puzzle");
    return nullptr;
  }
  return new HOMPuzzleBrowser(room, parent, *system);
}

void HOMLayoutEditor::LogMissingLayout() { LOG_FATAL("--- PROGRAMMER ASSERT!!! ---"); }

}  // namespace hom
