// One frame of chapter two's opening story at 1366 x 768: the application's tick while the story
// "bell_night" plays over the study (its cutscene video panned across the manor, the narration's
// subtitle in the story panel's text frame, the letterbox bars) with the frame pacing's sleep
// taken out. The chapter is started in the tower as its bell starts it; the video is held within
// its narration so that every measured frame shows the page. Run it from the game folder
// (build/game) under a display; it plays as a player named "Bench" in a user folder of its own. CPU time
// per frame is the figure to read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "cutscene/story/story_player.h"
#include "cutscene/video/video.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_story.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
// The stretch of the video that is measured: past the fade-in, before the narration ends.
constexpr float kFirstSecond = 0.6f;
constexpr float kLastSecond = 5.0f;

cutscene::Video* StoryVideo() {
  HOMStory& story = HOMStory::Instance();
  auto* player = story.IsPlaying() ? dynamic_cast<HOMCutsceneStoryPlayer*>(story.GetPlayer()) : nullptr;
  auto* video = player ? dynamic_cast<cutscene::VideoStory*>(player->GetObject()) : nullptr;
  return video ? video->GetVideo() : nullptr;
}

void BM_ChapterStoryFrame(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartInRoom("chapter_story_frame_bench", "tower", kWidth, kHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  GameScreen()->GetRoom()->RunActions("START_CHAPTER[ch2]", nullptr, hom::ActionTiming::kNow, std::string());
  if (!TickUntil(*app, [] { return StoryVideo() && StoryVideo()->GetTime() > kFirstSecond; }, PageSkip::kNo)) {
    state.SkipWithError("the chapter's story did not play");
    EndGame(*app);
    return;
  }
  for (auto _ : state) {
    cutscene::Video* video = StoryVideo();
    if (video && video->GetTime() > kLastSecond) {
      state.PauseTiming();
      video->SetTime(kFirstSecond);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(app->Tick());
  }
  if (!StoryVideo()) state.SkipWithError("the story ended while it was measured");
  EndGame(*app);
}
BENCHMARK(BM_ChapterStoryFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
