#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/pet/pet.h"
#include "ui/ui_widget.h"

// The game's companion, Pella: a pet of the pet system drawn inside the HUD's hint button. It
// idles while a hint is ready, looks inactive while the hint recharges, casts when a hint is
// used and performs named actions on request. Main thread only.

// The game's pet class: the pet as it is.
class MF2Pella : public pet::Pet {
 public:
  // The pet factory's creator for the class name kClassName.
  static pet::Pet* Create(const pet::PetInfo* type);
  static constexpr const char* kClassName = "pella";

  explicit MF2Pella(const pet::PetInfo* type);
  ~MF2Pella() override;
};

// The widget that owns the one companion, stands it at its bottom centre, updates and draws it,
// drives its moods and remembers in the save store's string data (set "pellapet", key "type")
// which companion the profile has ("none" for none). The widget made last is the process-wide
// companion widget (GetCurrent) until it goes or the run resets.
class MF2PellaWidget : public ui::UIWidget {
 public:
  static constexpr const char* kName = "_PELLA_WIDGET";
  static constexpr const char* kSaveSet = "pellapet";
  static constexpr const char* kSaveKey = "type";
  static constexpr const char* kNone = "none";
  // The moods and the companion actions they start.
  enum Mode : int32_t { kIdle = 0, kInactive = 1, kCasting = 2 };
  static constexpr const char* kIdleAction = "idle";
  static constexpr const char* kInactiveAction = "inactive";
  static constexpr const char* kCastingAction = "casting";

  // Becomes the process-wide companion widget.
  explicit MF2PellaWidget(ui::UIWidget* parent = nullptr, const std::string& name = kName);
  // Stops being the companion widget; the companion goes with it.
  ~MF2PellaWidget() override;

  // The base's update, then the companion's with dt (0 while frozen); false while hidden.
  bool Update(float dt) override;
  // The base's drawing, then the companion at the widget's bottom centre at scale 1.
  bool Render(bool force) override;

  // Stores the mood and starts its action on the companion; other values only store.
  void SetMode(int mode);
  // The companion starts the action; nothing without one.
  void PerformAction(const std::string& name);
  // Replaces the companion by one of the pet type (none for "", "none" in any case, or a type the
  // pets table lacks, logged), and, unless the type is unknown, stores the name for the profile.
  void SetPet(const std::string& name);
  // The profile's stored companion ("none" without a store or an entry), its mood after each
  // action following the hint when asked.
  void Restore(bool followsHint);

  pet::Pet* GetPet() const { return pet_.get(); }
  int32_t GetMode() const { return mode_; }
  bool FollowsHint() const { return followsHint_; }
  bool IsFrozen() const { return frozen_; }
  // Frozen, the companion is drawn but does not advance (the HUD's timer stands).
  void SetFrozen(bool on) { frozen_ = on; }

  // The companion widget, or null.
  static MF2PellaWidget* GetCurrent();
  // Forgets the companion widget; the run's reset.
  static void ResetCurrent();

 private:
  // The companion's action ended: idle when following a ready hint, else inactive. Keeps the
  // pet from chaining on by itself.
  static bool OnActionEnded(const std::string& actionName, void* user);

  std::unique_ptr<pet::Pet> pet_;
  int32_t mode_ = kIdle;
  bool followsHint_ = true;
  bool frozen_ = false;
};
