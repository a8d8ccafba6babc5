#include "editor/editor_main.h"

#include <strings.h>
#include <unistd.h>

#include <cmath>
#include <utility>

#include "app/shell/game_script.h"
#include "core/game_base.h"
#include "editor/editor_brush.h"
#include "graphics/screen.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"

namespace editor {

namespace {

constexpr float kEditorGridPixels = 10.0f;
constexpr int kEditorDialogMinPath = 4;
constexpr int kKeyD = 'D';
constexpr int kKeyG = 'G';
constexpr int kKeyH = 'H';
constexpr int kKeyF9 = VK_F1 + 8;
const Vec2 kEditorHelpPosition(0.01f, 0.1f);
const Vec2 kBrushHelpPosition(0.5f, 0.1f);

// A chosen path inside the game folder (the working folder) becomes relative to it, as the game's
// data reads take only relative names; any other path stays as chosen.
std::string GameFolderPath(const std::string& path) {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof(buffer))) return path;
  const std::string folder = std::string(buffer) + "/";
  return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

float EditorGridStep(uint32_t screenSize) {
  return screenSize > 0 ? kEditorGridPixels / static_cast<float>(screenSize) : 0.0f;
}

}  // namespace

bool EditorPanel::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  if (owner_) owner_->SetSelection(entries_[index]);
  closed_ = true;
  return true;
}

EditorMain::EditorMain(GameBase* edited)
    : edited_(edited),
      gridStep_(EditorGridStep(g_screen.width), EditorGridStep(g_screen.height)),
      helpText_("Editor Help [H]:\t\t\t\t\t\t\n(F9): Save\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\n"),
      saveDialog_(&gamescript::SaveFileDialog),
      loadDialog_(&gamescript::LoadFileDialog) {}

EditorMain::~EditorMain() {
  // The panel reports to the brush: it goes first.
  panel_.reset();
  brush_.reset();
}

void EditorMain::Update(float dt) {
  frameTime_ = dt;
  if (brush_) {
    brush_->Update(dt);
    if (brush_->IsFinished()) {
      SetBrush(nullptr);
      OnBrushFinished();
    }
  }
  if (panel_ && panel_->IsClosed()) panel_.reset();
}

void EditorMain::Render(const Vec2& origin, float scale) {
  if (IsPanelOpen()) return;
  renderOrigin_ = origin;
  renderScale_ = scale;
  RenderContent(origin, scale);
  if (brush_) brush_->Render(origin, scale);
  if (!showHelp_) return;
  FontManager& fonts = FontManager::Instance();
  if (brush_) {
    fonts.Print(kBrushHelpPosition, "%s", brush_->GetHelpText().c_str());
  } else {
    fonts.Print(kEditorHelpPosition, "%s", helpText_.c_str());
  }
}

void EditorMain::OnKeyDown(int key) {
  if (brush_ && brush_->OnKeyDown(key)) return;
  if (HandleKey(key)) return;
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
      panel_.reset();
      SetBrush(nullptr);
      return;
    case kKeyD:
      debugDraw_ = !debugDraw_;
      return;
    case kKeyG:
      snapping_ = !snapping_;
      return;
    case kKeyH:
      showHelp_ = !showHelp_;
      return;
    case kKeyF9:
    case VK_F10:
      panel_.reset();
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
  if (!brush_) return;
  const float step = 0.2f * frameTime_;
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
      break;
  }
}

Vec2 EditorMain::Snap(const Vec2& position) const {
  if (!snapping_) return position;
  Vec2 snapped = position;
  const Vec2 p = position + renderOrigin_;
  if (gridStep_.x > 0.0f) snapped.x = gridStep_.x * std::trunc(p.x / gridStep_.x) - renderOrigin_.x;
  if (gridStep_.y > 0.0f) snapped.y = gridStep_.y * std::trunc(p.y / gridStep_.y) - renderOrigin_.y;
  return snapped;
}

void EditorMain::OnMouseMove(const Vec2& previous, const Vec2& position) {
  rawMousePosition_ = position;
  mousePosition_ = Snap(position);
  if (brush_ && EditorBrush::IsShiftDown()) brush_->OnMouseMove(position - previous);
}

void EditorMain::OnMouseClick(int button, const Vec2& position) {
  rawMousePosition_ = position;
  mousePosition_ = Snap(position);
  if (button == 0 && !IsPanelOpen() && brush_) brush_->Apply();
}

void EditorMain::OnMouseUp(int button, const Vec2& position) {
  rawMousePosition_ = position;
  mousePosition_ = Snap(position);
  if (button == 1) {
    if (!brush_ || !brush_->OnRightClick(mousePosition_)) OnRightClick(mousePosition_);
    return;
  }
  if (button != 0 || IsPanelOpen()) return;
  if (brush_) {
    brush_->OnRelease();
  } else {
    OnLeftClick(mousePosition_);
  }
}

void EditorMain::OnMouseWheel(int delta, const Vec2& /*position*/) {
  if (brush_ && !IsPanelOpen()) brush_->MoveX(5 * delta);
}

void EditorMain::SaveFile() {
  const std::string path =
      saveDialog_ ? GameFolderPath(saveDialog_(fileExtension_, "Save level File", fileFolder_)) : std::string();
  if (static_cast<int>(path.size()) >= kEditorDialogMinPath && edited_) edited_->Save(path);
}

void EditorMain::LoadFile() {
  const std::string path = ShowLoadDialog("Load level File", fileFolder_, fileExtension_);
  if (static_cast<int>(path.size()) < kEditorDialogMinPath || !edited_) return;
  edited_->Clear();
  edited_->Load(path);
  ClearSelection();
}

void EditorMain::SetBrush(std::unique_ptr<EditorBrush> brush) {
  brush_ = std::move(brush);
  if (panel_) panel_->SetOwner(brush_.get());
}

void EditorMain::RegisterBrush(const std::string& name, int key, BrushCreator creator) {
  for (const BrushEntry& entry : brushes_) {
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

EditorPanel* EditorMain::OpenSelectionPanel(EditorBrush* owner, const std::string& title,
                                            std::vector<std::string> entries) {
  panel_ = std::make_unique<EditorPanel>(owner, title, std::move(entries));
  return panel_.get();
}

void EditorMain::SetFileDialogs(FileDialog save, FileDialog load) {
  saveDialog_ = std::move(save);
  loadDialog_ = std::move(load);
}

std::string EditorMain::ShowLoadDialog(const std::string& title, const std::string& folder,
                                       const std::string& extension) const {
  return loadDialog_ ? GameFolderPath(loadDialog_(extension, title, folder)) : std::string();
}

}  // namespace editor
