#pragma once

#include <memory>
#include <string>

#include "core/named_set.h"

namespace background {

class BGScene;

// The process-wide pool of background scenes by file name (without regard to case): a scene
// given back is reset and handed out again for its file, and a file that failed to load is not
// tried again. The game state clears it. Main thread only.
class BGSceneCache {
 public:
  // Made on first use, destroyed at exit.
  static BGSceneCache& Instance();
  ~BGSceneCache();
  BGSceneCache(const BGSceneCache&) = delete;
  BGSceneCache& operator=(const BGSceneCache&) = delete;

  // A scene of the file, the caller's until it goes back through Release: a pooled one, else a
  // newly loaded one. Null for an empty name and for a file that does not load.
  std::unique_ptr<BGScene> Acquire(const std::string& fileName);
  // A scene of a loadable file is reset and pooled; any other is deleted. Null is ignored.
  void Release(std::unique_ptr<BGScene> scene);
  // Deletes the pooled scenes of the file and forgets it, so that its next use loads it again;
  // scenes of it handed out now are deleted when they come back.
  void ReleaseScene(const std::string& fileName);
  // Deletes every pooled scene and forgets every file.
  void Clear();
  // The pooled scenes of the file (of every file for an empty name) take their textures again.
  void ReloadResources(const std::string& fileName);
  // Scenes of the file ready in its pool; 0 for a file never asked for.
  int GetFreeCount(const std::string& fileName) const;

 private:
  struct SCENE_CACHE;

  BGSceneCache();

  num::NamedSet<SCENE_CACHE> records_;
};

}  // namespace background
