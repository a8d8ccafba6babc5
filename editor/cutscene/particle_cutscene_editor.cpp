/*
 * Joins a particle cutscene, its timeline panel and the brushes, with one selected group as the
 * state they share. Keys and pointer events go to the SubEditor base first; clicks that no brush
 * holds then reach the panel, and those off the panel pick a group. Time runs from the panel: it
 * reports a frame to OnFrame, which sets the cutscene's time and then tells the brush. Panel rows
 * hold raw pointers to the groups' tracks, so a row has to go before its group does. Other code
 * gets the editor through MakeParticleCutsceneEditor, wrapped in a host that opens it at the
 * cutscene's current time.
 */
#include "editor/cutscene/particle_cutscene_editor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/screens/ui_popup.h"
#include "core/directory_list.h"
#include "core/strman.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "cutscene/vfx_entry_editor.h"
#include "editor/cutscene/entry_editor_host.h"
#include "editor/cutscene/particle_cutscene_brushes.h"
#include "editor/editor_brush.h"
#include "graphics/resman.h"

namespace cutscene {

namespace {

constexpr int kCutsceneEditorLeftButton = 0;
constexpr int kCutsceneEditorRightButton = 1;
constexpr const char* kCutsceneTexturePattern = "effects/*.png";

// The names given so far in this process; deleted groups' numbers are not given again.
int g_particleGroupCounter = 0;
// The first effects texture, looked up once while still unknown.
std::string g_particleGroupTexture;

// A scan that finds nothing leaves the name empty, so the next new group scans again; a name once
// found is kept until ResetGroupCounter clears it.
const std::string& DefaultGroupTexture() {
  if (g_particleGroupTexture.empty()) {
    util::DirectoryList list;
    list.Scan(kCutsceneTexturePattern);
    if (list.GetCount() > 0) g_particleGroupTexture = list.GetPath(0);
  }
  return g_particleGroupTexture;
}

// The cast is unchecked: a creator made below must be handed the ParticleCutsceneEditor that
// registered it, not another kind of editor.
ParticleCutsceneEditor* CutsceneEditorOfBrush(editor::EditorMain* editor) {
  return static_cast<ParticleCutsceneEditor*>(editor);
}

// Passes the editor alone, so each brush type needs a constructor callable with one argument; a
// group parameter keeps its null default and the brush falls back to the selected group.
template <typename Brush>
editor::EditorMain::BrushCreator CutsceneBrushCreator() {
  return [](editor::EditorMain* editor) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<Brush>(CutsceneEditorOfBrush(editor));
  };
}

// Converts char by char without decoding, so the text has to be plain ASCII.
std::wstring WidenAscii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The particle cutscene editor with its entry's frame: opening shows the cutscene's time, a clear
// of the entry empties the editor first.
class ParticleCutsceneEditorHost : public editor::EntryEditorHost {
 public:
  ParticleCutsceneEditorHost(ParticleCutscene& cutscene, std::unique_ptr<ParticleCutsceneEditor> editor)
      : EntryEditorHost(cutscene, std::move(editor)) {
    auto& particleEditor = static_cast<ParticleCutsceneEditor&>(GetEditor());
    const float frameTime = cutscene.GetFrameTime();
    // Rounds up to a whole frame: a time of 0.05 with a frame time of 0.04 is 1.25 frames and
    // gives frame 2. A frame time of zero gives frame 0 instead of a division by zero.
    const int frame = frameTime > 0.0f ? static_cast<int>(std::ceil(cutscene.GetTime() / frameTime)) : 0;
    // Attach has already bound the callback, so this also runs OnFrame and moves the cutscene's
    // own time onto that frame, kept within the panel's window.
    particleEditor.GetTimelinePanel().SetFrame(frame);
  }

  void OnContentCleared() override { static_cast<ParticleCutsceneEditor&>(GetEditor()).Reset(); }
};

}  // namespace

ParticleCutsceneEditor::ParticleCutsceneEditor(ParticleCutscene* cutscene) : SubEditor(nullptr, cutscene), cutscene_(nullptr) {
  help_ = kHelp;
  SetHelpText(help_);
  EndNoBrushYet();
  RegisterBrush("SourceEmitter", kKeyEmitter, CutsceneBrushCreator<SourceEmitterBrush>());
  RegisterBrush("VelocityLife", kKeyVelocity, CutsceneBrushCreator<VelocityLifeBrush>());
  RegisterBrush("ParticleGravityBrush", kKeyGravity, CutsceneBrushCreator<ParticleGravityBrush>());
  RegisterBrush("ParticleAutoBrush", kKeyAutoPosition, CutsceneBrushCreator<ParticleAutoBrush>());
  RegisterBrush("ParticleColorBrush", kKeyColor, CutsceneBrushCreator<ParticleColorBrush>());
  RegisterBrush("CutsceneSettings", kKeySettings, CutsceneBrushCreator<CutsceneSettingsBrush>());
  Attach(cutscene);
}

// Only hides the widget, which the UI manager holds and a later panel can find again by name.
ParticleCutsceneEditor::~ParticleCutsceneEditor() { panel_.SetShown(false); }

void ParticleCutsceneEditor::ResetGroupCounter() {
  g_particleGroupCounter = 0;
  g_particleGroupTexture.clear();
  CutsceneSettingsBrush::ForgetPanel();
}

void ParticleCutsceneEditor::Attach(ParticleCutscene* cutscene) {
  cutscene_ = cutscene;
  // Bound even for a null cutscene; OnFrame checks for that itself.
  panel_.SetTimeCallback([this](int frame) { OnFrame(frame); });
  if (!cutscene_) return;
  for (const auto& group : cutscene_->GetGroups()) panel_.AddRow(group->name, &group->GetTracks(), group.get());
  if (!cutscene_->GetGroups().empty()) selected_ = cutscene_->GetGroups().front().get();
}

// Needs a cutscene; OnKeyDown checks for one before calling.
ParticleGroup& ParticleCutsceneEditor::NewGroup() {
  ParticleGroup& group = cutscene_->AddGroup();
  selected_ = &group;
  group.SetPoolSize(ParticleGroup::kDefaultPoolSize);
  const std::string& texture = DefaultGroupTexture();
  if (!texture.empty()) group.SetTexture(texture);
  char name[32];
  // The counter is raised before use, so the first name is GROUP_1. The prefix and the longest int
  // fit easily in the 32 bytes.
  std::snprintf(name, sizeof(name), kGroupNameFormat, ++g_particleGroupCounter);
  group.name = name;
  panel_.AddRow(group.name, &group.GetTracks(), &group);
  panel_.SetSelectedRow(static_cast<int>(panel_.GetRows().size()) - 1);
  return group;
}

// Has to run while the groups still exist or before anything draws again, because both the rows
// and selected_ point into them.
void ParticleCutsceneEditor::Reset() {
  panel_.Clear();
  selected_ = nullptr;
  SetBrush(nullptr);
}

void ParticleCutsceneEditor::AskYesNo(const std::string& text, std::function<void()> onYes) {
  lang::StrMan& strings = lang::StrMan::Instance();
  gameflow::UIPopupManager::Instance().ShowYesNo(WidenAscii(text), strings.GetShownText("YES_TXT"),
                                                 strings.GetShownText("NO_TXT"), std::move(onYes));
}

void ParticleCutsceneEditor::OnFrame(int frame) {
  // Frame 10 with a frame time of 0.04 sets the time to 0.4. The cutscene moves first, so the
  // brush hears of the frame once the new time is in place.
  if (cutscene_) cutscene_->SetTime(static_cast<float>(frame) * cutscene_->GetFrameTime());
  if (editor::EditorBrush* brush = GetBrush()) brush->OnFrameChanged(frame);
}

// ---- frame and drawing -----------------------------------------------------------------------

void ParticleCutsceneEditor::Update(float dt) {
  SubEditor::Update(dt);
  panel_.Update(dt);
  if (selected_) {
    // The row follows the editor's selection on each update. Without a selection the row becomes
    // -1, which the panel treats as no row and no grabbed key.
    panel_.SelectRowByName(selected_->name);
  } else {
    panel_.SetSelectedRow(-1);
  }
}

void ParticleCutsceneEditor::Render(const Vec2& origin, float scale) {
  SubEditor::Render(origin, scale);
  panel_.Render();
  if (selected_) selected_->RenderDebug(origin, scale, ParticleGroup::SourceShape::kShown);
}

// ---- input -----------------------------------------------------------------------------------

void ParticleCutsceneEditor::OnKeyDown(int key) {
  SubEditor::OnKeyDown(key);
  if (!GetBrush()) {
    if (key == kKeyTextureReport) {
      WriteTextureReport();
    } else if (key == kKeyNewGroup && cutscene_) {
      NewGroup();
    }
  }
  // Read after the base has handled the key, so the lock matches the brush state this key press
  // leaves behind. The lock covers the row and window keys; the frame keys still reach the panel.
  panel_.SetKeysLocked(GetBrush() != nullptr);
  panel_.OnKeyDown(key);
}

void ParticleCutsceneEditor::WriteTextureReport() const {
  uint32_t count = 0;
  uint32_t total = 0;
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t third = 0;
  res::ResMan::Instance().GetMemoryUsage(&count, &total, &first, &second, &third, true);
}

void ParticleCutsceneEditor::OnMouseClick(int button, const Vec2& position) {
  SubEditor::OnMouseClick(button, position);
  if (GetBrush()) return;
  // The panel is asked first, so a click on it does not also pick a group lying underneath.
  if (panel_.HitTest(position)) {
    panel_.OnButtonDown(button, position);
    return;
  }
  PickGroup(button, position);
}

void ParticleCutsceneEditor::PickGroup(int button, const Vec2& position) {
  if (!cutscene_) return;
  const Vec2 point = (position + GetRenderOrigin()) * GetRenderScale();
  ParticleGroup* group = cutscene_->GroupAt(point);
  if (!group) return;
  if (button == kCutsceneEditorLeftButton) {
    selected_ = group;
  } else if (button == kCutsceneEditorRightButton) {
    selected_ = group;
    // The deletion waits for the answer, so DeleteGroup looks the group up again before using it.
    AskYesNo(kDeleteQuestion, [this, group] { DeleteGroup(group); });
  }
}

void ParticleCutsceneEditor::DeleteGroup(ParticleGroup* group) {
  // The group may have gone while the question was shown.
  if (!cutscene_) return;
  // Compares addresses only, so the pointer is not followed until the cutscene is known to own the
  // group.
  bool present = false;
  for (const auto& owned : cutscene_->GetGroups()) present = present || owned.get() == group;
  if (!present) return;
  // Needs the group alive for GetTracks, so it comes before RemoveGroup; the other way round the
  // row would keep a pointer to destroyed tracks. The remaining rows then forget their drags.
  panel_.RemoveRow(&group->GetTracks());
  panel_.ResetDrags();
  cutscene_->RemoveGroup(group);
  selected_ = nullptr;
}

void ParticleCutsceneEditor::OnMouseDown(int button, const Vec2& position) {
  SubEditor::OnMouseDown(button, position);
  if (!GetBrush()) panel_.DragKey(position);
}

void ParticleCutsceneEditor::OnMouseUp(int button, const Vec2& position) {
  SubEditor::OnMouseUp(button, position);
  if (!GetBrush()) panel_.DropKey(position);
}

void ParticleCutsceneEditor::ResetRepeatTimer() {
  SubEditor::ResetRepeatTimer();
  panel_.SetShown(true);
}

void ParticleCutsceneEditor::OnClose() { panel_.SetShown(false); }

std::unique_ptr<VFXEntryEditor> MakeParticleCutsceneEditor(VFXEntry& entry) {
  // The dynamic cast is what tells the entry kinds apart; another kind gives null here and the
  // caller gets no editor.
  auto* cutscene = dynamic_cast<ParticleCutscene*>(&entry);
  if (!cutscene) return nullptr;
  return std::make_unique<ParticleCutsceneEditorHost>(*cutscene, std::make_unique<ParticleCutsceneEditor>(cutscene));
}

}  // namespace cutscene
