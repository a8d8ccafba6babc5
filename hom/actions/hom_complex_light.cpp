/*
 * Darkens a room with a light-scene effect and puts lights over listed items. Execute loads the
 * table, starts the effect and collects the lamps; each Tick then matches the lights to the lamps'
 * conditions, until the final keyword switches it to the fade and at last to done. The room owns
 * the effect and may drop it in between, so the scene pointer is followed only after GetScene has
 * asked the room. The cursor is tracked apart from the scene, by cursorSet_.
 */
#include "hom/actions/hom_complex_light.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/action_data.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "vfx/effects/vfx_lightscene.h"

namespace hom {
namespace {

constexpr const char* kComplexLightsFile = "infos/complex_lights.lua";
constexpr const char* kComplexLightEffect = "lightscene";
constexpr uint32_t kComplexLampColour = 0xFFFFFFFFu;

bool LightKeywordHolds(const std::string& keyword, HOMRoom* room) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && !keyword.empty() && store->TestKeywords(keyword, HOMGameRMS::KeywordMatch::All, room);
}

// The scene behind a running light-scene effect of the room; null when the room runs none.
vfx::VFXLightScene* LightSceneOf(const HOMRoomFX* effect) {
  // The effect object comes as an untyped pointer, so the cast holds only for effects started as
  // "lightscene". A null effect is passed on as null, which StartLightScene reports as a failure.
  if (!effect) return nullptr;
  // The room hands effect objects out read-only for finding effects by them; the scene itself is
  // the effect's to lend.
  return static_cast<vfx::VFXLightScene*>(const_cast<void*>(effect->GetEffectObject()));
}

}  // namespace

HOMComplexLight::HOMComplexLight(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom)
    : HOMAction(target, record, actionRoom) {
  HOMItemRegistry::Instance().OnDestroyed.SetListener(this, &HOMComplexLight::OnItemGone, nullptr);
  HOMRoomManager::Instance().GetChangedEvent().SetListener(this, &HOMComplexLight::OnCurrentRoomChanged, nullptr);
}

HOMComplexLight::~HOMComplexLight() {
  Unsubscribe();
  ClearLamps();
  ResetCursor();
}

void HOMComplexLight::Unsubscribe() {
  HOMItemRegistry::Instance().OnDestroyed.RemoveListener(this);
  HOMRoomManager::Instance().GetChangedEvent().RemoveListener(this);
}

void HOMComplexLight::Execute() {
  if (!room.Get()) {
    LOG_BADDATA("Warning!!! Complex light requires a valid room!!!");
    done = true;
    return;
  }
  if (!info || info->value1.empty()) {
    LOG_BADDATA("Warning!!! Complex light needs VAR1 to be set!!!");
    done = true;
    return;
  }
  if (!Load()) done = true;
}

bool HOMComplexLight::Load() {
  HOMRoom* own = room.Get();
  if (!own) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* lua = cache.GetState(kComplexLightsFile);
  if (!lua) return false;
  {
    const luaplus::LuaObject table = script::GetGlobal(lua, info->value1.c_str());
    if (!table.IsTable()) {
      LOG_ERROR("Unable to find entry " << info->value1 << " in complex light data!!!");
    } else {
      const std::string lightImage = script::GetString(table, "LightImg", "");
      const std::string lightItem = script::GetString(table, "LightItem", "");
      lightCursor_ = script::GetString(table, "LightCursor", "");
      keywordDone_ = script::GetString(table, "KeywordDone", "");
      const float fadeTime = script::GetFloat(table, "FadeOutTime", 0.5f);
      fade_ = math::Counter(fadeTime);
      toggleLights_ = script::GetBool(table, "ToggleLights", false);
      if (!lightCursor_.empty()) {
        persistentCursor_ = script::GetBool(table, "PersistentCursor", false);
        ShowLightCursor();
      }
      // When the final keyword holds already, no effect is started: scene_ stays null, Load
      // returns false and Execute marks the action done, so the room is not darkened.
      if (LightKeywordHolds(keywordDone_, own)) {
        LOG_COMMENT("Complex light " << info->value1 << " already ended; not loading again");
      } else if (StartLightScene(lightImage + (lightItem.empty() ? "" : "[" + lightItem + "]"))) {
        const luaplus::LuaObject entries = script::GetField(table, "Lights");
        const int count = entries.IsTable() ? entries.GetCount() : 0;
        for (int index = 1; index <= count; ++index) {
          const luaplus::LuaObject entry = entries.RawGetAt(index);
          if (!entry.IsTable()) continue;
          const std::string itemName = script::GetString(entry, "Item", "");
          HOMItem* lampItem = own->FindItem(itemName, NeighbourSearch::kThisRoom);
          if (!lampItem) {
            LOG_BADDATA("Warning!!! Could not find item " << itemName << " for complex light!!!");
            continue;
          }
          auto lamp = std::make_unique<ComplexLightEntry>();
          lamp->item = lampItem;
          lamp->keyword = script::GetString(entry, "Keyword", "");
          lamp->image = script::GetString(entry, "Image", "");
          lamps_.push_back(std::move(lamp));
        }
      }
    }
  }
  cache.Release(lua);
  // The scene alone decides success; a table without usable lamps still gives a dark room.
  return scene_ != nullptr;
}

bool HOMComplexLight::StartLightScene(const std::string& spritePart) {
  // For LightImg "dark" and LightItem "lamp", Load passes "dark[lamp]" and the request becomes
  // "lightscene[dark[lamp]]"; without an item it is "lightscene[dark]".
  const std::string request = std::string(kComplexLightEffect) + "[" + spritePart + "]";
  scene_ = LightSceneOf(room.Get()->StartEffect(request));
  if (!scene_) LOG_ERROR("Failed to create lightscene lighting[" << spritePart << "] !!!");
  return scene_ != nullptr;
}

vfx::VFXLightScene* HOMComplexLight::GetScene() const {
  HOMRoom* own = room.Get();
  if (!scene_ || !own) return nullptr;
  // The stored pointer serves here only as a key to look for; it is handed out for use only while
  // the room still lists the effect.
  return own->FindEffect(kComplexLightEffect, scene_) ? scene_ : nullptr;
}

void HOMComplexLight::Tick(float seconds) {
  if (done) return;
  HOMRoom* own = room.Get();
  if (own) own->MarkChanged();
  vfx::VFXLightScene* scene = GetScene();
  // Tested first, so a fade once begun runs to its end even if the keyword is lost again or the
  // effect has gone. The lamps are no longer updated meanwhile.
  if (fading_) {
    // Checked before the update, so the last darkness value is set one tick before the action
    // ends.
    if (fade_.IsDone()) {
      done = true;
      return;
    }
    fade_.Update(seconds);
    // A progress of 0.25 leaves a darkness of 0.75.
    if (scene) scene->SetDarkness(1.0f - fade_.GetProgress());
  } else if (LightKeywordHolds(keywordDone_, own)) {
    // This tick only arms the fade with its full time; the darkness first changes in the next one.
    fade_.remaining = fade_.duration;
    fading_ = true;
  } else if (scene) {
    UpdateLamps(*scene);
  } else {
    // The room took its effect, and the lamps' lights with it.
    for (auto& lamp : lamps_) lamp->light = nullptr;
  }
  // Brings the cursor back after OnRoomChanged took it away, though not while the room has a child
  // room open.
  if (!lightCursor_.empty() && !cursorSet_ && own && !own->GetChildRoom()) ShowLightCursor();
}

bool HOMComplexLight::LampConditionHolds(const ComplexLightEntry& lamp) const {
  // A keyword takes the place of the visibility test, so such a lamp can burn over an invisible
  // item.
  if (!lamp.keyword.empty()) return LightKeywordHolds(lamp.keyword, room.Get());
  const HOMItem* lampItem = lamp.item.Get();
  return lampItem && lampItem->IsVisible();
}

void HOMComplexLight::UpdateLamps(vfx::VFXLightScene& scene) {
  for (auto& lamp : lamps_) {
    // Without ToggleLights a lit lamp is not tested again, so it stays lit when its condition
    // stops holding.
    if (lamp->light && !toggleLights_) continue;
    const bool holds = LampConditionHolds(*lamp);
    if (!lamp->light && holds) {
      // A lamp whose item is gone stays off. The centre is read when the lamp is lit; later ticks
      // do not move the light after the item.
      const HOMItem* lampItem = lamp->item.Get();
      if (lampItem) lamp->light = scene.AddLight(lamp->image, lampItem->GetCenter(Placement::kAbsolute), kComplexLampColour);
    } else if (lamp->light && !holds) {
      scene.RemoveLight(lamp->light);
      lamp->light = nullptr;
    }
  }
}

void HOMComplexLight::ShowLightCursor() {
  if (cursorSet_) return;
  HOMInteractionManager::Instance().SetDefaultCursorByName(lightCursor_);
  cursorSet_ = true;
}

void HOMComplexLight::ResetCursor() {
  if (!cursorSet_) return;
  HOMInteractionManager::Instance().SetDefaultKind(0);
  cursorSet_ = false;
}

void HOMComplexLight::OnStop() {
  vfx::VFXLightScene* scene = GetScene();
  // Has to come before the effect is stopped, as ClearLamps removes the lights only while the room
  // still lists the scene. A scene that is not null also proves that room.Get() below is not null.
  ClearLamps();
  if (scene) room.Get()->StopEffectsOfOwner(scene, EffectEnd::kFinish);
  scene_ = nullptr;
  ResetCursor();
}

void HOMComplexLight::ClearLamps() {
  if (vfx::VFXLightScene* scene = GetScene()) {
    for (auto& lamp : lamps_) {
      if (lamp->light) scene->RemoveLight(lamp->light);
    }
  }
  lamps_.clear();
}

void HOMComplexLight::RemoveLampOf(const HOMItem* dying) {
  vfx::VFXLightScene* scene = GetScene();
  // A dying item has cut its references before it says so: its lamp is the one whose item is gone.
  const auto gone = [dying](const std::unique_ptr<ComplexLightEntry>& lamp) {
    return lamp->item.IsExpired() || lamp->item.Get() == dying;
  };
  // The lights are taken out before the erase, because the lamp entry holds the pointer by which
  // its light can be removed.
  for (auto& lamp : lamps_) {
    if (gone(lamp) && lamp->light && scene) scene->RemoveLight(lamp->light);
  }
  lamps_.erase(std::remove_if(lamps_.begin(), lamps_.end(), gone), lamps_.end());
}

void HOMComplexLight::OnRoomChanged(const HOMRoom* current) {
  // With PersistentCursor the light cursor stays in other rooms too; otherwise Tick shows it again
  // later.
  if (current != room.Get() && !persistentCursor_) ResetCursor();
}

void HOMComplexLight::OnItemGone(HOMItem* sender, void* listener, void* /*userData*/) {
  static_cast<HOMComplexLight*>(listener)->RemoveLampOf(sender);
}

void HOMComplexLight::OnCurrentRoomChanged(HOMRoom* sender, void* listener, void* /*userData*/) {
  // The event passes the room that is now current as its sender; the listener is the pointer the
  // constructor registered.
  static_cast<HOMComplexLight*>(listener)->OnRoomChanged(sender);
}

std::unique_ptr<HOMAction> CreateComplexLightAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMComplexLight>(target, record, room);
}

}  // namespace hom
