/*
 * Runs the on-screen editing of a grid set: the editor turns keys into changes of the set and of
 * one current grid, and its brushes turn the mouse into lines or a sprite for that grid. The
 * brushes keep no grid of their own but ask the editor for the current one on each event, so
 * switching grids needs no message to them. Deleting or switching a grid drops the active brush.
 * The editor passes its selection and spawn count to the set in Update, so a key's change of
 * either reaches the set with the next Update.
 */
#include "editor/vfx_partgrid_editor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/vfs.h"
#include "editor/editor_panel.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "vfx/effects/vfx_partgrid.h"

namespace vfx {

namespace {

constexpr const char* kPartGridEditorHelp =
    "Editor Help [H]:\t\t\t\t\t\t\n"
    "(0)   : Create new group\t\t\t\t\n"
    "(1)   : Edit current Group\t\t\t\t\n"
    "(2)   : Assign sprite\t\t\t\t\t\n"
    "(+)   : Previous group\t\t\t\t\t\n"
    "(-)   : Last group\t\t\t\t\t\t\n"
    "(del) : Delete current group\t\t\t\n"
    "(C)   : Toggle Continuous mode on/off \n"
    "(up)  : Increase gen-rate in continuous mode\n"
    "(down): Decrease gen-rate in continuous mode\n"
    "(L)   : Enable/disable looping\t\t\t\n"
    "(R)   : Restart groups\t\t\t\t\t\n"
    "(U)   : Toggle UI off\t\t\t\t\t\n"
    "(H)   : Toggle Help text off\t\t\t\n"
    "(G)   : Toggle Snap To Grid on/off\t\t\n"
    "(D)   : Toggle Debug Draw on/off\t\t\n"
    "(8)   : Synch all systems to current\t\n"
    "(9)   : Load Particle system current\t\n"
    "(F8)  : Load Background Image\t\t\t\n"
    "(F9)  : Save\t\t\t\t\t\t\t\n"
    "(F10) : Load\t\t\t\t\t\t\t\n";

constexpr const char* kPartGridBrushHelp =
    "[LMB]:\tPlace point/Line \n[RMB]: Delete Lines(s) \n[CTRL]: Toggle continuous / discreet mode \n"
    "[LEFT/RIGHT]: Toggle initial delay \n[UP/DOWN]: Increase/Decrease Duration of particle movement\n"
    "[2]: Finish editing";
constexpr const char* kPartGridSpriteBrushHelp = "[LMB]:\tSelect sprite \n[RMB]: Clear sprite \n";

// Win32 key codes of digits and letters equal their ASCII capitals, so character literals serve as
// keys here; function keys have no such character and are counted from VK_F1, F8 being VK_F1 + 7.
constexpr int kGridLineBrushKey = '1';
constexpr int kGridSpriteBrushKey = '2';
constexpr int kGridKeyNew = '0';
constexpr int kGridKeyContinuous = 'C';
constexpr int kGridKeyRestart = 'R';
constexpr int kGridKeyLooping = 'L';
constexpr int kGridKeySync = '8';
constexpr int kGridKeySystem = '9';
constexpr int kGridKeyBackground = VK_F1 + 7;
// The shortest dialog answer taken as a path.
constexpr size_t kGridDialogMinPath = 4;
// Both speeds are multiplied by the frame time, so a held key changes a value equally fast at any
// frame rate: at 0.02 s a frame the rate moves by 0.2.
constexpr float kGridRatePerSecond = 10.0f;
constexpr float kGridTimingPerSecond = 10.0f;
constexpr float kGridCursorBoxPixels = 5.0f;
constexpr uint32_t kGridCursorColour = 0xff96ff96;
constexpr uint32_t kGridRubberLineColour = 0xffff0000;
const Vec2 kGridRateTextPosition(0.5f, 0.0f);

// Sets the counter's duration within the limits and starts it from there.
void SetGridTiming(math::Counter& counter, float seconds, float low, float high) {
  // Resetting the remaining time as well means a wait already under way begins again at the new
  // length.
  counter.duration = std::clamp(seconds, low, high);
  counter.remaining = counter.duration;
}

// Scene to screen: with origin 0.2 and scale 2 a point at 0.5 lands at 0.6. OnMouseMove applies
// the inverse.
Vec2 ToScreen(const Vec2& point, const Vec2& origin, float scale) { return (point - origin) * scale; }

}  // namespace

// ---- editor ---------------------------------------------------------------------------------

VFXPartGridEditor::VFXPartGridEditor(VFXGridSet* set) : EditorMain(set), set_(set) {
  SetHelpText(kPartGridEditorHelp);
  SetDisplayName("Part Grid");
  SetFileFolder("effects");
  // The factories capture this because the brushes need the grid editor itself, while the
  // callback's parameter is only an EditorMain.
  RegisterBrush("NewGrid", kGridLineBrushKey,
                [this](editor::EditorMain*) { return std::make_unique<VFXPartGridBrush>(this); });
  RegisterBrush("SetSprite", kGridSpriteBrushKey,
                [this](editor::EditorMain*) { return std::make_unique<VFXPartGridSpriteBrush>(this); });
  // With a null set the current grid stays null too, and the handlers below check for that.
  if (set_) current_ = set_->GetGridCount() > 0 ? set_->GetGrid(0) : set_->AddGrid();
}

VFXPartGridEditor::~VFXPartGridEditor() {
  // The brushes reach the editor's grids: they go first.
  SetBrush(nullptr);
  background_.Release();
}

void VFXPartGridEditor::Update(float dt) {
  EditorMain::Update(dt);
  if (!set_) return;
  // Repeated on every update, so code that changes current_ need not tell the set.
  set_->SelectGrid(current_);
  if (continuous_) {
    // The cast cuts off the fraction: a rate of 100.8 shows and spawns as 100. rate_ itself stays
    // a float so that the small steps of a held key add up.
    FontManager::Instance().Print(kGridRateTextPosition, "Continuous Mode : %i / sec", static_cast<int>(rate_));
    set_->SetSpawnCount(static_cast<int>(rate_));
  } else {
    set_->SetSpawnCount(-1);
  }
}

void VFXPartGridEditor::RenderContent(const Vec2& origin, float scale) {
  if (!background_.HasImage()) return;
  // The picture is pinned to the scene's zero point, so it scrolls against the view: origin 0.25
  // at scale 2 puts it at -0.5.
  background_.SetPosition(ToScreen(Vec2(), origin, scale));
  background_.Render();
}

void VFXPartGridEditor::Render(const Vec2& origin, float scale) {
  EditorMain::Render(origin, scale);
  if (set_ && IsDebugDrawOn()) set_->RenderDebug(origin, scale);
}

void VFXPartGridEditor::OnKeyDown(int key) {
  EditorMain::OnKeyDown(key);
  // Past this check count is at least 1, which the modulo and the wrap below rely on.
  if (!set_ || set_->GetGridCount() == 0) return;
  const int count = set_->GetGridCount();
  switch (key) {
    case VK_DELETE:
      DeleteCurrentGrid();
      break;
    case kGridKeyNew:
      set_->AddGrid();
      // The count is asked for again, since the local one was taken before the grid was added.
      MakeCurrent(set_->GetGridCount() - 1);
      break;
    case VK_ADD:
      // Wraps at both ends: of three grids, index 2 steps on to 0, and 0 steps back to 2.
      MakeCurrent((index_ + 1) % count);
      break;
    case VK_SUBTRACT:
      MakeCurrent(index_ <= 0 ? count - 1 : index_ - 1);
      break;
    case kGridKeyContinuous:
      continuous_ = !continuous_;
      set_->Restart();
      break;
    case kGridKeyRestart:
      set_->Restart();
      break;
    case kGridKeyLooping:
      set_->SetLooping(!set_->IsLooping());
      break;
    case kGridKeySync:
      SyncAllToCurrent();
      break;
    case kGridKeySystem:
      ChooseParticleSystem();
      break;
    case kGridKeyBackground:
      ChooseBackground();
      break;
    default:
      break;
  }
}

void VFXPartGridEditor::OnKeyRepeat(int key) {
  EditorMain::OnKeyRepeat(key);
  if (!set_ || set_->GetGridCount() == 0 || !continuous_) return;
  const float change = kGridRatePerSecond * GetFrameTime();
  if (key == VK_UP) rate_ = std::min(rate_ + change, kMaxRate);
  if (key == VK_DOWN) rate_ = std::max(rate_ - change, kMinRate);
}

void VFXPartGridEditor::ClearSelection() {
  index_ = 0;
  current_ = set_ && set_->GetGridCount() > 0 ? set_->GetGrid(0) : nullptr;
}

void VFXPartGridEditor::MakeCurrent(int index) {
  index_ = index;
  current_ = set_->GetGrid(index);
  SetBrush(nullptr);
}

void VFXPartGridEditor::DeleteCurrentGrid() {
  // The last grid is never deleted, so a current one remains to move to.
  if (set_->GetGridCount() < 2) return;
  SetBrush(nullptr);
  set_->RemoveGrid(index_);
  // current_ still points at the removed grid until this call replaces it. Deleting index 2
  // selects 1; deleting index 0 selects the new index 0.
  MakeCurrent(std::max(index_ - 1, 0));
}

void VFXPartGridEditor::SyncAllToCurrent() {
  if (!current_) return;
  for (int index = 0; index < set_->GetGridCount(); ++index) {
    VFXPartGrid* grid = set_->GetGrid(index);
    // The current grid is the source and is skipped, so it is never copied onto itself.
    if (grid != current_) grid->CopyFrom(*current_);
  }
  set_->Restart();
}

void VFXPartGridEditor::ChooseParticleSystem() {
  const std::string path = ShowLoadDialog("Select Particle system", "effects", "p2d");
  // An answer under four characters, such as an empty one, counts as no choice and leaves the
  // grid's system alone.
  if (path.size() < kGridDialogMinPath || !current_) return;
  current_->SetParticleSystem(MakeSiblingPath(path));
}

void VFXPartGridEditor::ChooseBackground() {
  const std::string path = ShowLoadDialog("Select BG", GetFileFolder(), "JPG");
  if (path.size() < kGridDialogMinPath) return;
  background_.Load(path, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

// ---- line brush -----------------------------------------------------------------------------

VFXPartGridBrush::VFXPartGridBrush(VFXPartGridEditor* editor) : EditorBrush(editor), grids_(editor) {
  SetHelpText(kPartGridBrushHelp);
}

void VFXPartGridBrush::Render(const Vec2& origin, float scale) {
  dd::DDMan& debug = dd::DDMan::Instance();
  const Vec2 cursor = ToScreen(GetMousePosition(), origin, scale);
  // Pixels become fractions of the screen: at scale 1 and a width of 1000 the half size is 0.005.
  // The lower bound of 1 prevents a division by zero.
  const Vec2 half(kGridCursorBoxPixels * scale / static_cast<float>(std::max(g_screen.width, 1u)),
                  kGridCursorBoxPixels * scale / static_cast<float>(std::max(g_screen.height, 1u)));
  debug.AddBox2D(cursor - half, cursor + half, kGridCursorColour, false);
  // The rubber line shows only while a placed point waits for its partner.
  if (!startNew_) debug.AddLine2D(ToScreen(lastPoint_, origin, scale), cursor, kGridRubberLineColour, false);
}

void VFXPartGridBrush::Apply() {
  // From here until the release, mouse moves drag points instead of leading up to a new one.
  if (IsShiftDown() && grids_->GetCurrentGrid()) moving_ = true;
}

void VFXPartGridBrush::OnRelease() {
  // The release that ends a drag must not place a point as well.
  if (moving_) {
    moving_ = false;
    return;
  }
  VFXPartGrid* grid = grids_->GetCurrentGrid();
  if (!grid) return;
  const Vec2 point = GetMousePosition();
  if (startNew_) {
    lastPoint_ = point;
    startNew_ = false;
    return;
  }
  // Clicks at A, B, C, D give the lines AB, BC and CD in continuous mode, because each end becomes
  // the next start. In discrete mode they give AB and CD, as startNew_ makes C a fresh first
  // point.
  grid->AddLine(lastPoint_, point, continuous_ ? LineJoin::kJoin : LineJoin::kAppend);
  grid->ComputeLengths();
  if (!continuous_) startNew_ = true;
  lastPoint_ = point;
}

bool VFXPartGridBrush::OnRightClick(const Vec2& /*position*/) {
  VFXPartGrid* grid = grids_->GetCurrentGrid();
  if (grid && grid->DeleteLinesAt(GetMousePosition())) {
    grid->ComputeLengths();
  } else {
    // With nothing to delete under the cursor, the click abandons the waiting point instead, which
    // is how a continuous path is ended.
    startNew_ = true;
  }
  return true;
}

void VFXPartGridBrush::OnMouseMove(const Vec2& /*delta*/) {
  VFXPartGrid* grid = grids_->GetCurrentGrid();
  if (!moving_ || !grid) return;
  // A scale of zero is replaced by 1, as the next line divides by it.
  const float scale = GetScale() != 0.0f ? GetScale() : 1.0f;
  const Vec2 cursor = grids_->GetRenderOrigin() + grids_->GetRawMousePosition() / scale;
  grid->MovePoint(cursor, GetMousePosition());
}

void VFXPartGridBrush::MoveY(int step) {
  VFXPartGrid* grid = grids_->GetCurrentGrid();
  if (!grid) return;
  math::Counter& movement = grid->GetMovement();
  // Up arrives as -1, hence the minus: at 0.1 s a frame a duration of 2 becomes 3, and one of 19.5
  // stops at kMaxDuration.
  SetGridTiming(movement, movement.duration - step * kGridTimingPerSecond * grids_->GetFrameTime(), kMinDuration,
                kMaxDuration);
}

void VFXPartGridBrush::MoveX(int step) {
  VFXPartGrid* grid = grids_->GetCurrentGrid();
  if (!grid) return;
  math::Counter& delay = grid->GetDelay();
  SetGridTiming(delay, delay.duration + step * kGridTimingPerSecond * grids_->GetFrameTime(), 0.0f, kMaxDelay);
}

void VFXPartGridBrush::OnCtrlKey() {
  continuous_ = !continuous_;
  // A point placed in the old mode is dropped, so the first click after the switch starts a line.
  startNew_ = true;
}

// ---- sprite brush ---------------------------------------------------------------------------

VFXPartGridSpriteBrush::VFXPartGridSpriteBrush(VFXPartGridEditor* editor) : EditorBrush(editor), grids_(editor) {
  SetHelpText(kPartGridSpriteBrushHelp);
  // The panel is given this brush, whose SetSelection takes the chosen sprite's name.
  editor->OpenSpritePanel(this, "Sprites")->AddSpriteSets(true);
}

bool VFXPartGridSpriteBrush::OnRightClick(const Vec2& /*position*/) {
  // The empty name stands for no sprite.
  if (VFXPartGrid* grid = grids_->GetCurrentGrid()) grid->SetSprite("");
  grids_->ClosePanel();
  SetFinished();
  return true;
}

void VFXPartGridSpriteBrush::SetSelection(const std::string& name) {
  if (VFXPartGrid* grid = grids_->GetCurrentGrid()) grid->SetSprite(name);
  SetFinished();
}

}  // namespace vfx
