#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/named_set.h"

namespace vfx {

class VFXEyes;

// Decides what a pair of eyes looks at. Created unattached by the factory (with the text between
// the brackets of its name as parameters), attached by Init, updated by its eyes every frame,
// told by BeforeDelete when it is replaced or its eyes go, then deleted. Main thread only.
class VFXEyeBehavior {
 public:
  VFXEyeBehavior() = default;
  virtual ~VFXEyeBehavior() = default;
  VFXEyeBehavior(const VFXEyeBehavior&) = delete;
  VFXEyeBehavior& operator=(const VFXEyeBehavior&) = delete;

  // Attaches to the eyes (not owned) and answers them; subclasses read their parameters here.
  virtual VFXEyes* Init(VFXEyes* eyes);
  // Called by the eyes just before they delete the behaviour.
  virtual void BeforeDelete() {}
  virtual void Update(float dt) = 0;

  VFXEyes* GetEyes() const { return eyes_; }
  const std::string& GetParams() const { return params_; }
  void SetParams(const std::string& params) { params_ = params; }
  math::Counter& GetCounter() { return counter_; }

 protected:
  explicit VFXEyeBehavior(const math::Counter& counter) : counter_(counter) {}

 private:
  VFXEyes* eyes_ = nullptr;
  std::string params_;
  math::Counter counter_;
};

// "follow_cursor": looks at the mouse pointer at most every half second, and never while a look
// is still running.
class VFXEyeFollowCursor : public VFXEyeBehavior {
 public:
  static constexpr float kInterval = 0.5f;

  VFXEyeFollowCursor() : VFXEyeBehavior(math::Counter(kInterval)) {}
  void Update(float dt) override;
};

// The process's eye behaviours by name (letter case ignored). Built on first use with
// "follow_cursor"; other subsystems add theirs at start-up, and the run reset takes the set back
// to "follow_cursor" alone. Main thread only.
class VFXEyeBehaviorFactory {
 public:
  using Creator = std::function<std::unique_ptr<VFXEyeBehavior>()>;
  struct EyeCreatorInfo {
    Creator creator;
  };

  static VFXEyeBehaviorFactory& Instance();

  // Nothing for an empty name. A creator replaces the name's creator or adds the name; an empty
  // creator removes the name.
  void Register(const std::string& name, Creator creator);
  // "name[params]": the named behaviour with the params handed over; null for an empty text, an
  // unknown name or a creator that makes nothing.
  std::unique_ptr<VFXEyeBehavior> Create(const std::string& text) const;
  bool Has(const std::string& name) const { return creators_.HasEntry(name); }
  size_t Count() const { return creators_.Count(); }
  // Back to the engine's own "follow_cursor" alone.
  void Reset();

 private:
  VFXEyeBehaviorFactory();

  num::NamedSet<EyeCreatorInfo> creators_;
};

}  // namespace vfx
