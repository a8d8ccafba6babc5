#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"

class FrameTimer;

namespace hom {

class HOMItem;

// How an item glows: started and stopped as the item is hovered, listed or told to, drawn
// before, instead of or after the item. This base only keeps its running flag and draws
// nothing; the glow kinds (hom_item_glow) derive from it. The owner item (not owned) outlives
// its glows. Main thread only.
class HOMGlowBehavior {
 public:
  explicit HOMGlowBehavior(const std::string& name, HOMItem* owner = nullptr);
  virtual ~HOMGlowBehavior();
  HOMGlowBehavior(const HOMGlowBehavior&) = delete;
  HOMGlowBehavior& operator=(const HOMGlowBehavior&) = delete;

  // Called once by the factory after it gave the glow its name and params.
  virtual void Setup() {}
  // Called before the item deletes the glow.
  virtual void Release() {}
  virtual void Start() { running_ = true; }
  // May fade out in kinds that do.
  virtual void Stop() { running_ = false; }
  // Stops at once, without a fade, because another glow takes over.
  virtual void HandOver() { running_ = false; }
  virtual void OnUse() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnHoverDraw() {}
  virtual void PreDraw(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) {}
  // True when the item's own drawing is to be skipped.
  virtual bool DrawInstead(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) { return false; }
  // True when the item's overlay is to be skipped.
  virtual bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) { return false; }
  // Colours the kinds draw with; -1 for none.
  virtual int GetColor() const { return -1; }
  virtual int GetTint() const { return -1; }
  virtual bool DrawsItemNormally() const { return true; }
  // Whether the item's glow pass adds its light to what lies below.
  virtual bool IsAdditive() const { return true; }
  virtual bool IsRunning() const { return running_; }
  virtual bool UpdatesWhenStopped() const { return false; }
  virtual bool CanHandOverTo(const HOMGlowBehavior* /*other*/) const { return true; }
  virtual bool CanTakeOverFrom(const HOMGlowBehavior* /*other*/) const { return true; }
  // The extent a kind that enlarges its item adds to it (mini-games widen their hit areas by
  // it); false for none.
  virtual bool GetExtent(Vec2* /*extent*/) const { return false; }

  const std::string& GetName() const { return name_; }
  // The text between the brackets of the glow's description; empty for none.
  const std::string& GetParams() const { return params_; }
  HOMItem* GetOwner() const { return owner_; }
  // The factory's naming, before Setup.
  void SetSpec(const std::string& name, const std::string& params) {
    name_ = name;
    params_ = params;
  }

  // The frame timer the glows pulse and animate by: FrameTimer::Instance unless one is put in its
  // place (tests; not owned); null puts it back. The system options' shutdown puts it back.
  static void UseFrameTimer(const FrameTimer* timer);
  static const FrameTimer& GetFrameTimer();

 protected:
  void SetRunning(bool on) { running_ = on; }

 private:
  std::string name_;
  std::string params_;
  HOMItem* owner_;
  bool running_ = false;
};

// Builds an item's glows from their description, "keyword" or "keyword[params]", keywords
// compared without case: the glow kinds of hom_item_glow. A factory put in its place (tests)
// answers its own. Main thread only.
class HOMGlowFactory {
 public:
  using Creator = HOMGlowBehavior* (*)(HOMItem* owner);

  // Knows the glow kinds.
  HOMGlowFactory();
  virtual ~HOMGlowFactory();
  HOMGlowFactory(const HOMGlowFactory&) = delete;
  HOMGlowFactory& operator=(const HOMGlowFactory&) = delete;

  // The factory put in place, else the framework's.
  static HOMGlowFactory& Instance();
  // Puts a factory (not owned, outliving its use) in place of the framework's; null puts the
  // framework's back. The system options' shutdown puts it back.
  static void Install(HOMGlowFactory* factory);

  // A glow for the item (not owned by the glow), named by its keyword and holding the bracket
  // text as params, set up. An empty or unknown keyword gives the "default" glow named "default"
  // with empty params. Never null.
  virtual std::unique_ptr<HOMGlowBehavior> Create(const std::string& name, HOMItem* item);

  // Adds a keyword; the first registration of a keyword stays.
  void Register(const char* keyword, Creator creator);
  // The keywords in the order they were registered.
  const std::vector<std::string>& GetKeywords() const { return keywords_; }

 private:
  num::MetaFactory1<HOMGlowBehavior, HOMItem*> kinds_;
  std::vector<std::string> keywords_;
};

}  // namespace hom
