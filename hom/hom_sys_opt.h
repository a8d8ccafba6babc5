#pragma once

#include <memory>
#include <string>

namespace hom {

class HOMAudioData;

// The hook object through which a game customises the hidden-object framework: it creates the
// framework's replaceable objects, answers its switches and drives its start-up and shutdown
// phases. The game derives its own class, makes one object before the application and deletes
// it after the application; meanwhile Instance answers it. Main thread only.
class HOMSysOpt {
 public:
  static constexpr const char* kSoundMapFile = "infos/soundmap.lua";

  // Becomes the instance.
  HOMSysOpt();
  // Clears the instance.
  virtual ~HOMSysOpt();
  HOMSysOpt(const HOMSysOpt&) = delete;
  HOMSysOpt& operator=(const HOMSysOpt&) = delete;

  // The living system options, or null.
  static HOMSysOpt* Instance() { return instance_; }

  // The first start-up phase, right after the options are made and before the application.
  virtual void OnStartUp1() {}
  // The second start-up phase, when the application starts its audio: the room audio starts
  // with the sound map and the generic sounds.
  virtual void OnStartUp2();
  // The last phase, when the entry point deletes the system options: the room audio stops and
  // the framework's slots filled at start-up are emptied.
  virtual void OnShutdown();

  // The audio data built from the sound map; null when it cannot be made.
  virtual std::unique_ptr<HOMAudioData> CreateAudioData(const std::string& mapFile);
  // Handed to the audio manager's start: the loading theme starts at once and the music goes on
  // by itself.
  virtual bool StartsMusicAtStartUp() { return true; }

 private:
  inline static HOMSysOpt* instance_ = nullptr;
};

}  // namespace hom
