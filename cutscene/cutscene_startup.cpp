/*
 * Connects the cutscene library to the libraries it serves by handing them plain function pointers
 * and the singleton video host. The small adapters hold no state: each looks up its singleton, or
 * makes a new object that the caller owns, at the moment it is called. ResetCutsceneState takes
 * the hooks back and empties the singletons behind them.
 */
#include "cutscene/cutscene_startup.h"

#include <memory>
#include <string>
#include <utility>

#include "cutscene/actors/character.h"
#include "cutscene/actors/cutscene.h"
#include "cutscene/cache_release.h"
#include "cutscene/dialog/dialog.h"
#include "cutscene/story/story_player.h"
#include "cutscene/story/storyboard_data.h"
#include "cutscene/story/stream_story.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video/video_playback.h"
#include "ui/dev/memory_profile.h"

namespace cutscene {
namespace {

void ReleaseCachedVideos(const std::string& name) { VFXEntryManager::Instance().ReleaseCachedResources(name); }

void ReloadCharacterSprites(const std::string& name) { CharacterData::Instance().ReloadSprites(name); }

// The report's "used" are the entries hosts hold, its "free" the cached ones.
std::unique_ptr<StoryPlayer> MakeVideoStory() { return std::make_unique<VideoStory>(); }

std::unique_ptr<StoryPlayer> MakeStreamStory() { return std::make_unique<StreamStory>(); }

// GetCounts gives the free count first and the used count second, the reverse of the parameters
// here. Both are ints, so a swap would compile unnoticed.
void CountCutsceneEntries(int* used, int* free) {
  const std::pair<int, int> counts = VFXEntryManager::Instance().GetCounts();
  *free = counts.first;
  *used = counts.second;
}

std::unique_ptr<DialogRunner> MakeDialogRunner() { return std::make_unique<Dialog>(); }

std::unique_ptr<SubtitlePlayer> MakeDialogSubtitles() { return std::make_unique<SubtitlePlayer>(); }

}  // namespace

void StartUp() {
  CacheRelease::Install(&ReleaseCachedVideos, &ReloadCharacterSprites);
  MemoryProfile::SetEffectCacheCounter(&CountCutsceneEntries);
  ui::VideoPlayerHost::Install(&VideoPlaybackHost::Instance());
  DialogMakers::Install(&MakeDialogRunner, &MakeDialogSubtitles);
  StoryPlayerMakers::Install(&MakeVideoStory, &MakeStreamStory);
}

void ResetCutsceneState() {
  CacheRelease::Install(nullptr, nullptr);
  // Only this library's own host is uninstalled; one that something else has installed since
  // stays. The host's own state is reset either way.
  if (ui::VideoPlayerHost::Current() == &VideoPlaybackHost::Instance()) ui::VideoPlayerHost::Install(nullptr);
  VideoPlaybackHost::Instance().Reset();
  VFXEntryManager::Instance().Reset();
  VFXEntryEditorMakers::Reset();
  MemoryProfile::SetEffectCacheCounter(nullptr);
  CharacterData::ResetInstance();
  Actor::ResetCreationCount();
  ActorCutscene::UseFrameTimer(nullptr);
  Character::SetVoiceLevelSource(nullptr);
  StoryPlayerMakers::Install(nullptr, nullptr);
  VideoStoryboardData::ResetInstance();
  StreamStoryboardData::ResetInstance();
  DialogMakers::Install(nullptr, nullptr);
  // Dialogs keep bare pointers to the scenes they found in this data, so none may be updated past
  // this point.
  DialogData::ResetInstance();
  DialogAnimData::ResetInstance();
}

}  // namespace cutscene
