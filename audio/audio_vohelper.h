#pragma once

#include <string>
#include <vector>

namespace audio {

// A speaker's handle on voice-over lines. One line sounds at a time in the whole process: the
// helper whose line it is is the current one, and starting a line on another helper stops it.
// A line is a streamed voice file when the audio manager found one of that title on disk, else
// the sound event of that name. Streamed lines can be paused and resumed where they stopped.
class AudioVOHelper {
 public:
  AudioVOHelper() = default;
  ~AudioVOHelper();
  AudioVOHelper(const AudioVOHelper&) = delete;
  AudioVOHelper& operator=(const AudioVOHelper&) = delete;

  // The helper whose line is the current voice-over, or null.
  static AudioVOHelper* GetCurrent() { return current_; }

  bool Play(const std::string& line);
  void Stop();
  bool IsPlaying(bool onlyIfCurrent);
  // Once a frame: records the position, and notices when the line has ended.
  void Update();
  void Pause(bool pause);
  // The current voice-over's level, 0..1.
  float GetLevel();

  const std::string& GetName() const { return name_; }
  float GetPosition() const { return position_; }
  bool IsStream() const { return isStream_; }
  bool IsPaused() const { return paused_; }

 private:
  void Reset();
  // Whether a current helper's line still counts as playing.
  static bool LineSounds(const AudioVOHelper& helper);

  inline static AudioVOHelper* current_ = nullptr;

  std::string name_;
  float position_ = 0.0f;
  bool isStream_ = false;
  bool paused_ = false;
};

// Turns the level of a voice into a mouth frame: the level is smoothed, mapped to a frame by
// ascending thresholds, and the mouth may close at once but does not flip direction within half
// a second of its last change.
class AudioLipSync {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr float kHoldSeconds = 0.5f;

  // count frames; thresholds holds count ascending levels, or is null for the default table.
  // False (and no table) for fewer than two frames.
  bool Setup(int count, const float* thresholds);
  // Back to before the first update; the thresholds stay.
  void Reset();
  void Release();
  // A negative level keeps the current frame. 0 without thresholds.
  int Update(float dt, float level);
  int LevelToFrame(float level) const;

  const std::vector<float>& GetThresholds() const { return thresholds_; }
  int GetFrame() const { return frame_; }

 private:
  std::vector<float> thresholds_;
  int count_ = 0;
  int frame_ = -1;
  int lastStep_ = 0;
  float smoothed_ = 0.0f;
  float lastChangeTime_ = 0.0f;
  float time_ = 0.0f;
  float accumulator_ = 0.0f;
};

}  // namespace audio
