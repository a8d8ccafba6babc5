#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "hom/scene_refs.h"
#include "vfx/effects/lightning.h"

namespace luaplus {
class LuaObject;
}

namespace hom {

class HOMItemFactory;

// The lightning of one item, from its file "effects/<name>.lua" (global table "Lightning"): after
// a random pause it strikes along one of the file's bolts, in bursts of a random number of
// strikes, running the room's "TriggerEvent" actions and playing "TriggerSound" at each. A room
// item named "FlashLayer" lights while bolts are on screen and goes dark for a frame at each
// re-strike; the profile never records its flashing. Without a file, its table or its "Bolts" it
// never strikes. Main thread only.
class HOMLightningController {
 public:
  struct BOLT_INFO {
    Vec2 from;
    Vec2 to;
  };

  // The room runs the strikes' actions and holds the flash item; it owns the controller's item.
  explicit HOMLightningController(HOMRoom* room);
  ~HOMLightningController();
  HOMLightningController(const HOMLightningController&) = delete;
  HOMLightningController& operator=(const HOMLightningController&) = delete;

  // Reads the lightning file, puts the bounds right and draws the first pause; nothing without
  // the file.
  void Load(const std::string& file);
  // The flash made ready once, the flash shown while bolts are on screen, else the pause or the
  // burst runs (striking when due), then the bolts run.
  void Update(float dt);
  // The bolts at (point − origin) × scale.
  void Render(const Vec2& origin, float scale);
  // The flash item goes dark (hidden, its visibility recomputed without telling anyone).
  void HideFlash();
  // The flash item is no longer this controller's.
  void ForgetFlash() { flash_.Reset(); }

  vfx::Lightning* GetLightning() const { return lightning_.get(); }
  HOMItem* GetFlashItem() const { return flash_.Get(); }
  const math::Counter& GetIntervalTimer() const { return interval_; }
  float GetMinInterval() const { return minInterval_; }
  float GetMaxInterval() const { return maxInterval_; }
  int GetMinStrikes() const { return minStrikes_; }
  int GetMaxStrikes() const { return maxStrikes_; }
  int GetStrikesLeft() const { return strikesLeft_; }
  const std::vector<BOLT_INFO>& GetBolts() const { return bolts_; }

 private:
  static void OnStrike(const Vec2& from, const Vec2& to, int strikesDone, void* self);
  // Reads the table's keys into a new lightning and the bolt records.
  void ReadTable(const luaplus::LuaObject& table);
  void CorrectBounds();
  void NewPause();
  // The flash item named by the file, made ready to flash.
  void FindFlash();
  void ShowFlash();
  void StrikeNow();

  std::unique_ptr<vfx::Lightning> lightning_;
  HOMRoom* room_;
  ItemRef flash_;
  std::string flashName_;
  std::string triggerActions_;
  std::string triggerSound_;
  math::Counter interval_{10.0f};
  float minInterval_ = 5.0f;
  float maxInterval_ = 10.0f;
  int minStrikes_ = 1;
  int maxStrikes_ = 1;
  int strikesLeft_ = 0;
  bool flashLookupPending_ = false;
  std::vector<BOLT_INFO> bolts_;
};

// Item kind "lightning": a lightning controller whose bolts are room points drawn with the item's
// drawing displacement. Each new image names a new lightning file and replaces the controller.
// Hiding the item darkens its flash at once; an item invisible from the start keeps striking.
// Main thread only.
class HOMItemLightning : public HOMItem {
 public:
  static constexpr const char* kKind = "lightning";

  explicit HOMItemLightning(HOMRoom* room);
  // The flash item is left as it is.
  ~HOMItemLightning() override;

  // The base Init, then (unless the room is loaded for preview) the lightning file.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Darkens and forgets the old flash, then a new controller reads "effects/<name>.lua".
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return kKind; }
  // The controller.
  void* GetEffectObject() override { return controller_.get(); }

  HOMLightningController* GetController() const { return controller_.get(); }

 private:
  std::unique_ptr<HOMLightningController> controller_;
  bool wasVisible_ = false;
};

// Registers the "lightning" kind with the factory.
void RegisterLightningItemKind(HOMItemFactory& factory);

}  // namespace hom
