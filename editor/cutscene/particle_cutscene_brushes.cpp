/*
 * Turns the pointer, number keys and typed fields into edits of one particle group, and into keys
 * on its timeline tracks. The emitter, launch, gravity and path brushes change the live group as
 * they go; a track changes only when a key is stored, by a number key or, for the path brush,
 * repeatedly while the button is held. A shared base picks the group and stores keys at the
 * timeline panel's current frame, while the colour brush builds on the picker and does this
 * itself. The settings panel lives at file level and outlasts the brush that built it.
 */
#include "editor/cutscene/particle_cutscene_brushes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_timer.h"
#include "core/hashed_lists.h"
#include "core/hashed_name.h"
#include "core/math_angle.h"
#include "core/vec.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "editor/cutscene/particle_cutscene_editor.h"
#include "editor/cutscene/particle_timeline_panel.h"
#include "editor/editor_main.h"
#include "editor/editor_panel.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"

namespace cutscene {

namespace {

constexpr int kCutsceneBrushKey1 = '1';
constexpr int kCutsceneBrushKey2 = '2';
constexpr int kCutsceneBrushKey3 = '3';
constexpr uint32_t kGravityArrowColour = 0xFFFFFFFFu;
constexpr int kCutsceneBrushKey4 = '4';
constexpr int kCutsceneBrushKey5 = '5';
constexpr float kBrushPanelCellWidth = 100.0f;
constexpr float kBrushPanelCellHeight = 20.0f;
const Vec2 kBrushPanelPosition(0.01f, 0.01f);
// Below this the cycle holds no particle rate worth showing.
constexpr float kEmitterSmallestCycle = 0.00001f;
constexpr float kEmitterPercent = 0.01f;
constexpr const char* kEmitterKindTitle = "Emitter type";
constexpr const char* kEmitterTextureTitle = "Texture";
constexpr const char* kEmitterSpriteScript = "effects/sprites.lua";
// The texture entry is "Texture"; a label of the same name would stand in its place, the code
// panel keeping one child per name.
constexpr const char* kEmitterTextureLabel = "TextureLbl";

// The typed number; false for a text that is no finite number (an empty or non-numeric text
// reads as 0, as the fields always did).
bool ReadTypedFloat(const std::string& text, float* value) {
  // strtof sets errno on a range error but does not clear it on success, so a stale ERANGE would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const float typed = std::strtof(text.c_str(), &end);
  // Catches "inf" and "nan", which parse without an error, and overflows such as "1e50". On false
  // *value stays untouched. Text after a number is ignored, so "12abc" reads as 12.
  if (!std::isfinite(typed) || errno == ERANGE) return false;
  *value = end == text.c_str() ? 0.0f : typed;
  return true;
}

// Reads through float, so a fraction is cut towards zero ("2.9" gives 2, "-2.9" gives -2) and
// whole numbers beyond 16777216 may be rounded. Text that is no finite number gives 0.
int ReadTypedInt(const std::string& text) {
  float typed = 0.0f;
  if (!ReadTypedFloat(text, &typed)) return 0;
  const float bound = 1e9f;
  // Converting a float outside the range of int is undefined, so the value is clamped to a bound
  // that fits before the cast.
  return static_cast<int>(std::max(-bound, std::min(typed, bound)));
}

std::string WithThousands(int count) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  // Works from the right, so an insertion never moves the positions still to come: "1234567"
  // becomes "1234,567" at 4, then "1,234,567" at 1. Stopping at 0 keeps "123" from gaining a
  // leading comma, and the sign is added last so that it is not counted as a digit.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return count < 0 ? "-" + digits : digits;
}

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// An explicit group wins over the selection. The result can be null, so each brush has to test its
// group before using it.
ParticleGroup* GroupOrSelected(ParticleCutsceneEditor* editor, ParticleGroup* group) {
  if (group) return group;
  return editor ? editor->GetSelectedGroup() : nullptr;
}

int PanelFrame(ParticleCutsceneEditor& editor) { return editor.GetTimelinePanel().GetCurrentFrame(); }

}  // namespace

// ---- the shared part -------------------------------------------------------------------------

ParticleCutsceneBrush::ParticleCutsceneBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : EditorBrush(editor), cutsceneEditor_(editor), group_(GroupOrSelected(editor, group)) {
  // Starting at the cursor keeps the first frame's pointer movement from being measured from an
  // unrelated point.
  lastPointer_ = GetMousePosition();
}

void ParticleCutsceneBrush::OnRelease() {
  ui::UIManager& manager = ui::UIManager::Instance();
  // The number keys are refused while a text field has focus, so a release away from the UI drops
  // it and brings them back. A release over the UI leaves the field being typed in alone.
  if (!manager.IsOverUI(GetEditor()->GetMousePosition())) manager.SetTextFocus(nullptr);
}

int ParticleCutsceneBrush::CurrentFrame() const { return PanelFrame(*cutsceneEditor_); }

// This and the other Store methods use the group and the editor unchecked; callers make sure there
// is a group first.
void ParticleCutsceneBrush::StoreFloat(const char* track, float value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetFloatKey(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::StoreVec2(const char* track, const Vec2& value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetVec2Key(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::StoreVec4(const char* track, const Vec4& value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetVec4Key(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::StoreString(const char* track, const std::string& value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetStringKey(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::DrawGroup(const Vec2& origin, float scale) const {
  group_->RenderDebug(origin, scale, ParticleGroup::SourceShape::kShown);
}

bool ParticleCutsceneBrush::TextFieldHasFocus() { return ui::UIManager::Instance().GetFocusedTextWidget() != nullptr; }

// ---- the panel -------------------------------------------------------------------------------

Vec2 ParticleBrushPanel::GetCellPosition(int columns, int rows) const {
  const Vec2 cell = GetElementSize();
  const Vec2 gap = GetSpacing();
  // A block of n cells has n - 1 gaps, none on the outside. With cells of 100 by 20 and gaps of 4,
  // two columns and one row give 204 by 20. The settings panel uses this as the size of its wide
  // labels.
  return Vec2(static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x,
              static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y);
}

Vec2 ParticleBrushPanel::GetElementSize() const { return ScreenPixels(kBrushPanelCellWidth, kBrushPanelCellHeight); }

// ---- the emitter -----------------------------------------------------------------------------

SourceEmitterBrush::SourceEmitterBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  // Without a group the brush ends before a panel exists; Field then returns null and the handlers
  // return early.
  if (!GetGroup()) {
    SetFinished();
    return;
  }
  SetHelpText(kHelp);
  BuildPanel();
  Refresh();
  RefreshCount();
}

SourceEmitterBrush::~SourceEmitterBrush() {
  if (panel_ && panel_->GetPanel()) panel_->GetPanel()->SetVisible(false);
}

void SourceEmitterBrush::BuildPanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  // Frees the name before the new panel is created under it, in case a panel from an earlier brush
  // is still registered.
  if (ui::UIWidget* left = manager.FindPanel(kPanelName)) manager.RemovePanel(left, ui::PanelRemoval::kDelete);
  panel_ = std::make_unique<ParticleBrushPanel>();
  ui::UIWidget* panel = panel_->CreatePanel(kPanelName, Vec2(), nullptr);
  if (!panel) return;
  panel_->SetRemovesPanel(true);
  const Vec2 cell(-1.0f, -1.0f);
  const auto at = [this](int column, int row) { return panel_->GetCellPositionAt(column, row); };
  // Wraps a handler that takes the brush into the widget callback form, dropping the callback's
  // own arguments. It captures this, so the callbacks may run only while the brush is alive.
  const auto call = [this](auto handler) { return [this, handler](int, ui::UIWidget*) { handler(this); }; };
  // The position in this list is the label's row in column 0, and the fields below use matching
  // fixed rows: "Life Min" is at index 2 and PartLifeMin at row 2. Inserting a label means moving
  // every field after it.
  const std::pair<const char*, const char*> labels[] = {
      {"PartC", "PartC"},       {"Part/Sec", "Part/Sec"}, {"Life Min", "Life Min"},   {"Life Max", "Life Max"},
      {kEmitterTextureLabel, "Texture"}, {"IsSquare", "IsSquare"}, {"ConstSize", "ConstSize"}, {"Additive", "Additive"},
      {"Rotating", "Rotating"}, {"SizeFrom", "SizeFrom %"}, {"SizeTo", "SizeTo %"}};
  int row = 0;
  for (const auto& label : labels) panel_->AddLabel(label.first, label.second, at(0, row++), cell);
  panel_->AddLabel("PartMax", "MaxC", at(1, 0), cell);
  panel_->AddEntry("PartSec", at(1, 1), cell, call([](SourceEmitterBrush* b) { b->OnRateEntered(); }));
  panel_->AddEntry("PartLifeMin", at(1, 2), cell, call([](SourceEmitterBrush* b) { b->OnLifeEntered(false); }));
  panel_->AddEntry("PartLifeMax", at(1, 3), cell, call([](SourceEmitterBrush* b) { b->OnLifeEntered(true); }));
  panel_->AddEntry("Texture", at(1, 4), cell, call([](SourceEmitterBrush* b) { b->OnTextureEntered(); }));
  const char* const boxes[] = {"IsSquareCb", "ConstSizeCb", "AdditiveCB", "RotatingCB"};
  // Row 5 is that of the IsSquare label; the four boxes take rows 5 to 8 in the order of their
  // labels.
  row = 5;
  for (const char* box : boxes) {
    const std::string name = box;
    panel_->AddCheckBox(name, at(1, row++), [this, name](int, ui::UIWidget*) { OnBoxChanged(name); });
  }
  panel_->AddEntry("PartSizeFrom", at(1, 9), cell, call([](SourceEmitterBrush* b) { b->OnSizeEntered(false); }));
  panel_->AddEntry("PartSizeTo", at(1, 10), cell, call([](SourceEmitterBrush* b) { b->OnSizeEntered(true); }));
  panel->SetPos(kBrushPanelPosition);
  panel_->FitPanel(false);
}

ui::UIWidget* SourceEmitterBrush::Field(const char* name) const {
  // Gives null when the panel or the child is absent. Show then does nothing, and FieldText
  // returns an empty text, which the number readers take as 0.
  ui::UIWidget* panel = panel_ ? panel_->GetPanel() : nullptr;
  return panel ? panel->FindChild(name) : nullptr;
}

std::string SourceEmitterBrush::FieldText(const char* name) const {
  ui::UIWidget* field = Field(name);
  return field ? field->GetText() : std::string();
}

void SourceEmitterBrush::Show(const char* name, const std::string& text) const {
  if (ui::UIWidget* field = Field(name)) field->SetText(text);
}

// Reloads rate_ and lifespan_ from the group along with the widgets, so it also throws away values
// typed but not applied.
void SourceEmitterBrush::Refresh() {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const float cycle = group->GetCycle();
  const int count = group->GetParticleCount();
  // A group with no cycle yet (or no particles) has no rate; the division would be undefined.
  const float perParticle = count > 0 ? cycle / static_cast<float>(count) : 0.0f;
  // The rate is the inverse of the time per particle, cut to a whole number: a cycle of 2 with 64
  // particles gives 0.03125 each, so 32 per second. The lower limit also keeps the quotient small
  // enough for an int.
  rate_ = perParticle > kEmitterSmallestCycle ? static_cast<int>(1.0f / perParticle) : 0;
  lifespan_ = group->lifespan;
  Show("PartLifeMin", Formatted("%.2f", lifespan_.x));
  Show("PartLifeMax", Formatted("%.2f", lifespan_.y));
  Show("PartSec", std::to_string(rate_));
  const std::pair<const char*, bool> boxes[] = {{"IsSquareCb", group->squareSize},
                                                {"ConstSizeCb", group->uniformSize},
                                                {"AdditiveCB", group->IsAdditive()},
                                                {"RotatingCB", group->rotating}};
  for (const auto& box : boxes) {
    if (auto* widget = dynamic_cast<ui::UICheckBox*>(Field(box.first))) widget->SetChecked(box.second);
  }
  // Sizes are held as fractions and shown as whole percents: 0.25 shows 25, and 0.255 shows 25 too
  // because the rest is cut off.
  Show("PartSizeFrom", std::to_string(static_cast<int>(group->partSize.x * 100.0f)));
  Show("PartSizeTo", std::to_string(static_cast<int>(group->partSize.y * 100.0f)));
}

// Kept apart from Refresh so that a new rate or life can update the count while the other fields
// keep what was typed.
void SourceEmitterBrush::RefreshCount() {
  if (ParticleGroup* group = GetGroup()) Show("PartMax", WithThousands(group->GetParticleCount()));
}

void SourceEmitterBrush::OnRateEntered() {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  rate_ = ReadTypedInt(FieldText("PartSec"));
  // The group takes the rate and the life range together, so the brush keeps both and passes the
  // unchanged one along with the new one.
  group->SetLifespanRange(static_cast<float>(rate_), lifespan_);
  RefreshCount();
}

void SourceEmitterBrush::OnLifeEntered(bool isMax) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  float typed = 0.0f;
  if (!ReadTypedFloat(FieldText(isMax ? "PartLifeMax" : "PartLifeMin"), &typed)) {
    // A number that cannot be used puts the group's own values back into the fields; an empty
    // field does not come here, as it counts as 0.
    Refresh();
    return;
  }
  (isMax ? lifespan_.y : lifespan_.x) = typed;
  group->SetLifespanRange(static_cast<float>(rate_), lifespan_);
  RefreshCount();
}

void SourceEmitterBrush::OnTextureEntered() {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const std::string text = FieldText("Texture");
  Show("Texture", text);
  group->SetTexture(text);
}

void SourceEmitterBrush::OnSizeEntered(bool isTo) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  // The field holds whole percents: "50" gives 0.5, and "12.7" is cut to 12 and gives 0.12.
  const float size = static_cast<float>(ReadTypedInt(FieldText(isTo ? "PartSizeTo" : "PartSizeFrom"))) * kEmitterPercent;
  (isTo ? group->partSize.y : group->partSize.x) = size;
}

void SourceEmitterBrush::OnBoxChanged(const std::string& name) {
  ParticleGroup* group = GetGroup();
  auto* box = dynamic_cast<ui::UICheckBox*>(Field(name.c_str()));
  if (!group || !box) return;
  const bool on = box->IsChecked();
  if (name == "IsSquareCb") {
    group->SetSquareSize(on);
  } else if (name == "ConstSizeCb") {
    group->SetUniformSize(on);
  } else if (name == "AdditiveCB") {
    group->SetAdditive(on);
  } else {
    // RotatingCB has no test of its own, so a box added to the panel needs its own branch above or
    // it would switch rotation.
    group->rotating = on;
  }
}

void SourceEmitterBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const Vec2 m = GetMousePosition();
  // Moving and resizing need no button: they happen on each drawn frame while the key is down, and
  // both act when both keys are held.
  if (IsCtrlDown()) group->SetPosition(m);
  // Adds only this frame's pointer movement: from (100, 100) to (104, 98) the size changes by (4,
  // -2). Because lastPointer_ is updated on every frame, pressing Shift does not bring in movement
  // made earlier.
  if (IsShiftDown()) group->size = group->size + (m - lastPointer_);
  DrawGroup(origin, scale);
  lastPointer_ = m;
}

bool SourceEmitterBrush::OnKeyDown(int key) {
  ParticleGroup* group = GetGroup();
  // Digits typed into a field must not store keys as well, so the key is reported as not handled
  // while a field has focus.
  if (TextFieldHasFocus() || !group) return false;
  switch (key) {
    case kKeyEnter:
      if (editor::SelectionPanel* panel = GetEditor()->OpenSelectionPanel(this, kEmitterKindTitle)) {
        std::vector<std::string> kinds;
        ParticleSourceFactory::Instance().ListKinds(kinds);
        panel->SetList(kinds);
      }
      // Both lists answer through SetSelection with nothing but a name, so the mode records which
      // list was opened last.
      listMode_ = ListMode::kSourceKind;
      return true;
    case kCutsceneBrushKey1:
      StoreVec2("Pos", group->pos);
      return true;
    case kCutsceneBrushKey2:
      StoreVec2("Size", group->size);
      return true;
    case kCutsceneBrushKey3:
      StoreVec2("PartSize", group->partSize);
      return true;
    case kCutsceneBrushKey4:
      // The range comes from the brush's own copy, which holds the values last loaded or typed;
      // the other keys read the group.
      StoreVec2("Lifespan", lifespan_);
      return true;
    case kCutsceneBrushKey5:
      StoreString("Texture", group->textureName);
      return true;
    case kKeyTexture:
      if (editor::SpriteSetPanel* panel = GetEditor()->OpenSpritePanel(this, kEmitterTextureTitle)) {
        panel->LoadFromScript(kEmitterSpriteScript, true);
      }
      listMode_ = ListMode::kTexture;
      return true;
    default:
      return false;
  }
}

void SourceEmitterBrush::SetSelection(const std::string& name) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  // Any mode other than kSourceKind treats the name as a texture and also copies it into the
  // field, so that panel and group agree.
  if (listMode_ == ListMode::kSourceKind) {
    group->SetSource(name);
  } else {
    Show("Texture", name);
    group->SetTexture(name);
  }
}

// ---- the timeline filter ---------------------------------------------------------------------

namespace {

// The shared settings panel, and the brush its boxes report to while one is current.
std::unique_ptr<ParticleBrushPanel> g_settingsPanel;
CutsceneSettingsBrush* g_settingsBrush = nullptr;
// Label and check box both take their name from the track; the suffix keeps them apart, as a panel
// holds one child per name.
constexpr const char* kSettingsLabelSuffix = "LBL";
constexpr const char* kSettingsSeparator = ", ";

ui::UIWidget* SettingsPanelWidget() { return g_settingsPanel ? g_settingsPanel->GetPanel() : nullptr; }

}  // namespace

CutsceneSettingsBrush::CutsceneSettingsBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  SetHelpText(kHelp);
  g_settingsBrush = this;
  // The panel is built once, with rows for the tracks of the group at hand, and later brushes show
  // the same one again until ForgetPanel drops it.
  if (!SettingsPanelWidget() && GetGroup()) BuildPanel();
  ui::UIWidget* panel = SettingsPanelWidget();
  if (!panel) return;
  panel->SetPos(kBrushPanelPosition);
  g_settingsPanel->FitPanel(false);
  panel->SetVisible(true);
  TickFromFilter();
}

CutsceneSettingsBrush::~CutsceneSettingsBrush() {
  // A newer brush may already have put itself here in its constructor, so the pointer is cleared
  // only while it still names this one.
  if (g_settingsBrush == this) g_settingsBrush = nullptr;
  if (ui::UIWidget* panel = SettingsPanelWidget()) panel->SetVisible(false);
}

void CutsceneSettingsBrush::ForgetPanel() {
  // The brush pointer goes first, so a box callback that ran during the teardown would find no
  // brush. The next brush with a group builds the panel afresh.
  g_settingsBrush = nullptr;
  g_settingsPanel.reset();
}

void CutsceneSettingsBrush::BuildPanel() {
  g_settingsPanel = std::make_unique<ParticleBrushPanel>();
  if (!g_settingsPanel->CreatePanel(kPanelName, Vec2(), nullptr)) return;
  g_settingsPanel->SetRemovesPanel(true);
  const Vec2 twoCells = g_settingsPanel->GetCellPosition(2, 1);
  int row = 1;
  for (const std::string& name : GetGroup()->GetTracks().TrackNames()) {
    // The label is two cells wide and fills columns 0 and 1, which is why its box stands in column
    // 2.
    g_settingsPanel->AddLabel(name + kSettingsLabelSuffix, name, g_settingsPanel->GetCellPositionAt(0, row), twoCells);
    // Finds the brush through the file-level pointer instead of capturing this: the panel outlives
    // the brush that built it, and a captured pointer would dangle.
    g_settingsPanel->AddCheckBox(name, g_settingsPanel->GetCellPositionAt(2, row), [](int, ui::UIWidget*) {
      if (g_settingsBrush) g_settingsBrush->RebuildFilter();
    });
    ++row;
  }
}

void CutsceneSettingsBrush::TickFromFilter() {
  ui::UIWidget* panel = SettingsPanelWidget();
  ParticleGroup* group = GetGroup();
  if (!panel || !group) return;
  num::HashedNameList filter;
  filter.Parse(GetCutsceneEditor().GetTimelinePanel().GetFilter());
  for (const std::string& name : group->GetTracks().TrackNames()) {
    // A track with no row in the panel yields null here and is passed over.
    if (auto* box = dynamic_cast<ui::UICheckBox*>(panel->FindChild(name))) box->SetChecked(filter.Contains(num::HashedName(name)));
  }
}

// Builds the whole filter anew from the ticked boxes, so names in the old filter without a ticked
// box are dropped. With Pos and Size ticked, in that track order, the text is "Pos, Size, ",
// trailing separator included.
void CutsceneSettingsBrush::RebuildFilter() {
  ui::UIWidget* panel = SettingsPanelWidget();
  ParticleGroup* group = GetGroup();
  if (!panel || !group) return;
  std::string filter;
  for (const std::string& name : group->GetTracks().TrackNames()) {
    auto* box = dynamic_cast<ui::UICheckBox*>(panel->FindChild(name));
    if (box && box->IsChecked()) filter += name + kSettingsSeparator;
  }
  GetCutsceneEditor().GetTimelinePanel().SetFilter(filter);
}

// ---- the launch ------------------------------------------------------------------------------

VelocityLifeBrush::VelocityLifeBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  ParticleGroup* edited = GetGroup();
  if (!edited) {
    SetFinished();
    return;
  }
  // Render writes all three values to the group on every frame, so they start from the group's
  // own; otherwise the first frame would wipe its force and spread.
  force_ = edited->initialForce;
  fuzzy_ = edited->dirRandom;
  direction_ = edited->direction;
  SetHelpText(kHelp);
}

void VelocityLifeBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const Vec2 g = group->WorldPosition();
  const Vec2 m = GetMousePosition();
  // One value follows the cursor per frame and the other two hold: Ctrl sets the spread as the
  // angle between the direction and the cursor, Shift the force, no key the direction. Ctrl wins
  // when both are down. With the group at (100, 100) and the cursor at (130, 140) the force is 50.
  if (IsCtrlDown()) {
    fuzzy_ = math::AngleDiff(direction_, math::DirectionAngle(g, m));
  } else if (IsShiftDown()) {
    force_ = Length(m - g);
  } else {
    direction_ = math::DirectionAngle(g, m);
  }
  group->dirRandom = fuzzy_;
  group->direction = direction_;
  group->initialForce = force_;
  DrawGroup(origin, scale);
  lastPointer_ = m;
}

bool VelocityLifeBrush::OnKeyDown(int key) {
  if (TextFieldHasFocus() || !GetGroup()) return false;
  if (key == kCutsceneBrushKey1) {
    StoreFloat("Direction", direction_);
  } else if (key == kCutsceneBrushKey2) {
    StoreFloat("DirRandom", fuzzy_);
  } else if (key == kCutsceneBrushKey3) {
    StoreFloat("InitialForce", force_);
  } else {
    return false;
  }
  return true;
}

// ---- gravity ---------------------------------------------------------------------------------

ParticleGravityBrush::ParticleGravityBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  ParticleGroup* edited = GetGroup();
  if (!edited) {
    SetFinished();
    return;
  }
  angle_ = math::VectorAngle(edited->gravity);
  force_ = Length(edited->gravity);
  SetHelpText(kHelp);
}

void ParticleGravityBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const Vec2 g = group->WorldPosition();
  const Vec2 m = GetMousePosition();
  angle_ = math::DirectionAngle(g, m);
  force_ = Length(m - g);
  // Gravity is rebuilt from the angle and the length on every frame, so it follows the cursor
  // without a key held: a cursor 30 across and 40 down from the group gives a strength of 50.
  group->gravity = math::AngleToVector(angle_) * force_;
  DrawGroup(origin, scale);
  // Starts at the group and adds the full gravity vector, so the line's length shows the strength
  // unscaled.
  dd::DDMan::Instance().AddLine2D(g, g + group->gravity, kGravityArrowColour, true);
  lastPointer_ = m;
}

bool ParticleGravityBrush::OnKeyDown(int key) {
  if (TextFieldHasFocus() || !GetGroup() || key != kCutsceneBrushKey1) return false;
  StoreVec2("Gravity", GetGroup()->gravity);
  return true;
}

// ---- the motion path -------------------------------------------------------------------------

ParticleAutoBrush::ParticleAutoBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  SetHelpText(kHelp);
}

void ParticleAutoBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  // Moves the group while recording; Apply stores the position this leaves in the group, not the
  // cursor's.
  if (recording_) group->SetPosition(GetMousePosition());
  DrawGroup(origin, scale);
}

void ParticleAutoBrush::Apply() {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const float now = FrameTimer::Instance().GetTotalTime();
  // The first call of a press starts a run: it takes the time and the timeline's current frame
  // once, and from then on the run counts its own frames. Starting at frame 10, the first key goes
  // to 11 and the next to 12.
  if (!recording_) {
    recording_ = true;
    lastKeyTime_ = now;
    keyFrame_ = CurrentFrame();
  }
  // At most one key is written per call, and the frame advances per key, not by elapsed time. Slow
  // calls therefore thin out the samples but leave no gap in the frames.
  if (now - lastKeyTime_ <= kKeyInterval) return;
  lastKeyTime_ = now;
  ++keyFrame_;
  TimelineSet& tracks = group->GetTracks();
  tracks.SetVec2Key(tracks.HashOf("Pos"), keyFrame_, group->pos);
}

void ParticleAutoBrush::OnRelease() {
  ParticleCutsceneBrush::OnRelease();
  // Ends the run, so the next press reads the current frame again instead of carrying on from the
  // last key.
  recording_ = false;
}

// ---- colours ---------------------------------------------------------------------------------

ParticleColorBrush::ParticleColorBrush(ParticleCutsceneEditor* editor)
    : ColorPickerBrush(editor), cutsceneEditor_(editor), group_(editor ? editor->GetSelectedGroup() : nullptr) {
  SetHelpText(kHelp);
}

// Keeps the colour in two forms, the four channels that go into the tracks and a packed ARGB
// value.
void ParticleColorBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  colour_ = Vec4(red, green, blue, alpha);
  packed_ = MakeColorARGB(red, green, blue, alpha);
}

void ParticleColorBrush::OnColorChosen(float red, float green, float blue, float alpha) {
  // Choosing on the swatch only records the colour like any change; a key is stored when a number
  // key picks the track.
  OnColorChanged(red, green, blue, alpha);
}

bool ParticleColorBrush::OnKeyDown(int key) {
  // This test covers the editor too: the group comes from the editor, so a group that is not null
  // means the editor is not null either.
  if (!group_) return false;
  const char* track = nullptr;
  if (key == kCutsceneBrushKey1) {
    track = "ColorStart";
  } else if (key == kCutsceneBrushKey2) {
    track = "ColorMid";
  } else if (key == kCutsceneBrushKey3) {
    track = "ColorEnd";
  } else {
    return false;
  }
  const int frame = PanelFrame(*cutsceneEditor_);
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetVec4Key(tracks.HashOf(track), frame, colour_);
  // Comes after the key is stored and uses the same frame, so the rebuild can take in the new
  // colour.
  group_->RebuildColors(frame);
  return true;
}

}  // namespace cutscene
