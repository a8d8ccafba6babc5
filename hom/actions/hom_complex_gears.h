#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/actions/hom_action.h"
#include "hom/scene_refs.h"

namespace hom {

struct ActionInfo;
class HOMItem;
class HOMRoom;

// One gear of a gear puzzle: an item that turns, and the gears it drives.
struct ComplexGear {
  ItemRef item;
  // The gear that drives this one; null for a top-level gear.
  ComplexGear* parent = nullptr;
  std::string keywordStart;
  std::string keywordStop;
  float ratio = 1.0f;
  // The item's rotation at load, and the angles the current step turns between.
  float initial = 0.0f;
  float startAngle = 0.0f;
  float targetAngle = 0.0f;
  bool running = false;
  bool startRequested = false;
  bool stopRequested = false;
  std::vector<std::unique_ptr<ComplexGear>> driven;
};

// Whether a stopped gear's item jumps to the angle its step was heading for.
enum class GearSnap { kNo, kYes };

// COMPLEX_GEARS: turns the gear items of the table Var1 of "infos/complex_gears.lua", each gear
// driving the gears linked to it, continuously (RotateSpeed × ratio degrees per RotateTime) or
// in steps (StepC above 1: RotateSpeed × ratio degrees per step, turned in the first StepRatio of
// each RotateTime). Keywords, START_GEAR and STOP_GEAR start and stop top-level gears; the
// puzzle ends once KeywordDone holds. A dying gear item takes its gear and the gears it drives
// with it. Main thread only.
class HOMComplexGears : public HOMAction {
 public:
  HOMComplexGears(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom);
  // Leaves the live list and every event, and clears the gears as OnStop does at the end.
  ~HOMComplexGears() override;

  void Execute() override;
  // While the puzzle has not ended and its room is gone or inactive, the gears are kept.
  void OnStop() override;
  void Tick(float seconds) override;
  // Finished only by its final keyword or a failed load, never by its run time.
  bool IsDone() const override { return done; }
  bool IsPersistent() const override { return true; }

  // Asks the first top-level gear whose item has the name (case ignored) to start (when it is
  // not running) or stop (when it is). False when no such gear exists.
  bool RequestStart(const std::string& itemName);
  bool RequestStop(const std::string& itemName);

  const std::vector<std::unique_ptr<ComplexGear>>& GetGears() const { return gears_; }
  bool IsStepped() const { return stepped_; }
  bool HasEnded() const { return ended_; }

  // Every gear puzzle alive now, in the order they were made.
  static const std::vector<HOMComplexGears*>& Live();

 private:
  bool Load();
  // Hangs the gear under the gear of its link item; without a link, AutoStart asks it to start.
  // A link that cannot be followed leaves it a top-level gear.
  void LinkGear(const std::string& linkName, ComplexGear& gear, bool autoStart);
  void StartGear(ComplexGear& gear);
  void TurnGear(ComplexGear& gear, float t);
  void StopGear(ComplexGear& gear, GearSnap snap);
  void NextStep();
  // Stops and forgets every gear; unless Persistent, each item goes back to its first rotation.
  void ClearGears();
  void RemoveGearOf(const HOMItem* dying);
  ComplexGear* FindTopLevel(const std::string& itemName) const;
  void OnKeywordsChanged();
  void Unsubscribe();

  static void OnItemGone(HOMItem* sender, void* listener, void* userData);
  static void OnKeywordStoreChanged(void* listener, const char* text, void* userData);

  float rotateSpeed_ = 360.0f;
  float rotateTime_ = 1.0f;
  int stepCount_ = 0;
  float stepRatio_ = 0.25f;
  std::string stepSound_;
  std::string keywordDone_;
  bool persistent_ = false;
  math::Counter stepCounter_;
  bool ended_ = false;
  bool atStepStart_ = true;
  bool stepped_ = false;
  std::vector<std::unique_ptr<ComplexGear>> gears_;
};

// Whether START_GEAR or STOP_GEAR was asked for.
enum class GearCommand { kStart, kStop };

// START_GEAR and STOP_GEAR: ask the live gear puzzles to start or stop the top-level gears of
// the items named by Var1 to Var3. They end with their run time and never hold up their list.
class HOMActionStartGear : public HOMAction {
 public:
  HOMActionStartGear(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom,
                     GearCommand command);

  void Execute() override;
  bool BlocksPlayer() const override { return false; }

 private:
  GearCommand command_;
};

std::unique_ptr<HOMAction> CreateComplexGearsAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartGearAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStopGearAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
