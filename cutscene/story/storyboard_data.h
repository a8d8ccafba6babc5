#pragma once

#include <string>

#include "script/state_data_abstract.h"

namespace cutscene {

// One page of a storyboard: a media shown in a story panel with its texts, and the sounds that
// start with it. Pages chain by name through Next.
struct StoryPageInfo {
  virtual ~StoryPageInfo() = default;

  std::string name;
  // The page that follows; empty or unknown ends the chain.
  std::string next;
  // The media; empty keeps the previous page's playing.
  std::string video;
  // A subtitle group of "infos/subtitles.lua", or else the text itself.
  std::string text;
  std::string title;
  // The caption background shows only with a caption.
  std::string caption;
  std::string voiceover;
  std::string sound;
  std::string music;
  // Kept in step with the media's clock.
  std::string syncSound;
  // The panel "ui/" + uiPanel + ".ui".
  std::string uiPanel = "story";
  // Seconds before the navigation buttons show; 0 or less shows them at once.
  float navDelay = -1.0f;
  bool showUI = true;
  // Starts the sound again whenever it has stopped.
  bool loopSound = false;
};

// A page of "infos/video_storyboard.lua", whose media is a cutscene video.
struct VideoPageInfo : StoryPageInfo {
  float fadeIn = 0.5f;
  float fadeOut = 0.5f;
  // Seconds until the page is done; 0 or less: when its video reaches its last frame.
  float duration = -1.0f;
  // Moves on by itself once the page is done.
  bool autoAdvance = true;
};

// A page of "infos/stream_storyboard.lua", whose media is a video stream.
struct StreamPageInfo : StoryPageInfo {
  float fadeTime = 2.0f;
  // Stretches the stream over the whole screen.
  bool fitToScreen = false;
  bool fadeIn = false;
  bool fadeOut = false;
};

// The pages of "infos/video_storyboard.lua" (global "VideoStoryboard") by name, letter case
// ignored: a page without a Name is dropped, and of two pages of one name the first counts. Read
// once on first use; the run reset empties it. Main thread only.
class VideoStoryboardData : public script::StateDataAbstract<VideoPageInfo> {
 public:
  static constexpr const char* kFile = "infos/video_storyboard.lua";
  static constexpr const char* kTable = "VideoStoryboard";

  static VideoStoryboardData& Instance();
  static void ResetInstance();

  // Reads the file into the emptied table and lets go of the Lua state; false when the file did
  // not load (the table stays empty).
  bool Read(const std::string& file = kFile);
  void LoadData() override { Read(); }

 private:
  bool read_ = false;
};

// The pages of "infos/stream_storyboard.lua" (global "StreamStoryboard"), kept as the video
// storyboard's are. "Voice" stands in for an empty "Voiceover" and "Subtitle" for an empty
// "Text". Main thread only.
class StreamStoryboardData : public script::StateDataAbstract<StreamPageInfo> {
 public:
  static constexpr const char* kFile = "infos/stream_storyboard.lua";
  static constexpr const char* kTable = "StreamStoryboard";

  static StreamStoryboardData& Instance();
  static void ResetInstance();

  bool Read(const std::string& file = kFile);
  void LoadData() override { Read(); }

 private:
  bool read_ = false;
};

}  // namespace cutscene
