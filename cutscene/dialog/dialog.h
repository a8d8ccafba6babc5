#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_vohelper.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "cutscene/dialog/dialog_data.h"
#include "cutscene/story/subtitle.h"
#include "ui/widget_ref.h"

namespace cutscene {

class Actor;
class DialogPanelMotion;

// Receives the bubble text of each scene a dialog starts and tells the dialog what to show in
// its place. A listener that reports finished is deleted by its dialog (after OnRemoved), which
// then shows the bubble texts unchanged. Main thread only.
class DialogListener {
 public:
  DialogListener() = default;
  virtual ~DialogListener() = default;
  DialogListener(const DialogListener&) = delete;
  DialogListener& operator=(const DialogListener&) = delete;

  // The bubble text of the scene that starts.
  virtual void OnText(const std::string& text) = 0;
  // True when the text to show changed.
  virtual bool Update(float dt) = 0;
  virtual std::string GetText() const = 0;
  // Just before the dialog deletes the finished listener.
  virtual void OnRemoved() {}

  bool IsFinished() const { return finished_; }

 protected:
  void SetFinished() { finished_ = true; }

 private:
  bool finished_ = false;
};

// What the hidden-object framework's dialog overlay uses of a dialog: it starts the first scene
// by name, pauses, updates and draws it each frame, takes it as finished once it is idle and has
// no actors, ends it early and stops it when the overlay closes. Main thread only.
class DialogRunner {
 public:
  // Runs an action name a chosen option names; true when taken.
  using ActionCallback = std::function<bool(const std::string& action)>;
  enum class StartMode { kQueued, kNow };

  DialogRunner() = default;
  virtual ~DialogRunner() = default;
  DialogRunner(const DialogRunner&) = delete;
  DialogRunner& operator=(const DialogRunner&) = delete;

  // Owned from now on.
  virtual void SetListener(std::unique_ptr<DialogListener> listener) = 0;
  virtual void SetActionCallback(ActionCallback callback) = 0;
  // Queued: while a scene runs, the scene starts once every actor has left.
  virtual void Start(const std::string& name, StartMode mode) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void Update(float dt) = 0;
  // The actors stand at their slots in screen units; position and scale are not applied.
  virtual void Render(const Vec2& position, float scale) = 0;
  // No current and no queued scene.
  virtual bool IsIdle() const = 0;
  virtual bool HasNoActors() const = 0;
  // Every actor leaves and the voice-over stops; idle once they have gone.
  virtual void End() = 0;
  // Unbinds and hides the panel and deletes every actor at once.
  virtual void Stop() = 0;
  // Seconds into the voice-over.
  virtual float GetVoicePosition() const = 0;
};

// Where dialog runners and subtitle players are made. The cutscene library installs its makers
// at start-up; until then (or with none installed) nothing is made. The run-reset path
// uninstalls them. Main thread only.
class DialogMakers {
 public:
  using DialogMaker = std::unique_ptr<DialogRunner> (*)();
  using SubtitleMaker = std::unique_ptr<SubtitlePlayer> (*)();

  static void Install(DialogMaker dialog, SubtitleMaker subtitles) {
    dialog_ = dialog;
    subtitles_ = subtitles;
  }
  static std::unique_ptr<DialogRunner> MakeDialog() { return dialog_ ? dialog_() : nullptr; }
  static std::unique_ptr<SubtitlePlayer> MakeSubtitles() { return subtitles_ ? subtitles_() : nullptr; }

 private:
  inline static DialogMaker dialog_ = nullptr;
  inline static SubtitleMaker subtitles_ = nullptr;
};

// A widget's place and size relative to its parent when the dialog first saw it.
struct DialogWidgetLayout {
  ui::WidgetRef widget;
  Vec2 position;
  Vec2 size;
};

class Dialog;

// One character standing at a slot of a dialog scene: its visual, the animation moving it in,
// out or between slots, and its talking. Main thread only.
class DialogActor {
 public:
  // The dialog is not owned.
  explicit DialogActor(Dialog* dialog);
  ~DialogActor();
  DialogActor(const DialogActor&) = delete;
  DialogActor& operator=(const DialogActor&) = delete;

  // Takes the scene's slot: its character, priority and animation, with a new visual when the
  // slot's type differs from the one it has.
  void Setup(const DialogSceneInfo* scene, int slot);
  // Replaces the running animation by a started one of the kind; none for an unknown kind.
  void Animate(const std::string& kind);
  // Steps the animation; ends and deletes it once done. True while one remains.
  bool UpdateAnimation(float dt);
  // Plays the slot animation + suffix while talking, unless the visual talks by itself.
  void SetTalking(bool talking, const std::string& suffix);
  void UpdateVisual(float dt);
  // The visual at its position, alpha and flip, at origin (0, 0) and scale 1.
  void Render();

  Actor* GetVisual() const { return visual_.get(); }
  // The visual's size in screen units; (0, 0) without one.
  Vec2 GetVisualSize() const;
  const DialogSceneInfo* GetScene() const { return scene_; }
  Vec2 GetSlotPoint() const;
  const DialogAnim* GetAnimation() const { return animation_.get(); }
  const std::string& GetName() const { return name_; }
  int GetSlot() const { return slot_; }
  int GetPriority() const { return priority_; }
  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  float GetAlpha() const { return colour_.w; }
  void SetAlpha(float alpha) { colour_.w = alpha; }
  bool IsFlipped() const { return flip_; }
  void SetFlip(bool flip) { flip_ = flip; }
  bool IsLeaving() const { return leaving_; }
  void SetLeaving() { leaving_ = true; }
  bool IsTalking() const { return talking_; }

 private:
  Dialog* dialog_;
  std::unique_ptr<Actor> visual_;
  std::unique_ptr<DialogAnim> animation_;
  const DialogSceneInfo* scene_ = nullptr;
  std::string name_;
  std::string type_;
  int slot_ = -1;
  int priority_ = 0;
  Vec2 position_;
  Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
  bool flip_ = false;
  bool leaving_ = false;
  bool talking_ = false;
};

// Plays the scenes of the dialog data: the panel with its text bubble and option buttons, one
// actor per occupied slot moving in, out and between slots, the scene's voice-over with its
// speaker talking, and the player's choice turned into the next scene, actions or the end.
// The panel and its widgets belong to the UI manager; the dialog restores their recorded
// layouts when it goes. Main thread only.
class Dialog : public DialogRunner {
 public:
  static constexpr const char* kTalkSuffix = "_talk";

  Dialog();
  ~Dialog() override;

  void SetListener(std::unique_ptr<DialogListener> listener) override;
  void SetActionCallback(ActionCallback callback) override { callback_ = std::move(callback); }
  // An unknown scene logs a BADDATA line and ends the dialog.
  void Start(const std::string& name, StartMode mode) override;
  void SetPaused(bool paused) override;
  void Update(float dt) override;
  void Render(const Vec2& position, float scale) override;
  bool IsIdle() const override { return !current_ && !queued_; }
  bool HasNoActors() const override { return actors_.empty(); }
  void End() override;
  void Stop() override;
  float GetVoicePosition() const override { return voHelper_.GetPosition(); }

  // Finds the panel and its widgets, records their layouts and makes the panel motion.
  void Init();
  // Makes the scene current: actors kept, slid, sent off or brought in; texts, options and
  // voice-over set.
  void StartScene(const DialogSceneInfo* scene);
  // Runs option index's action: "_end" or nothing ends the dialog, else its actions run and its
  // first scene starts.
  void ChooseOption(int index);
  void OnOptionReleased(ui::UIWidget* widget);
  void OnPanelReleased();
  // The speaking slot's actor talks or stops.
  void SetTalking(bool talking);
  // Grows the text bubble to its text and moves the options down by as much.
  void ResizeBubble();
  // The screen point of a slot through the window's visible area; (0, 0) outside the slots.
  static Vec2 GetSlotPoint(int slot);

  const DialogSceneInfo* GetCurrentScene() const { return current_; }
  const DialogSceneInfo* GetQueuedScene() const { return queued_; }
  const std::vector<std::unique_ptr<DialogActor>>& GetActors() const { return actors_; }
  DialogPanelMotion* GetPanelMotion() const { return motion_.get(); }
  const DialogListener* GetListener() const { return listener_.get(); }
  ui::UIWidget* GetPanel() const { return panel_.Get(); }
  bool IsPaused() const { return paused_; }

 private:
  // The widget's layout is recorded once, under its name.
  void RecordLayout(ui::UIWidget* widget);
  void RecordLayouts();
  void RestoreLayouts();
  const DialogWidgetLayout* FindLayout(ui::UIWidget* widget) const;
  void BindRelease(ui::UIWidget* widget, bool bound);
  void ShowOptions(const DialogSceneInfo& scene);
  void RemoveFinishedListener();
  // The actors leave, talking stops and visuals advance once no animation runs; true when the
  // frame ends with the queued scene started.
  bool SettleActors(float dt, bool blocked, bool* advance);
  // Sends the actor off with the kind; one the factory does not know makes it leave at once.
  static void SendOff(DialogActor& actor, const std::string& kind);

  const DialogSceneInfo* current_ = nullptr;
  const DialogSceneInfo* queued_ = nullptr;
  bool waitingVO_ = false;
  bool autoAdvance_ = false;
  std::vector<std::unique_ptr<DialogActor>> actors_;
  std::unique_ptr<DialogPanelMotion> motion_;
  std::unique_ptr<DialogListener> listener_;
  ui::WidgetRef panel_;
  ui::WidgetRef textBubble_;
  ui::WidgetRef textWidget_;
  ui::WidgetRef optionBubble_;
  ui::WidgetRef optionWidgets_[DialogSettings::kMaxOptions];
  ui::WidgetRef optionTexts_[DialogSettings::kMaxOptions];
  ui::WidgetRef optionList_;
  audio::AudioVOHelper voHelper_;
  bool paused_ = false;
  ActionCallback callback_;
  num::NamedSet<DialogWidgetLayout> layouts_;
};

}  // namespace cutscene
