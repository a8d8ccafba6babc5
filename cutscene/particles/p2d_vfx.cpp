#include "cutscene/particles/p2d_vfx.h"

#include <strings.h>

#include "cutscene/vfx_entry_editor.h"
#include "platform/luaplus/lua_object.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "vfx/particles/particle_system.h"

namespace cutscene {

namespace {

using EmitterKind = part2d::Part2DEmitter::Kind;

constexpr const char* kEmitterTable = "VFXP2DEmitter";
constexpr const char* kEmitterKindNames[] = {"follow", "burst", "continuous"};
constexpr float kEmitterDefaultInterval = 2.0f;
const Vec2 kEmitterKindTextPosition(0.7f, 0.05f);

}  // namespace

P2DVFX::P2DVFX()
    : system_(std::make_unique<part2d::Part2DSystem>()),
      emitter_(std::make_unique<part2d::Part2DEmitter>(system_.get())) {}

P2DVFX::~P2DVFX() {
  // The editor works on the system: it goes first. The emitter points at the system.
  if (IsEditing()) ToggleEditor();
  emitter_.reset();
}

EmitterKind P2DVFX::KindByName(const std::string& name) {
  for (int kind = part2d::Part2DEmitter::kFollow; kind <= part2d::Part2DEmitter::kContinuous; ++kind) {
    if (strcasecmp(name.c_str(), kEmitterKindNames[kind]) == 0) return static_cast<EmitterKind>(kind);
  }
  return part2d::Part2DEmitter::kUnknown;
}

const char* P2DVFX::KindName(EmitterKind kind) {
  if (kind < part2d::Part2DEmitter::kFollow || kind > part2d::Part2DEmitter::kContinuous) return "unknown";
  return kEmitterKindNames[kind];
}

bool P2DVFX::Clear() {
  if (IsEditing()) ToggleEditor();
  emitter_.reset();
  system_ = std::make_unique<part2d::Part2DSystem>();
  emitter_ = std::make_unique<part2d::Part2DEmitter>(system_.get());
  return true;
}

void P2DVFX::Tick(float dt, bool /*force*/) {
  if (VFXEntryEditor* editor = GetEditor()) {
    editor->Update(dt);
    return;
  }
  if (system_) system_->Update(dt);
  if (!emitter_) return;
  emitter_->Update(dt);
  FontManager::Instance().Print(kEmitterKindTextPosition, "E: Emitter type %s", KindName(emitter_->GetKind()));
}

void P2DVFX::Render(const Vec2& renderOrigin, float renderScale) {
  origin = renderOrigin;
  scale = renderScale;
  if (VFXEntryEditor* editor = GetEditor()) {
    editor->Render();
  } else if (system_) {
    system_->Render(renderOrigin, renderScale);
  }
}

bool P2DVFX::WriteData(WriteLua& writer) {
  if (!system_) return false;
  system_->WriteTable(writer);
  if (!emitter_) return true;
  writer.BeginTable(kEmitterTable);
  writer.WriteString("Type", KindName(emitter_->GetKind()));
  writer.WriteFloat("GenTimeLim", emitter_->GetGenTimeLim());
  writer.WriteVec2("GenMin", emitter_->GetGenMin());
  writer.WriteVec2("GenMax", emitter_->GetGenMax());
  writer.EndTable(false);
  return true;
}

bool P2DVFX::ReadData(luaplus::LuaState* state) {
  if (!system_ || !emitter_) return false;
  system_->ReadTable(state);
  const luaplus::LuaObject table = script::GetGlobal(state, kEmitterTable);
  if (!table.IsTable()) return true;
  emitter_->SetKind(KindByName(script::GetString(table, "Type", KindName(part2d::Part2DEmitter::kContinuous))));
  emitter_->SetGenTimeLim(script::GetFloat(table, "GenTimeLim", kEmitterDefaultInterval));
  emitter_->SetGenRange(script::GetVec2(table, "GenMin", Vec2()), script::GetVec2(table, "GenMax", Vec2()));
  return true;
}

void P2DVFX::OnMouseDown(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseDown(point, value);
}

void P2DVFX::OnMouseClick(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseClick(point, value);
}

void P2DVFX::OnMouseUp(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseUp(point, value);
}

void P2DVFX::OnMouseMove(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseMove(point, value);
}

void P2DVFX::OnMouseWheel(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseWheel(point, value);
}

void P2DVFX::OnKeyDown(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) {
    editor->OnKeyDown(key);
  } else if (key.code == kKindSwitchKey) {
    SwitchEmitterKind();
  }
}

void P2DVFX::OnKeyRepeat(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnKeyRepeat(key);
}

void P2DVFX::SwitchEmitterKind() {
  if (!emitter_) return;
  switch (emitter_->GetKind()) {
    case part2d::Part2DEmitter::kFollow:
      emitter_->SetKind(part2d::Part2DEmitter::kBurst);
      emitter_->SetGenTimeLim(kBurstInterval);
      break;
    case part2d::Part2DEmitter::kBurst:
      emitter_->SetKind(part2d::Part2DEmitter::kContinuous);
      emitter_->SetGenTimeLim(kContinuousInterval);
      break;
    case part2d::Part2DEmitter::kContinuous:
      emitter_->SetKind(part2d::Part2DEmitter::kFollow);
      break;
    default:
      break;
  }
}

void P2DVFX::GetBounds(Vec2* min, Vec2* max) const {
  if (min) *min = Vec2(0.0f, 0.0f);
  if (max) *max = Vec2(1.0f, 1.0f);
}

}  // namespace cutscene
