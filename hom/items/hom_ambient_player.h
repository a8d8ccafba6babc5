#pragma once

#include <string>
#include <vector>

#include "core/math_counter.h"

namespace hom {

class AmbientSFXData;
struct AmbientSFXInfo;

// How the ambient player treats an ambient already playing when it is asked to play.
enum class AmbientStart { kKeepPlaying, kRestart };

// Plays a room's ambience from its record in "infos/ambientsfx.lua": the looping background
// sound (the room audio manager's ambient loop), random one-shot sounds every "IntervalMin" to
// "IntervalMax" seconds (each only while its keyword condition holds) and a limited number of
// footsteps when the room is entered. The system options' CreateAmbientPlayer makes it; the room
// owns it and starts it with its ambient name. A name without a record leaves the player silent.
// Main thread only.
class HOMAmbientPlayer {
 public:
  // Over the process's ambient table, fetched when first needed.
  HOMAmbientPlayer();
  // Over that table, which must outlive the player.
  explicit HOMAmbientPlayer(AmbientSFXData& table);
  virtual ~HOMAmbientPlayer();
  HOMAmbientPlayer(const HOMAmbientPlayer&) = delete;
  HOMAmbientPlayer& operator=(const HOMAmbientPlayer&) = delete;

  // Switches to the ambient record of that name: the one-shot pause starts again, the entry
  // footsteps start (the first at once when there is one alone and no popup shows), and with
  // kRestart the background loop changes (the old one fading out over 2 s, the new one in over
  // 5 s; the loop already playing is kept). An empty or unknown name plays nothing.
  virtual void Play(const std::string& name, AmbientStart start);
  // Stops the record's one-shots and footstep and marks the player stopped; nothing plays until
  // the next Play.
  virtual void Stop();
  // Follows a keyword change: the one-shots whose condition holds now become the active ones.
  virtual void Refresh();
  // Advances the one-shot pause and the footsteps; nothing while stopped or without a record.
  virtual void Update(float seconds);
  // Whether a room shown over its parent brings the parent's player along while both play the
  // same ambient (the ambient record's "UpdateParent").
  virtual bool UpdatesParent() const;
  // Both play the ambient of the same name (case ignored).
  bool HasSameRecord(const HOMAmbientPlayer& other) const;
  // The entry footsteps count as played: a player brought along by a close-up plays none.
  virtual void SkipFootsteps();
  // Marks the player stopped without stopping a sound (a room being loaded again).
  void MarkStopped() { stopped_ = true; }
  bool IsStopped() const { return stopped_; }
  const std::string& GetName() const { return name_; }
  const AmbientSFXInfo* GetRecord() const { return record_; }
  int GetFootstepsPlayed() const { return footstepsPlayed_; }
  // The one-shots that may play now, in list order.
  std::vector<std::string> GetActiveSounds() const;

 private:
  // One entry of the record's sound list: "name[condition]".
  struct AmbientSound {
    std::string name;
    std::string condition;
  };

  AmbientSFXData& Table();
  // Drops the parsed and active one-shots and the record; the footsteps played stay counted.
  void Clear();
  void StopSounds();
  void RebuildActive();
  void ParseSounds();
  void StartFootsteps();
  void StartLoop();
  // A new pause, uniform in the record's interval.
  void RestartInterval();
  void UpdateOneShots(float seconds);
  void UpdateFootsteps(float seconds);

  AmbientSFXData* table_ = nullptr;
  std::string name_;
  const AmbientSFXInfo* record_ = nullptr;
  bool stopped_ = true;
  int footstepsPlayed_ = 0;
  math::Counter footstepTimer_;
  std::vector<AmbientSound> sounds_;
  // Indexes into sounds_.
  std::vector<size_t> active_;
  math::Counter interval_;
};

}  // namespace hom
