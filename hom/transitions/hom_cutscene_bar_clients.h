#pragma once

namespace hom {

// Whether the cutscene bars hold a non-interactive scene (one client or more): the item
// transitions then draw only those that keep running. The cutscene bars install their answer
// at start-up (not owned); with none installed there are no clients. Main thread only.
class HOMCutsceneBarClients {
 public:
  HOMCutsceneBarClients() = default;
  virtual ~HOMCutsceneBarClients() = default;
  HOMCutsceneBarClients(const HOMCutsceneBarClients&) = delete;
  HOMCutsceneBarClients& operator=(const HOMCutsceneBarClients&) = delete;

  virtual bool HasClients() const = 0;

  // The installed answer, or null.
  static HOMCutsceneBarClients* Installed() { return installed_; }
  // Null uninstalls; the system options' shutdown does.
  static void Install(HOMCutsceneBarClients* clients) { installed_ = clients; }
  // False with none installed.
  static bool AnyClients() { return installed_ && installed_->HasClients(); }

 private:
  inline static HOMCutsceneBarClients* installed_ = nullptr;
};

}  // namespace hom
