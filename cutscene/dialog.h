#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/story/subtitle.h"

namespace cutscene {

// Told of a dialog's voice-over lines, so that their subtitles can be shown.
class DialogListener {
 public:
  DialogListener() = default;
  virtual ~DialogListener() = default;
  DialogListener(const DialogListener&) = delete;
  DialogListener& operator=(const DialogListener&) = delete;

  // A voice-over of that name starts.
  virtual void StartLines(const std::string& voiceOver) = 0;
  // True when the line shown changed.
  virtual bool UpdateLines() = 0;
  virtual std::string GetText() const = 0;
};

// The dialog runner: plays a conversation scene by name, with its characters, bubbles and
// voice-over, and reports the action names the player's choices lead to. This much is what the
// hidden-object framework's dialog overlay uses; the cutscene library fills it in. Main thread
// only.
class Dialog {
 public:
  // Runs the action names a choice reports; true when taken.
  using ActionCallback = std::function<bool(const std::string& actions)>;

  Dialog() = default;
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Takes the listener of the voice-over lines.
  virtual void SetListener(std::unique_ptr<DialogListener> listener) = 0;
  virtual void StartScene(const std::string& name) = 0;
  virtual void SetActionCallback(ActionCallback callback) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void Update(float dt) = 0;
  // No current scene and no current line.
  virtual bool IsFinished() const = 0;
  virtual bool IsIdle() const = 0;
  // Cuts the dialog short; it finishes on a later update.
  virtual void FinishEarly() = 0;
  // Closes its panels at once.
  virtual void CloseUI() = 0;
  virtual void Render(const Vec2& position, float scale) = 0;
  // Seconds into the voice-over playing now.
  virtual float GetVoiceTime() const = 0;
};

// Where dialog runners and subtitle players are made. The cutscene library installs its makers
// at start-up; until then (or with none installed) nothing is made. The run-reset path
// uninstalls them. Main thread only.
class DialogMakers {
 public:
  using DialogMaker = std::unique_ptr<Dialog> (*)();
  using SubtitleMaker = std::unique_ptr<SubtitlePlayer> (*)();

  static void Install(DialogMaker dialog, SubtitleMaker subtitles) {
    dialog_ = dialog;
    subtitles_ = subtitles;
  }
  static std::unique_ptr<Dialog> MakeDialog() { return dialog_ ? dialog_() : nullptr; }
  static std::unique_ptr<SubtitlePlayer> MakeSubtitles() { return subtitles_ ? subtitles_() : nullptr; }

 private:
  inline static DialogMaker dialog_ = nullptr;
  inline static SubtitleMaker subtitles_ = nullptr;
};

}  // namespace cutscene
