// libFuzzer target: dialog data, subtitles and storyboards. The first byte picks the file and the
// rest is its text, passed over unless it runs briefly as Lua: the dialog settings or scenes
// (read into the dialog data, every scene's slots and options looked at), the dialog animation
// kinds, the subtitles (each group played on a clock against widgets-less records) or the video
// or stream storyboard.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cutscene/cutscene_startup.h"
#include "cutscene/dialog/dialog_data.h"
#include "cutscene/story/storyboard_data.h"
#include "cutscene/story/subtitle.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr const char* kDialogFiles[] = {"dialog/dialog_data.lua", "dialog/dialog_scene.lua", "dialog/dialog_anim.lua"};

void ReadDialogs() {
  cutscene::DialogData::ResetInstance();
  cutscene::DialogAnimData::ResetInstance();
  const cutscene::DialogData& data = cutscene::DialogData::Instance();
  const cutscene::DialogSettings& settings = data.GetSettings();
  for (const char* name : {"a", "intro", "scene"}) {
    const cutscene::DialogSceneInfo* scene = data.FindScene(name);
    if (!scene) continue;
    for (int slot = 0; slot < settings.slotCount; ++slot) {
      cutscene::DialogAnimData::Instance().Find(scene->slotCharacters[slot], scene->name);
    }
    if (scene->voiceOverSlot >= 0) (void)scene->slotCharacters[scene->voiceOverSlot].size();
  }
}

void PlaySubtitles() {
  cutscene::SubtitleData subtitles;
  if (!subtitles.Read()) return;
  cutscene::SubtitlePlayer player(&subtitles);
  for (int key = 0; key < 4; ++key) player.RegisterWidget(key, nullptr);
  for (const auto& entry : subtitles.Records()) {
    player.SetSubtitles(entry.second->name);
    for (float time : {0.0f, 0.5f, 1.5f, 4.0f, 30.0f}) player.Update(time);
    player.Start(entry.second->name);
    player.Update(1.0f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("dialog_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("dialog_fuzz");
  const int reader = bytes[0] % 6;
  ++bytes;
  --size;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  switch (reader) {
    case 0:
    case 1:
    case 2:
      fuzz::PutFile(kDialogFiles[reader], bytes, size);
      ReadDialogs();
      break;
    case 3:
      fuzz::PutFile(cutscene::SubtitleData::kFile, bytes, size);
      PlaySubtitles();
      break;
    case 4: {
      fuzz::PutFile(cutscene::VideoStoryboardData::kFile, bytes, size);
      cutscene::VideoStoryboardData::ResetInstance();
      cutscene::VideoStoryboardData::Instance().Read();
      break;
    }
    default: {
      fuzz::PutFile(cutscene::StreamStoryboardData::kFile, bytes, size);
      cutscene::StreamStoryboardData::ResetInstance();
      cutscene::StreamStoryboardData::Instance().Read();
      break;
    }
  }
  cutscene::ResetCutsceneState();
  return 0;
}
