#pragma once

#include <string>

namespace hom {

// How the ambient player treats an ambient already playing when it is asked to play.
enum class AmbientStart { kKeepPlaying, kRestart };

// Plays a room's ambient effects. The system options' CreateAmbientPlayer makes it; the room owns
// it. This base keeps the name and the stopped flag; the ambient kind plays the sounds. Main
// thread only.
class HOMAmbientPlayer {
 public:
  HOMAmbientPlayer() = default;
  virtual ~HOMAmbientPlayer() = default;
  HOMAmbientPlayer(const HOMAmbientPlayer&) = delete;
  HOMAmbientPlayer& operator=(const HOMAmbientPlayer&) = delete;

  // Plays the ambient record of that name; an empty name plays nothing.
  virtual void Play(const std::string& name, AmbientStart /*start*/) {
    name_ = name;
    stopped_ = false;
  }
  virtual void Stop() { stopped_ = true; }
  // Follows a keyword change (the record's sounds guarded by keywords).
  virtual void Refresh() {}
  // Advances the ambience by the frame's time (its random sounds and footsteps); the base plays
  // none.
  virtual void Update(float /*seconds*/) {}
  // Whether a room shown over its parent brings the parent's player along while both play the
  // same ambient (the ambient record's "UpdateParent").
  virtual bool UpdatesParent() const;
  // Both play the ambient of the same name (case ignored).
  bool HasSameRecord(const HOMAmbientPlayer& other) const;
  // The entry footsteps count as played: a player brought along by a close-up plays none.
  virtual void SkipFootsteps() {}
  // Marks the player stopped without stopping a sound (a room being loaded again).
  void MarkStopped() { stopped_ = true; }
  bool IsStopped() const { return stopped_; }
  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
  bool stopped_ = true;
};

}  // namespace hom
