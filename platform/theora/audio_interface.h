#pragma once

namespace theora {

class VideoClip;

// Receives the decoded sound of one clip. The player calls it on the main thread only, from
// VideoManager::Update, and never after Destroy.
class AudioInterface {
 public:
  virtual ~AudioInterface() = default;

  // One array of `samples` floats (-1..1) per channel, in the clip's channel order.
  virtual void InsertData(const float* const* channels, int samples) = 0;

  // The clip is being destroyed: the last call the player makes on this sink. The player never
  // deletes a sink; the sink may free itself here.
  virtual void Destroy() = 0;
};

// Makes the sink of each clip that has sound, once, when the clip is created (main thread).
class AudioInterfaceFactory {
 public:
  virtual ~AudioInterfaceFactory() = default;
  // May return null: the clip's sound is then dropped.
  virtual AudioInterface* CreateInstance(VideoClip* clip, int channels, int sampleRate) = 0;
};

}  // namespace theora
