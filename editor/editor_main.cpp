/*
 * Routes host events between the editor and three parts that it owns: a child editor, a brush and
 * a side panel. Updates, drawing and pointer events reach the child first, and its answer decides
 * whether the editor acts too, while a pressed key is offered to the brush before the child. A
 * brush may hand content over as it is deleted, so it is dropped before a snapshot is written.
 * Snapshot numbers sit in static members shared by all editors, and each editor keeps its own
 * first number as the floor for undo.
 */
#include "editor/editor_main.h"

#include <strings.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/shell/game_app.h"
#include "app/shell/game_script.h"
#include "app/shell/window_handler.h"
#include "core/file_io.h"
#include "core/game_base.h"
#include "core/log.h"
#include "editor/editor_brush.h"
#include "editor/editor_panel.h"
#include "editor/sub_editor.h"
#include "editor/sub_editor_registry.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace editor {

namespace {

constexpr float kEditorGridPixels = 10.0f;
constexpr size_t kEditorDialogMinPath = 4;
constexpr size_t kAutosavePathSize = 260;
constexpr uint32_t kViewportColour = 0xC80000FF;
constexpr float kHeldKeyRate = 0.2f;
constexpr int kKeyD = 'D';
constexpr int kKeyG = 'G';
constexpr int kKeyH = 'H';
constexpr int kKeyU = 'U';
constexpr int kKeyV = 'V';
constexpr int kKeyX = 'X';
constexpr int kKeyZ = 'Z';
constexpr int kKeyF9 = VK_F1 + 8;
constexpr const char* kAutosaveFolder = "autosave";
const Vec2 kEditorHelpPosition(0.01f, 0.1f);
const Vec2 kBrushHelpPosition(0.5f, 0.1f);

// A chosen path inside the game folder (the working folder) becomes relative to it, as the game's
// data reads take only relative names; any other path stays as chosen.
std::string GameFolderPath(const std::string& path) {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof(buffer))) return path;
  // The added slash limits the match to whole folder names: with the folder /data/game,
  // /data/game/levels/a.lua becomes levels/a.lua, while /data/game2/a.lua stays as it is.
  const std::string folder = std::string(buffer) + "/";
  return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

float EditorGridStep(uint32_t screenSize) {
  // The step is a fraction of the screen: 10 pixels of 800 give 0.0125. A size of 0 gives a step
  // of 0, which Snap takes as no grid on that axis.
  return screenSize > 0 ? kEditorGridPixels / static_cast<float>(screenSize) : 0.0f;
}

WindowHandler* Window() { return GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr; }

// Snapshots go to the user folder, as the game folder may not be writable; without a window (a
// tool, a test) they go to the working folder.
std::string SnapshotFolder() {
  WindowHandler* window = Window();
  return window ? window->GetUserFolder() : std::string();
}

bool IsWindowWide() {
  WindowHandler* window = Window();
  return window && window->IsWindowWide();
}

bool HasTextFocus() { return ui::UIManager::Instance().GetFocusedText() != nullptr; }

}  // namespace

std::string EditorMain::autosaveName_ = "auto";
int EditorMain::autosaveIndex_ = 0;
int EditorMain::autosaveCount_ = 0;

EditorMain::EditorMain(GameBase* edited)
    : edited_(edited),
      gridStep_(EditorGridStep(g_screen.width), EditorGridStep(g_screen.height)),
      showViewport_(IsWindowWide()),
      firstSnapshot_(autosaveIndex_),
      helpText_("Editor Help [H]:\t\t\t\t\t\t\n(F9): Save\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\n"),
      saveDialog_(&gamescript::SaveFileDialog),
      loadDialog_(&gamescript::LoadFileDialog) {
  // Drops a name set by an earlier editor. A subclass sets its own after this constructor has run
  // and before Open writes the first file.
  autosaveName_ = "auto";
}

EditorMain::~EditorMain() {
  // The child goes first, so its OnClose still finds this editor's brush and panel in place.
  if (child_) {
    child_->OnClose();
    child_.reset();
  }
  brush_.reset();
  panel_.reset();
  // At the application's end the sprite set goes as a whole.
  if (!GameApp::Current || !GameApp::Current->IsShuttingDown()) ui::SpriteSet::Instance().ReleaseTextures(false);
}

void EditorMain::Open() {
  // Taken before Autosave raises the index: with the index at 5, the floor becomes 5, file 005 is
  // written and the index moves to 6, so undo can still return to the state at opening.
  firstSnapshot_ = autosaveIndex_;
  Autosave();
  ui::UIManager::Instance().SetTextFocus(nullptr);
  showViewport_ = IsWindowWide();
}

// ---- frame -----------------------------------------------------------------------------------

void EditorMain::Update(float dt) {
  frameTime_ = dt;
  if (GetKeyRepeatInterval() > 0.0f) repeatTimer_.Update(dt);
  if (child_) {
    child_->Update(dt);
    // Closing waits until the child's Update has returned, so a child can ask for its end from
    // inside that call without being deleted under it.
    if (child_->IsClosing()) {
      child_->OnClose();
      child_.reset();
      return;
    }
    if (child_->IsExclusiveUpdate()) return;
  }
  if (brush_) {
    brush_->Update(dt);
    if (brush_->IsFinished()) {
      // Dropping the brush before the snapshot lets the file include what the brush hands over as
      // it is deleted; OnBrushFinished then sees an editor without a brush.
      SetBrush(nullptr);
      if (autosaveAfterBrush_) Autosave();
      OnBrushFinished();
    }
  }
  if (panel_) {
    panel_->Update(dt);
    if (panel_->IsDone()) ClosePanel();
  }
}

void EditorMain::Render(const Vec2& origin, float scale) {
  if (child_) {
    child_->Render(origin, scale);
    if (child_->IsExclusiveRender()) return;
  }
  // The origin and scale are stored only past this point, so Snap works with those of the last
  // frame that drew the content.
  if (IsPanelVisible()) return;
  renderOrigin_ = origin;
  renderScale_ = scale;
  RenderContent(origin, scale);
  if (brush_) brush_->Render(origin, scale);
  if (showHelp_) {
    FontManager& fonts = FontManager::Instance();
    if (brush_) {
      fonts.Print(kBrushHelpPosition, "%s", brush_->GetHelpText().c_str());
    } else {
      fonts.Print(kEditorHelpPosition, "%s", helpText_.c_str());
    }
  }
  WindowHandler* window = Window();
  if (showViewport_ && window) {
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
    window->GetViewport(&left, &top, &right, &bottom);
    dd::DDMan::Instance().AddBox2D(Vec2(left, top), Vec2(right, bottom), kViewportColour, false);
  }
  RenderOverlay(origin, scale);
}

// ---- keys ------------------------------------------------------------------------------------

bool EditorMain::ChildTakes(ChildInput kind, const std::function<void(EditorMain& child)>& forward) {
  if (!child_) return false;
  const bool ignored = kind == ChildInput::kMouse ? child_->IgnoresMouse() : child_->IgnoresKeys();
  if (!ignored) forward(*child_);
  // The child is tested again because the forwarded call may have closed it; the event then counts
  // as not taken and the editor goes on with it.
  return child_ && child_->ConsumesInput();
}

void EditorMain::OnKeyDown(int key) {
  if (HasTextFocus()) return;
  if (brush_ && brush_->OnKeyDown(key)) return;
  if (ChildTakes(ChildInput::kKeys, [key](EditorMain& child) { child.OnKeyDown(key); })) return;
  if (HandleKey(key)) return;
  // Undo and redo reload the whole object, so they need an editor without a brush. With a brush,
  // Ctrl+Z and Ctrl+X go on to the brush table as plain Z and X.
  if (!brush_ && EditorBrush::IsCtrlDown() && (key == kKeyX || key == kKeyZ)) {
    if (key == kKeyX) {
      AutosaveForward();
    } else {
      AutosaveBack();
    }
    return;
  }
  HandleBuiltInKey(key);
}

void EditorMain::HandleBuiltInKey(int key) {
  switch (key) {
    case VK_RETURN:
      if (brush_) brush_->OnEnterKey();
      return;
    case VK_SHIFT:
      if (brush_) brush_->OnShiftKey();
      return;
    case VK_CONTROL:
      if (brush_) brush_->OnCtrlKey();
      return;
    case VK_SPACE:
      ClosePanel();
      SetBrush(nullptr);
      if (autosaveAfterBrush_) Autosave();
      return;
    case kKeyD:
      debugOverlay_ = !debugOverlay_;
      return;
    case kKeyG:
      if (EditorBrush::IsCtrlDown()) {
        showViewport_ = !showViewport_;
      } else {
        snapping_ = !snapping_;
      }
      return;
    case kKeyH:
      showHelp_ = !showHelp_;
      return;
    case kKeyU: {
      ui::UIManager& ui = ui::UIManager::Instance();
      ui.SetUIActive(!ui.IsUIActive());
      return;
    }
    case kKeyV:
      TogglePanel();
      return;
    case kKeyF9:
    case VK_F10:
      ClosePanel();
      SetBrush(nullptr);
      if (key == kKeyF9) {
        SaveFile();
      } else {
        LoadFile();
      }
      return;
    default:
      break;
  }
  if (std::unique_ptr<EditorBrush> brush = CreateBrushForKey(key)) {
    SetBrush(std::move(brush));
  } else if (brush_) {
    brush_->OnKeyDown(key);
  }
}

void EditorMain::OnKeyRepeat(int key) {
  if (HasTextFocus()) return;
  if (ChildTakes(ChildInput::kKeys, [key](EditorMain& child) { child.OnKeyRepeat(key); })) return;
  const float interval = GetKeyRepeatInterval();
  if (interval > 0.0f && !repeatTimer_.IsDone()) return;
  if (!brush_) return;
  // Scaling by the frame time keeps the rate steady when every frame acts: at 0.05 seconds a frame
  // the step is 0.01, or 0.2 a second.
  const float step = kHeldKeyRate * frameTime_;
  switch (key) {
    case VK_LEFT:
      brush_->MoveX(-1);
      break;
    case VK_RIGHT:
      brush_->MoveX(1);
      break;
    case VK_UP:
      brush_->MoveY(-1);
      break;
    case VK_DOWN:
      brush_->MoveY(1);
      break;
    case VK_INSERT:
      brush_->AdjustValue(step);
      break;
    case VK_DELETE:
      brush_->AdjustValue(-step);
      break;
    default:
      return;
  }
  if (interval > 0.0f) repeatTimer_.remaining = repeatTimer_.duration;
}

void EditorMain::ResetRepeatTimer() {
  const float interval = GetKeyRepeatInterval();
  if (interval <= 0.0f) return;
  repeatTimer_.duration = interval;
  // A negative rest marks the timer as run out. The duration is set only here, and OnKeyRepeat
  // copies it back into the rest after each action.
  repeatTimer_.remaining = -1.0f;
}

// ---- pointer ---------------------------------------------------------------------------------

Vec2 EditorMain::Snap(const Vec2& position) const {
  if (!snapping_) return position;
  // Truncation moves points on the negative side of the grid origin toward it.
  const auto snap = [](float p, float origin, float step) { return origin + step * std::trunc((p - origin) / step); };
  Vec2 snapped = position;
  // Snapping happens on the screen grid, then the render origin is taken off again. With a step of
  // 0.01, a grid origin of 0, a render origin of 0.003 and a position of 0.024, p is 0.027, its
  // 2.7 steps truncate to 2, and the result is 0.02 - 0.003 = 0.017.
  const Vec2 p = position + renderOrigin_;
  if (gridStep_.x > 0.0f) snapped.x = snap(p.x, gridOrigin_.x, gridStep_.x) - renderOrigin_.x;
  if (gridStep_.y > 0.0f) snapped.y = snap(p.y, gridOrigin_.y, gridStep_.y) - renderOrigin_.y;
  return snapped;
}

void EditorMain::StorePointer(const Vec2& position) {
  rawMousePosition_ = position;
  mousePosition_ = Snap(position);
}

bool EditorMain::IsPanelVisible() const { return panel_ && panel_->IsVisible(); }

void EditorMain::OnMouseMove(const Vec2& previous, const Vec2& position) {
  StorePointer(position);
  if (ChildTakes(ChildInput::kMouse, [&](EditorMain& child) { child.OnMouseMove(previous, position); })) return;
  if (brush_ && EditorBrush::IsShiftDown()) brush_->OnMouseMove(position - previous);
}

void EditorMain::OnMouseClick(int button, const Vec2& position) {
  StorePointer(position);
  if (ChildTakes(ChildInput::kMouse, [&](EditorMain& child) { child.OnMouseClick(button, position); })) return;
  if (button == 0 && !IsPanelVisible() && brush_) brush_->Apply();
}

void EditorMain::OnMouseDown(int button, const Vec2& position) {
  if (ChildTakes(ChildInput::kMouse, [&](EditorMain& child) { child.OnMouseDown(button, position); })) return;
  const bool held = brush_ && brush_->WantsHeldInput();
  if (held && button == 1 && brush_->OnRightClick(position)) return;
  // Held frames count as clicks in two cases: before the first SetBrush or EndNoBrushYet call, and
  // for a brush that wants held input, which with the left button thus applies again on each held
  // frame.
  if (noBrushYet_ || held) OnMouseClick(button, position);
}

void EditorMain::OnMouseUp(int button, const Vec2& position) {
  StorePointer(position);
  if (ChildTakes(ChildInput::kMouse, [&](EditorMain& child) { child.OnMouseUp(button, position); })) return;
  if (ui::UIManager::Instance().IsOverUI(position)) return;
  if (button == 1) {
    // The snapshot comes first, so that Ctrl+Z takes back what the click does.
    Autosave();
    if (!brush_ || !brush_->OnRightClick(mousePosition_)) OnRightClick(mousePosition_);
    return;
  }
  if (button != 0 || IsPanelVisible()) return;
  if (brush_) {
    brush_->OnRelease();
  } else {
    OnLeftClick(mousePosition_);
  }
}

void EditorMain::OnMouseWheel(int delta, const Vec2& position) {
  if (ChildTakes(ChildInput::kMouse, [&](EditorMain& child) { child.OnMouseWheel(delta, position); })) return;
  if (IsPanelVisible()) {
    panel_->Scroll(-delta);
  } else if (brush_) {
    brush_->MoveX(5 * delta);
  }
}

// ---- files -----------------------------------------------------------------------------------

void EditorMain::SaveFile() {
  if (child_ && child_->HandlesFiles()) {
    child_->SaveFile();
    return;
  }
  const std::string path =
      saveDialog_ ? GameFolderPath(saveDialog_(fileExtension_, "Save level File", fileFolder_)) : std::string();
  if (path.size() < kEditorDialogMinPath || !edited_ || !CanSave(path)) return;
  // A save that failed must not pass for one: the developer would lose the work on exit.
  if (!edited_->Save(path)) {
    LOG_ERROR("Could not save " << path);
    return;
  }
  OnFileSaved();
}

void EditorMain::LoadFile() {
  if (child_ && child_->HandlesFiles()) {
    child_->LoadFile();
    return;
  }
  const std::string path = ShowLoadDialog("Load level File", fileFolder_, fileExtension_);
  // Every refusal comes before Clear, so a cancelled dialog or a CanLoad that says no leaves the
  // content untouched.
  if (path.size() < kEditorDialogMinPath || !edited_ || !CanLoad(path)) return;
  edited_->Clear();
  const bool loaded = edited_->Load(path);
  // Cleared content is gone whether or not the load worked: what referred to it goes too.
  ClearSelection();
  if (!loaded) {
    LOG_ERROR("Could not load " << path);
    return;
  }
  // The old snapshots belong to other content: with the index at 0, undo does nothing until a new
  // snapshot is written, and that one takes number 000 again. A failed load skips this, so undo
  // can still reach the earlier snapshots.
  autosaveIndex_ = 0;
  autosaveCount_ = 0;
  firstSnapshot_ = 0;
}

void EditorMain::SetFileDialogs(FileDialog save, FileDialog load) {
  saveDialog_ = std::move(save);
  loadDialog_ = std::move(load);
}

std::string EditorMain::ShowLoadDialog(const std::string& title, const std::string& folder,
                                       const std::string& extension) const {
  return loadDialog_ ? GameFolderPath(loadDialog_(extension, title, folder)) : std::string();
}

std::string EditorMain::ShowSaveDialog(const std::string& title, const std::string& folder,
                                       const std::string& extension) const {
  return saveDialog_ ? GameFolderPath(saveDialog_(extension, title, folder)) : std::string();
}

// ---- snapshots -------------------------------------------------------------------------------

std::string EditorMain::AutosavePathAt(int index) const {
  char name[kAutosavePathSize];
  // The number has at least three digits: index 7 gives autosave/auto_007, and index 1000 simply
  // takes four. The user folder is put in front afterwards and does not count against the buffer,
  // which cuts an overlong name.
  std::snprintf(name, sizeof(name), "%s/%s_%03i", kAutosaveFolder, autosaveName_.c_str(), index);
  return SnapshotFolder() + name;
}

std::string EditorMain::GetAutosavePath() const { return AutosavePathAt(autosaveIndex_); }

void EditorMain::Autosave() {
  if (!edited_) return;
  CreateDiskDirectory((SnapshotFolder() + kAutosaveFolder).c_str());
  edited_->Save(GetAutosavePath());
  // After a write the index is one past the newest file. Setting the count to it ends any redo:
  // with files 0 to 4 and the index undone to 2, a new snapshot overwrites file 2, both numbers
  // become 3, and files 3 and 4 are out of reach.
  ++autosaveIndex_;
  autosaveCount_ = autosaveIndex_;
}

void EditorMain::AutosaveBack() {
  // With a first snapshot of 5 and an index of 7, undo loads 6, then 5, and then stops because 4
  // is below the floor.
  if (autosaveIndex_ < 1 || autosaveIndex_ - 1 < firstSnapshot_) return;
  --autosaveIndex_;
  LoadSnapshot(autosaveIndex_);
}

void EditorMain::AutosaveForward() {
  if (autosaveIndex_ >= autosaveCount_ - 1) return;
  ++autosaveIndex_;
  LoadSnapshot(autosaveIndex_);
}

void EditorMain::LoadSnapshot(int index) {
  if (!edited_) return;
  const std::string path = AutosavePathAt(index);
  // Checked before Clear, so a missing file leaves the edited object as it was.
  if (!DiskFileExists(path.c_str())) {
    LOG_WARNING("The snapshot " << path << " is missing; nothing was loaded");
    return;
  }
  // An object whose Load appends would otherwise double its content on every undo.
  edited_->Clear();
  edited_->Load(path);
}

// ---- brushes, child, panels ------------------------------------------------------------------

void EditorMain::SetBrush(std::unique_ptr<EditorBrush> brush) {
  noBrushYet_ = false;
  // The old brush goes first: a spline brush hands its spline over as it is deleted.
  brush_.reset();
  // The panel must not go on pointing to the deleted brush, so its owner is changed here, before
  // the move below leaves the argument null.
  if (panel_) panel_->SetOwner(brush.get());
  brush_ = std::move(brush);
  if (GetKeyRepeatInterval() > 0.0f) repeatTimer_.remaining = -1.0f;
}

void EditorMain::RegisterBrush(const std::string& name, int key, BrushCreator creator) {
  for (const BrushEntry& entry : brushes_) {
    // The first registration wins; a later one under the same name is dropped even if its key or
    // creator differs.
    if (strcasecmp(entry.name.c_str(), name.c_str()) == 0) return;
  }
  brushes_.push_back(BrushEntry{name, key, std::move(creator)});
}

std::unique_ptr<EditorBrush> EditorMain::CreateBrushForKey(int key) {
  for (const BrushEntry& entry : brushes_) {
    if (entry.key != key || !entry.creator) continue;
    std::unique_ptr<EditorBrush> brush = entry.creator(this);
    if (brush) brush->SetName(entry.name);
    return brush;
  }
  return nullptr;
}

void EditorMain::CloseChild(ChildClose when) {
  if (!child_) return;
  if (when == ChildClose::kNow || child_->IsClosing()) {
    child_->OnClose();
    child_.reset();
    return;
  }
  child_->RequestClose();
}

void EditorMain::SetChild(std::unique_ptr<SubEditor> child) {
  if (child_) {
    child_->OnClose();
    child_.reset();
  }
  child_ = std::move(child);
  if (!child_) return;
  child_->OnOpen();
  child_->ResetRepeatTimer();
}

SubEditor* EditorMain::OpenSubEditor(const std::string& name) {
  std::unique_ptr<SubEditor> child = SubEditorRegistry::Create(name, this, edited_);
  if (!child) return nullptr;
  SetChild(std::move(child));
  return child_.get();
}

SpriteSetPanel* EditorMain::OpenSpritePanel(EditorBrush* owner, const std::string& title) {
  // The old panel must be gone before the new one is built. Both may use the same loaded widgets,
  // so a later destructor would hide them, unbind the new callbacks and put back the old UI state.
  panel_.reset();
  auto panel = std::make_unique<SpriteSetPanel>(owner, title);
  SpriteSetPanel* shown = panel.get();
  panel_ = std::move(panel);
  shown->Show(1);
  return shown;
}

SelectionPanel* EditorMain::OpenSelectionPanel(EditorBrush* owner, const std::string& title) {
  panel_.reset();
  auto panel = std::make_unique<SelectionPanel>(owner, title);
  SelectionPanel* shown = panel.get();
  panel_ = std::move(panel);
  shown->Show(1);
  return shown;
}

void EditorMain::ClosePanel() { panel_.reset(); }

void EditorMain::TogglePanel() {
  if (!panel_ || !panel_->GetWidget()) return;
  if (panel_->IsVisible()) {
    panel_->Hide();
  } else {
    panel_->Show(panel_->GetMode());
  }
}

bool EditorMain::IsDebugOverlayOn() const {
  // The panel counts even while hidden. After it, a child that has its overlay on decides, and
  // then a child with exclusive drawing turns the editor's own switch off.
  if (panel_) return false;
  if (child_ && child_->IsDebugOverlayOn()) return true;
  if (child_ && child_->IsExclusiveRender()) return false;
  return debugOverlay_;
}

}  // namespace editor
