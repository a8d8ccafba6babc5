#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "script/state_data_abstract.h"

namespace cutscene {

class DialogActor;

// The folder of the three dialog files.
constexpr const char* kDialogFolder = "dialog/";

// Every dialog's shared look and behaviour, from the table "DialogData" of "dialog_data.lua".
struct DialogSettings {
  static constexpr int kMaxSlots = 3;
  static constexpr int kMaxOptions = 3;

  // A loaded panel of this name, else the panel file "ui/" + panel + ".ui".
  std::string panel;
  // Its child named textBubble + "_text", when present, takes the text.
  std::string textBubble;
  // Empty: the text bubble holds the options.
  std::string optionBubble;
  // The panel motion's kind.
  std::string uiAnimation;
  // "list" (any letter case) takes the options from a list widget.
  std::string optionType = "widget";
  // Option widget i is named optionWidget + i (1..3); the list widget's name with "list".
  std::string optionWidget;
  // 0..3.
  int optionCount = 1;
  // 0..3.
  int slotCount = 1;
  // The feet of a slot's character, fractions of the visible screen area.
  Vec2 slots[kMaxSlots];
  bool hideOptions = false;
  bool disableUIHide = false;
  bool clickAnywhere = false;
  bool resizeBubble = false;
  bool delayedVO = false;
  bool autoAdvance = false;
};

// One scene of "dialog_scene.lua": up to three characters, the bubble text, the voice-over and
// up to three options.
struct DialogSceneInfo {
  std::string name;
  std::string slotCharacters[DialogSettings::kMaxSlots];
  std::string slotAnimations[DialogSettings::kMaxSlots];
  std::string slotTypes[DialogSettings::kMaxSlots];
  int slotPriorities[DialogSettings::kMaxSlots] = {0, 0, 0};
  std::string bubbleText;
  std::string voiceOver;
  // The talking slot, -1..2; -1: nobody talks.
  int voiceOverSlot = -1;
  std::string optionTexts[DialogSettings::kMaxOptions];
  std::string optionActions[DialogSettings::kMaxOptions];
  int optionCount = 0;
  // The text bubble's shift, screen units.
  Vec2 offset;
};

// The dialog settings and scenes, read from "dialog/dialog_data.lua" and
// "dialog/dialog_scene.lua" when first asked for; the run reset drops them. Main thread only.
class DialogData : public script::StateDataBase {
 public:
  static constexpr const char* kSettingsFile = "dialog_data.lua";
  static constexpr const char* kScenesFile = "dialog_scene.lua";

  static DialogData& Instance();
  static void ResetInstance();

  // Reads the two files of the dialog folder.
  void Load();
  // A file that does not run logs an ERROR line and leaves the defaults.
  void LoadSettings(const std::string& file);
  // Drops every scene, then reads the file's; a scene of a name already read is dropped.
  void LoadScenes(const std::string& file);
  // Null for a name without a scene.
  const DialogSceneInfo* FindScene(const std::string& name) const;

  const DialogSettings& GetSettings() const { return settings_; }

 private:
  DialogData();
  std::unique_ptr<DialogSceneInfo> ReadScene(const script::LuaObject& entry) const;

  DialogSettings settings_;
  num::NamedSet<DialogSceneInfo> scenes_;
};

// How a character enters, leaves and moves between slots.
struct DialogAnimInfo {
  std::string enter;
  std::string leave;
  std::string slide;
};

// A character's animation kinds by scene name, with the default for every other scene.
struct DialogAnimSet {
  num::NamedSet<DialogAnimInfo> scenes;
  // The first scene-less entry, also kept under "default"; null until one was read.
  const DialogAnimInfo* defaults = nullptr;
};

// The animation kinds of "dialog/dialog_anim.lua" by character, read when first asked for; the
// run reset drops them. The kinds used where the file names none are process-wide, "enter" and
// "exit" until the game's options change them. Main thread only.
class DialogAnimData : public script::StateDataBase {
 public:
  static constexpr const char* kFile = "dialog_anim.lua";
  static constexpr const char* kTable = "DialogAnim";

  static DialogAnimData& Instance();
  static void ResetInstance();

  // Reads the file into the emptied table.
  void Read(const std::string& file);

  // The kind to use; never empty.
  std::string GetEnter(const std::string& character, const std::string& scene) const;
  std::string GetLeave(const std::string& character, const std::string& scene) const;
  std::string GetSlide(const std::string& character, const std::string& scene) const;
  // The scene's kinds, else the character's default; null without either.
  const DialogAnimInfo* Find(const std::string& character, const std::string& scene) const;

  static void SetDefaultEnter(const std::string& kind) { defaultEnter_ = kind; }
  static void SetDefaultLeave(const std::string& kind) { defaultLeave_ = kind; }
  static const std::string& GetDefaultEnter() { return defaultEnter_; }
  static const std::string& GetDefaultLeave() { return defaultLeave_; }

 private:
  DialogAnimData();
  void ReadEntry(const script::LuaObject& entry);

  inline static std::string defaultEnter_ = "enter";
  inline static std::string defaultLeave_ = "exit";
  num::NamedSet<DialogAnimSet> characters_;
};

// A timed move or fade of one dialog actor over 0.5 s. Its user calls Start at once, Update each
// frame until it is done, then End, then deletes it.
class DialogAnim {
 public:
  static constexpr float kDuration = 0.5f;

  explicit DialogAnim(DialogActor* owner) : owner_(owner), counter_(kDuration) {}
  virtual ~DialogAnim() = default;
  DialogAnim(const DialogAnim&) = delete;
  DialogAnim& operator=(const DialogAnim&) = delete;

  virtual void Start() {}
  virtual void End() {}
  // Counts down; done once the time has run out.
  virtual void Update(float dt);

  bool IsDone() const { return done_; }

 protected:
  // The top-left point that stands the owner's visual with its feet on its slot point.
  Vec2 GetTarget() const;
  // The owner has something to show for a scene.
  bool CanRun() const;
  // Counts down and moves the owner from the start to the end point.
  void Move(float dt);
  // Counts down; false (and done) once the time has run out.
  bool CountDown(float dt);

  DialogActor* owner_;
  math::Counter counter_;
  bool done_ = false;
  Vec2 start_;
  Vec2 end_;
};

// Slides in from the nearer screen edge to the slot.
class DialogAnimEnter : public DialogAnim {
 public:
  using DialogAnim::DialogAnim;
  void Start() override;
  void End() override;
  void Update(float dt) override { Move(dt); }
};

// Slides out to the nearer screen edge; the owner is leaving at its end.
class DialogAnimExit : public DialogAnim {
 public:
  using DialogAnim::DialogAnim;
  void Start() override;
  void End() override;
  void Update(float dt) override { Move(dt); }
};

// Moves from where the owner stands to its (new) slot.
class DialogAnimSlide : public DialogAnim {
 public:
  using DialogAnim::DialogAnim;
  void Start() override;
  void Update(float dt) override { Move(dt); }
};

// Fades in or out at the slot; the owner is leaving at the end of a fade-out.
class DialogAnimFade : public DialogAnim {
 public:
  enum class Direction { kIn, kOut };
  DialogAnimFade(DialogActor* owner, Direction direction) : DialogAnim(owner), direction_(direction) {}
  void Start() override;
  void End() override;
  void Update(float dt) override;

 private:
  Direction direction_;
};

// The dialog animations by kind name (any letter case): "enter", "exit", "slide", "fadein" and
// "fadeout". Unknown kinds give null. Main thread only.
class DialogAnimFactory : public num::MetaFactory1<DialogAnim, DialogActor*> {
 public:
  static DialogAnimFactory& Instance();
  // A new animation of the kind, not started; null for an unknown kind.
  std::unique_ptr<DialogAnim> Create(const std::string& kind, DialogActor* owner) const {
    return std::unique_ptr<DialogAnim>(MetaFactory1::Create(kind, owner));
  }

 private:
  DialogAnimFactory();
};

}  // namespace cutscene
