#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/actions/hom_action.h"
#include "hom/scene_refs.h"

namespace vfx {
class VFXLightObj;
class VFXLightScene;
}  // namespace vfx

namespace hom {

struct ActionInfo;
class HOMItem;
class HOMRoom;

// One lamp of a light puzzle: a light of the room's light scene over an item, on while its
// keyword holds (or, without a keyword, while its item is visible).
struct ComplexLightEntry {
  // The light scene's light; null while the lamp is off.
  vfx::VFXLightObj* light = nullptr;
  ItemRef item;
  std::string keyword;
  std::string image;
};

// COMPLEX_LIGHT: darkens the room with the room effect "lightscene" as the table Var1 of
// "infos/complex_lights.lua" asks, lights a lamp over each listed item once its condition holds
// (and, with ToggleLights, puts it out again when the condition stops holding), shows LightCursor
// while the player is in the room, and once KeywordDone holds fades the darkness away over
// FadeOutTime and ends. A dying lamp item takes its lamp with it. Main thread only.
class HOMComplexLight : public HOMAction {
 public:
  HOMComplexLight(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom);
  // Leaves every event, forgets the lamps and gives the default cursor back.
  ~HOMComplexLight() override;

  void Execute() override;
  // Ends the room effect, forgets the lamps and gives the default cursor back.
  void OnStop() override;
  void Tick(float seconds) override;
  // Finished only by its final keyword (after the fade) or a failed load, never by its run time.
  bool IsDone() const override { return done; }
  bool IsPersistent() const override { return true; }

  const std::vector<std::unique_ptr<ComplexLightEntry>>& GetLamps() const { return lamps_; }
  // The room's light scene while its effect runs; null before the load and once it has gone.
  vfx::VFXLightScene* GetScene() const;
  bool IsFading() const { return fading_; }
  bool IsCursorSet() const { return cursorSet_; }

 private:
  bool Load();
  // Starts the room effect for the sprite part "image[item]"; false (logged) when it fails.
  bool StartLightScene(const std::string& spritePart);
  void UpdateLamps(vfx::VFXLightScene& scene);
  bool LampConditionHolds(const ComplexLightEntry& lamp) const;
  void ShowLightCursor();
  void ResetCursor();
  // Takes the lamps' lights out of the scene when it still runs, then forgets the lamps.
  void ClearLamps();
  void RemoveLampOf(const HOMItem* dying);
  void OnRoomChanged(const HOMRoom* current);
  void Unsubscribe();

  static void OnItemGone(HOMItem* sender, void* listener, void* userData);
  static void OnCurrentRoomChanged(HOMRoom* sender, void* listener, void* userData);

  std::vector<std::unique_ptr<ComplexLightEntry>> lamps_;
  // The room effect's scene (the room owns it); checked against the room's effects before use,
  // as the room deletes its effects when it unloads.
  vfx::VFXLightScene* scene_ = nullptr;
  std::string lightCursor_;
  std::string keywordDone_;
  math::Counter fade_{0.0f, -1.0f};
  bool fading_ = false;
  bool cursorSet_ = false;
  bool persistentCursor_ = false;
  bool toggleLights_ = false;
};

std::unique_ptr<HOMAction> CreateComplexLightAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
