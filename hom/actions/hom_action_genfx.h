#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/actions/hom_action.h"
#include "hom/scene_refs.h"

namespace hom {

class ActionEffectData;
class HOMItem;
class HOMRoom;
struct ActionEffectInfo;
struct ActionInfo;

// One item a GEN_FX action moves, with its pose as it was when the action took it.
struct GenFXItemRecord {
  ItemRef item;
  // Relative to the item's parent.
  Vec2 position;
  float rotation = 0.0f;
  float scale = 1.0f;
  float alpha = 1.0f;
  bool active = true;
};

// A kind of motion of GEN_FX: moves or turns an item away from its rest pose by a wave value.
class HOMGenFX {
 public:
  virtual ~HOMGenFX() = default;
  // Moves or turns the record's (live) item for this frame.
  virtual void Apply(GenFXItemRecord& record, float value, float dt) = 0;
  virtual bool UsesHalfWave() const { return false; }
  virtual bool UsesLinearWave() const { return false; }
  virtual bool UsesSingleCycle() const { return false; }
  // Keeps the action alive past its duration.
  virtual bool IsBusy() const { return false; }
  // True when the kind supplies the value itself instead of the wave.
  virtual bool ComputeValue(float& /*value*/, const math::Counter& /*runCounter*/) { return false; }
  // What the end of the action puts back from the rest pose.
  virtual bool RestoresPosition() const { return false; }
  virtual bool RestoresRotation() const { return false; }
  virtual bool RestoresScale() const { return false; }
  virtual bool RestoresAlpha() const { return false; }
};

// "wiggle_lr", "wiggle_ud", "wiggle_x1", "wiggle_x2", "wiggle_random": position = rest +
// (dx, dy) × value, in normalised screen units.
class HOMGenFXWiggle : public HOMGenFX {
 public:
  HOMGenFXWiggle(const ActionEffectInfo* curveRecord, int xStep, int yStep)
      : curve(curveRecord), dx(xStep), dy(yStep) {}
  void Apply(GenFXItemRecord& record, float value, float dt) override;
  bool RestoresPosition() const override { return true; }

  const ActionEffectInfo* curve;
  int dx;
  int dy;
};

// "jiggle": rotation = rest rotation + value degrees.
class HOMGenFXJiggle : public HOMGenFX {
 public:
  explicit HOMGenFXJiggle(const ActionEffectInfo* curveRecord) : curve(curveRecord) {}
  void Apply(GenFXItemRecord& record, float value, float dt) override;
  bool RestoresRotation() const override { return true; }

  const ActionEffectInfo* curve;
};

// "spinner": waits for the wave's first sign, spins that way at the peak speed the wave has
// shown, slows down once the wave falls below a tenth of its peak, and stops upright.
class HOMGenFXSpinner : public HOMGenFX {
 public:
  explicit HOMGenFXSpinner(const ActionEffectInfo* curveRecord) : curve(curveRecord) {}
  void Apply(GenFXItemRecord& record, float value, float dt) override;
  bool UsesHalfWave() const override { return true; }
  bool IsBusy() const override { return waiting || spinning; }
  bool RestoresRotation() const override { return true; }

  const ActionEffectInfo* curve;
  float peak = 0.0f;
  float speed = 0.0f;
  int direction = 1;
  float angle = 0.0f;
  bool waiting = true;
  bool spinning = false;
};

// The kinds of motion by name (case ignored), each made from the motion curve record.
class HOMGenFXFactory : public num::MetaFactory1<HOMGenFX, const ActionEffectInfo*> {
 public:
  // Built on first use with the framework's kinds; it holds nothing a run adds.
  static HOMGenFXFactory& Instance();
  HOMGenFXFactory();
  // Null for an unknown name.
  std::unique_ptr<HOMGenFX> Create(const std::string& name, const ActionEffectInfo* curve) const;
};

// The wave value of a motion at the run counter's progress: sine or triangle, full or half,
// CycleCount cycles (one for single-cycle kinds), with damping or reverse damping per cycle.
float GenFXWaveValue(const ActionEffectInfo& curve, HOMGenFX& motion, const math::Counter& runCounter);

// GEN_FX: shakes, tilts or spins the items of Var1 (or its own item) with the motion Var2 along
// the curve Var3 of "infos/action_effects.lua", then puts each back in its rest pose. While the
// action runs its items are inactive. Two actions on one item share the first one's rest pose.
// An item that dies meanwhile is skipped. Every failure is a BADDATA line beginning with the
// action's Name; the action is then done at once and its items as they were. Main thread only.
class HOMActionGenFX : public HOMAction {
 public:
  using HOMAction::HOMAction;
  // Puts back what it still holds, so that items never stay displaced or inactive (and saved
  // so) when the action goes before its end: its room unloaded, its list flushed.
  ~HOMActionGenFX() override;

  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;
  bool IsDone() const override;

  const std::vector<GenFXItemRecord>& GetRecords() const { return records_; }
  HOMGenFX* GetMotion() const { return motion_.get(); }

  // The curve table: ActionEffectData::Instance unless one is put in its place (not owned);
  // null puts it back. The system options' shutdown puts it back.
  static void UseCurveTable(const ActionEffectData* table);
  // The GEN_FX actions running now, in the order they started.
  static const std::vector<HOMActionGenFX*>& Running();

 private:
  void TakeItems();
  void TakeItem(HOMItem& target);
  // The rest pose a running action holds for the item; null when none holds it.
  static const GenFXItemRecord* FindRunningRecord(const HOMItem& target);
  void PlayStartSounds();
  // Restores what the motion asks (everything without one) and the active flags, then forgets
  // the records.
  void RestoreItems();
  void LeaveRunning();

  const ActionEffectInfo* curve_ = nullptr;
  std::unique_ptr<HOMGenFX> motion_;
  std::vector<GenFXItemRecord> records_;
};

std::unique_ptr<HOMAction> CreateGenFXAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
