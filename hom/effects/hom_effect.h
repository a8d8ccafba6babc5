#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMItem;
struct EffectInfo;

// A short-lived visual laid over the scene, built from a record of the effect table and placed on
// a rectangle of the screen (normalised units). Its timer runs from Update unless it is endless;
// when the timer runs out it stops and is finished, and its owner (usually HOMEffectManager)
// deletes it. Kinds override the virtual operations. Main thread only.
class HOMEffect {
 public:
  // The record is borrowed; AdoptRecord hands one over.
  explicit HOMEffect(const EffectInfo* record);
  virtual ~HOMEffect();
  HOMEffect(const HOMEffect&) = delete;
  HOMEffect& operator=(const HOMEffect&) = delete;

  // Plays the record's "OnActivate" sound and, with an active loop, its "ActiveLoop" sound.
  virtual void Start();
  // Plays the record's "OnDeactivate" sound, which also ends its active loop. Only the first call
  // counts: an effect that stops itself inside Update is stopped again by its owner, and the
  // sound must not start twice.
  void Stop();
  virtual void RestartTimer();
  // Runs again from the start after a soft stop (Expire) that has not finished it yet: the base
  // restarts the timer; kinds that stopped emitting emit again.
  virtual void Restart();
  // Ends the effect on its next update.
  virtual void Expire();
  // Ends the effect at once where it can; the base only expires it.
  virtual void Kill();
  // An endless effect's timer does not run.
  virtual bool IsEndless() const { return false; }
  virtual bool HasActiveLoop() const { return true; }
  // Follows the owner or the mouse, then runs the timer unless endless. An effect whose owner item
  // has died lets go of it and expires.
  virtual void Update(float deltaTime);
  // Draws relative to origin (the room's scroll position) at the scale.
  virtual void Render(Vec2 origin, float scale);
  // Two values a dragged item's state hands to its drag effect; a kind that can be steered by
  // them reads them, the others ignore them.
  virtual void ForwardToEffect(float /*first*/, float /*second*/) {}

  void AdoptRecord(std::unique_ptr<EffectInfo> record);
  const EffectInfo* GetRecord() const { return record_; }

  HOMItem* GetOwnerItem() const { return ownerItem_; }
  void SetOwnerItem(HOMItem* item) { ownerItem_ = item; }
  ui::UIWidget* GetOwnerWidget() const { return ownerWidget_.Get(); }
  void SetOwnerWidget(ui::UIWidget* widget) { ownerWidget_ = widget; }

  void Place(Vec2 position, Vec2 size) {
    position_ = position;
    size_ = size;
  }
  Vec2 GetPosition() const { return position_; }
  Vec2 GetSize() const { return size_; }
  Vec2 GetOffset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& GetParams() const { return params_; }
  void SetParams(const std::string& params) { params_ = params; }
  void SetFollowOwner(bool follow) { followOwner_ = follow; }
  void SetFollowMouse(bool follow) { followMouse_ = follow; }
  bool IsFinished() const { return finished_; }
  // Has the owner stop and delete it at its next update, whatever its timer says.
  void Finish() { finished_ = true; }
  const math::Counter& GetTimer() const { return timer_; }

 protected:
  // The sound of Stop; kinds with more to end override it and call the base.
  virtual void OnStop();
  // Duration and remaining time both become seconds.
  void SetDuration(float seconds) { timer_ = math::Counter(seconds); }
  math::Counter& Timer() { return timer_; }

 private:
  const EffectInfo* record_;
  std::unique_ptr<EffectInfo> ownedRecord_;
  ItemRef ownerItem_;
  ui::WeakRef<ui::UIWidget> ownerWidget_;
  math::Counter timer_{1.0f};
  Vec2 position_, offset_, size_;
  int layer_ = -1;
  std::string params_;
  bool followOwner_ = false;
  bool followMouse_ = false;
  bool finished_ = false;
  bool stopped_ = false;
};

}  // namespace hom
