/*
 * Keeps one snow effect for a cutscene and moves its settings between the live effect and a Lua
 * table. ReadData hands each layer entry to AddSnowLayer and then sets density and wind; WriteData
 * reads the same values back out of the snow. Each frame Tick and Render serve the snow first and
 * then the editor, if there is one, while mouse and key input goes to the editor alone. ReadData
 * adds to the layers already present, so Clear has to come first when the old ones should go.
 */
#include "cutscene/particles/snow_vfx.h"

#include <cmath>
#include <string>

#include "cutscene/vfx_entry_editor.h"
#include "platform/luaplus/lua_object.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/effects/vfx_snow.h"

namespace cutscene {

namespace {

constexpr const char* kSnowTable = "SnowVFX";
constexpr const char* kSnowLayersKey = "Layers";
constexpr int kSnowLayerDefaultMax = 100;
const Vec2 kSnowLayerDefaultDistance(0.5f, 1.0f);
constexpr float kSnowDefaultBaseForce = 0.1f;

// Adds the layer a "Layers" entry describes; a layer without texture, or whose picture does not
// load, is left out.
void AddSnowLayer(vfx::VFXSnow& snow, const luaplus::LuaObject& layer, const num::DataPlace& place) {
  const std::string texture = script::GetString(layer, "Texture", "");
  if (texture.empty()) return;
  const Vec2 distance = script::GetVec2(layer, "Distance", kSnowLayerDefaultDistance);
  // The layer's flakes are allocated whole.
  snow.AddLayer(texture, script::GetBoundedInt(layer, "Max", kSnowLayerDefaultMax, 0, num::kMaxParticles, place),
                distance.x, distance.y);
  // The count is taken after AddLayer, so count - 1 is the index of the last layer: with two
  // layers held and a third added, 3 gives index 2. Testing the count first keeps back() from
  // being called on an empty list.
  const int count = static_cast<int>(snow.GetLayers().size());
  if (count > 0 && !snow.GetLayers().back()->GetSprite().HasImage()) snow.RemoveLayer(count - 1);
}

}  // namespace

SnowVFX::SnowVFX() : snow_(std::make_unique<vfx::VFXSnow>()) {}

SnowVFX::~SnowVFX() {
  // The editor works on the snow: it goes first.
  if (IsEditing()) ToggleEditor();
}

bool SnowVFX::Clear() {
  if (IsEditing()) ToggleEditor();
  // The assignment destroys the old snow, so a pointer taken from GetSnow() before Clear must not
  // be used afterwards.
  snow_ = std::make_unique<vfx::VFXSnow>();
  return true;
}

void SnowVFX::Tick(float dt, bool /*force*/) {
  if (snow_) snow_->Update(dt);
  if (VFXEntryEditor* editor = GetEditor()) editor->Update(dt);
}

void SnowVFX::Render(const Vec2& renderOrigin, float renderScale) {
  // The parameters are not called origin and scale, as in the header, because those names would
  // hide the entry's own fields that are set here.
  origin = renderOrigin;
  scale = renderScale;
  if (snow_) snow_->Render(renderOrigin, renderScale);
  if (VFXEntryEditor* editor = GetEditor()) editor->Render();
}

bool SnowVFX::WriteData(WriteLua& writer) {
  if (!snow_) return false;
  vfx::VFXSnowWind& wind = snow_->GetWind();
  writer.BeginTable(kSnowTable);
  writer.WriteFloat("Speed", snow_->GetDensity());
  writer.WriteInt("PreInit", snow_->IsPrefill() ? 1 : 0);
  // Direction and strength travel as one vector: direction (1, 0) with strength 0.5 is written as
  // (0.5, 0), and ReadData passes the vector whole to SetWind.
  writer.WriteVec2("WindDir", wind.GetBaseDirection() * wind.GetBaseStrength());
  writer.WriteFloat("WindRand", wind.GetAngleSpread());
  writer.WriteFloat("WindBaseForce", wind.GetCalmStrength());
  writer.BeginTable(kSnowLayersKey);
  for (const auto& layer : snow_->GetLayers()) {
    writer.BeginTable("");
    writer.WriteInt("Max", layer->GetParticleCount());
    writer.WriteString("Texture", layer->GetImageName());
    // The smallest and largest size take the x and y of "Distance", the order in which
    // AddSnowLayer hands them back to AddLayer.
    writer.WriteVec2("Distance", Vec2(layer->GetMinSize(), layer->GetMaxSize()));
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  return true;
}

bool SnowVFX::ReadData(luaplus::LuaState* state) {
  const luaplus::LuaObject table = script::GetGlobal(state, kSnowTable);
  if (!table.IsTable() || !snow_) return true;
  const float speed = script::GetFloat(table, "Speed", 1.0f);
  const bool preInit = script::GetBool(table, "PreInit", true);
  const Vec2 windDirection = script::GetVec2(table, "WindDir", Vec2());
  const float windRandom = script::GetFloat(table, "WindRand", 0.0f);
  // Read for the file's sake: the calm force follows from the wind's strength.
  script::GetFloat(table, "WindBaseForce", kSnowDefaultBaseForce);
  const luaplus::LuaObject layers = table.RawGet(kSnowLayersKey);
  if (!layers.IsTable()) return true;
  snow_->SetPrefill(preInit);
  const int count = layers.GetCount();
  // Lua arrays count from 1, so the last index is the count itself. An entry that is no table is
  // passed over but still counted: if entry 2 is skipped, the next one is still reported as "layer
  // 3", its position in the file.
  for (int index = 1; index <= count; ++index) {
    const luaplus::LuaObject layer = layers.RawGetAt(index);
    if (layer.IsTable()) AddSnowLayer(*snow_, layer, {GetName(), "layer " + std::to_string(index)});
  }
  snow_->SetDensity(speed);
  snow_->SetWind(windDirection);
  snow_->GetWind().SetAngleSpread(windRandom);
  return true;
}

// Without an editor the event is dropped; the handlers below do the same.
void SnowVFX::OnMouseDown(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseDown(point, value);
}

void SnowVFX::OnMouseClick(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseClick(point, value);
}

void SnowVFX::OnMouseUp(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseUp(point, value);
}

void SnowVFX::OnMouseMove(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseMove(point, value);
}

void SnowVFX::OnMouseWheel(const Vec2& point, int value) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnMouseWheel(point, value);
}

void SnowVFX::OnKeyDown(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnKeyDown(key);
}

void SnowVFX::OnKeyRepeat(const input::KeyState& key) {
  if (VFXEntryEditor* editor = GetEditor()) editor->OnKeyRepeat(key);
}

// Either pointer may be null when a caller wants one corner only. The box is fixed, whatever
// layers, origin or scale are in use.
void SnowVFX::GetBounds(Vec2* min, Vec2* max) const {
  if (min) *min = Vec2(0.0f, 0.0f);
  if (max) *max = Vec2(1.0f, 1.0f);
}

}  // namespace cutscene
