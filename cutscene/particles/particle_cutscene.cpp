/*
 * Plays a cutscene entry as a list of particle groups that it owns, saves and loads. Tick has two
 * stages: groups first step through their keyframes, then move their particles, and pausing or
 * editing stops just the first stage. The entry's time and the groups' frame counters are separate
 * state: SetTime sets both, while Tick moves the counters alone. An open editor is handed ticks,
 * drawing and input after or instead of the entry's own handling, and must let go of groups before
 * Clear deletes them.
 */
#include "cutscene/particles/particle_cutscene.h"

#include <algorithm>

#include "cutscene/vfx_entry_editor.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/input/keyboard_manager.h"

namespace cutscene {

ParticleCutscene::ParticleCutscene() { SetFrames(kDefaultFrameCount, ParticleGroup::kFrameTime); }

// Groups hold a reference back to this entry, so they are destroyed while it is still whole.
ParticleCutscene::~ParticleCutscene() { groups_.clear(); }

bool ParticleCutscene::Clear() {
  // An open editor lets go of the groups while they still exist.
  if (VFXEntryEditor* editor = GetEditor()) editor->OnContentCleared();
  groups_.clear();
  RefreshEditorPanel();
  time_ = 0.0f;
  loop = true;
  paused = true;
  return true;
}

void ParticleCutscene::RefreshEditorPanel() {
  if (VFXEntryEditor* editor = GetEditor()) editor->RefreshPanel();
}

void ParticleCutscene::Tick(float dt, bool force) {
  if (force || (!IsEditing() && !paused)) {
    // Frames advance before any group's Update, so a particle born in this tick starts with the
    // properties of the frame just reached.
    for (const auto& group : groups_) group->AdvanceTime(dt);
  }
  // The particles live on while the entry is paused or edited.
  for (const auto& group : groups_) group->Update(dt);
  if (VFXEntryEditor* editor = GetEditor()) editor->Update(dt);
}

void ParticleCutscene::Render(const Vec2& origin, float scale) {
  for (const auto& group : groups_) group->Render(origin, scale);
  if (VFXEntryEditor* editor = GetEditor()) editor->Render();
}

void ParticleCutscene::RenderDebug(const Vec2& origin, float scale) {
  for (const auto& group : groups_) group->RenderDebug(origin, scale, ParticleGroup::SourceShape::kShown);
}

bool ParticleCutscene::WriteData(WriteLua& writer) {
  writer.BeginTable("ParticleCutscene");
  writer.BeginTable("Settings");
  writer.WriteInt("Looping", loop ? 1 : 0);
  // The screen the file is written on is the one its positions were authored for.
  writer.WriteInt("NativeWidth", static_cast<int>(g_screen.width));
  writer.WriteInt("NativeHeight", static_cast<int>(g_screen.height));
  writer.EndTable(true);
  writer.BeginTable("Particles");
  // Saving can change the groups: Write adds frame-0 keys to some tracks that are still empty.
  for (const auto& group : groups_) group->Write(writer);
  writer.EndTable(true);
  writer.EndTable(false);
  return true;
}

bool ParticleCutscene::ReadData(luaplus::LuaState* state) {
  const script::LuaObject table = script::GetGlobal(state, "ParticleCutscene");
  if (!table.IsTable()) return false;
  const script::LuaObject settings = script::GetField(table, "Settings");
  if (settings.IsTable()) {
    // loopingSetting keeps the file's choice, so that Reset can undo a later toggle of loop by
    // key.
    loop = loopingSetting = script::GetBool(settings, "Looping", false);
    nativeWidth = script::GetInt(settings, "NativeWidth", static_cast<int>(g_screen.width));
    nativeHeight = script::GetInt(settings, "NativeHeight", static_cast<int>(g_screen.height));
  }
  const script::LuaObject particles = script::GetField(table, "Particles");
  if (particles.IsTable()) {
    const int count = particles.GetCount();
    // Lua arrays count from 1. Groups are appended to those already held, so a reload that should
    // replace them needs Clear first.
    for (int i = 1; i <= count; ++i) {
      auto group = std::make_unique<ParticleGroup>(*this);
      if (group->Read(particles.RawGetAt(i))) groups_.push_back(std::move(group));
    }
  }
  RefreshEditorPanel();
  return true;
}

void ParticleCutscene::OnMouseDown(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseDown(point, value);
}

void ParticleCutscene::OnMouseClick(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseClick(point, value);
}

void ParticleCutscene::OnMouseUp(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseUp(point, value);
}

void ParticleCutscene::OnMouseMove(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseMove(point, value);
}

void ParticleCutscene::OnMouseWheel(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseWheel(point, value);
}

void ParticleCutscene::OnKeyRepeat(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnKeyRepeat(key);
}

void ParticleCutscene::OnKeyDown(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) {
    editor->OnKeyDown(key);
    return;
  }
  if (key.code == kKeySpace) {
    paused = !paused;
  } else if (key.code == kKeyLooping) {
    loop = !loop;
  } else if (key.code == kKeyRestart) {
    SetTime(0.0f);
  }
}

void ParticleCutscene::SetTime(float seconds) {
  time_ = seconds;
  // The cast drops the fraction: 1.0 s gives 29.999998 and so frame 29, and 0.5 s gives frame 14.
  // time_ keeps the exact seconds.
  const int frame = static_cast<int>(seconds * kFramesPerSecond);
  for (const auto& group : groups_) group->SetFrame(frame);
}

void ParticleCutscene::ToggleEditor() {
  // Read before the base call, since toggling changes the answer.
  const bool closing = IsEditing();
  VFXEntry::ToggleEditor();
  if (closing) time_ = 0.0f;
}

void ParticleCutscene::Reset() {
  loop = loopingSetting;
  canSkip = canSkipSetting;
  speed = 1.0f;
  skipRequested = false;
  prepared = false;
}

void ParticleCutscene::GetBounds(Vec2* min, Vec2* max) const {
  Vec2 low = anchor_;
  Vec2 high = anchor_;
  bool any = false;
  for (const auto& group : groups_) {
    if (!group->GetSource()) continue;
    // The x radius is in screen heights, as the sources place particles.
    const Vec2 radii(group->size.x * g_screen.heightOverWidth, group->size.y);
    const Vec2 groupMin = group->WorldPosition() - radii;
    const Vec2 groupMax = group->WorldPosition() + radii;
    // The first group with a source replaces the anchor instead of being merged with it. With the
    // anchor at (0.5, 0.5), heightOverWidth 0.5625 and one group of pos (0.2, 0) and size (0.1,
    // 0.1), x runs from 0.64375 to 0.75625, leaving the anchor outside.
    low = any ? Vec2(std::min(low.x, groupMin.x), std::min(low.y, groupMin.y)) : groupMin;
    high = any ? Vec2(std::max(high.x, groupMax.x), std::max(high.y, groupMax.y)) : groupMax;
    any = true;
  }
  *min = low;
  *max = high;
}

void ParticleCutscene::ApplyFrame(int frame) {
  // Each group stores this frame as its current one, so playing continues from here. Unlike
  // SetTime, this keeps the time gathered toward the next frame and leaves time_ alone.
  for (const auto& group : groups_) group->ApplyFrame(frame);
}

ParticleGroup& ParticleCutscene::AddGroup() {
  // Each group has its own allocation, so the returned reference survives growth of the list and
  // ends with RemoveGroup or Clear.
  groups_.push_back(std::make_unique<ParticleGroup>(*this));
  return *groups_.back();
}

ParticleGroup* ParticleCutscene::GroupAt(const Vec2& point) const {
  for (const auto& group : groups_) {
    if (group->HitTest(point)) return group.get();
  }
  return nullptr;
}

bool ParticleCutscene::RemoveGroup(const ParticleGroup* group) {
  // The pointer is compared but not dereferenced, so null simply finds no match. The remaining
  // groups keep their order.
  const auto found = std::find_if(groups_.begin(), groups_.end(),
                                  [group](const std::unique_ptr<ParticleGroup>& held) { return held.get() == group; });
  if (found == groups_.end()) return false;
  groups_.erase(found);
  return true;
}

}  // namespace cutscene
