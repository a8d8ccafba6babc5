// The tower's bell scene in the running game. Ringing the bell shows the scene's four items over
// the tower: the video of the bell swinging in its belfry plays on, the embers and the snow have
// live particles, the two bats leave one after the other; the bell swings between two frames and
// the glow shows through the belfry's arch alone; a click skips the rest without its tolls and
// its last keyframe hides the items and begins chapter two once. Quitting during the scene and
// starting again resumes it at the frame it was saved at, and its end begins chapter two; the
// bell then starts no scene any more. Without the embers' file the scene plays without them.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_set.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/vec.h"
#include "cutscene/actors/cutscene.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "cutscene/particles/snow_vfx.h"
#include "cutscene/video/video.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/data/hint_data.h"
#include "hom/items/kinds/hom_item_cutscene.h"
#include "hom/items/kinds/hom_item_softbody.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/story/hom_chapter.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/effect_watch.h"
#include "tests/game/repacked_game.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/bell_scene_artwork.h"
#include "tools/sample_content/chapter_artwork.h"
#include "ui/ui_widget.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/effects/vfx_snow.h"

namespace {

constexpr const char* kBellSceneItems[] = {"bell_scene", "bell_embers", "belfry_snow", "tower_bats"};
constexpr const char* kBellToll = "bell_toll";
constexpr const char* kEmbersFile = "cutscenes/bell_embers.lua";
// The scene's length: its last keyframe at frame 180 of 30 a second.
constexpr float kBellSceneSeconds = 6.0f;
// The third stroke tolls at frame 128 (4.27 s of the video); the skip comes over a second before
// it, once both bats have gone (a click takes some frames).
constexpr float kBeforeTheThirdStroke = 3.0f;
// A skipped scene reaches its end within this many seconds of frames; played, the rest of it
// would take nearly three.
constexpr float kSkipSeconds = 1.5f;
// How far two frames' pixels must differ where the bell swings.
constexpr int kSwingChange = 40;

// A sound bank that notes every name played and plays it as the game's own bank does.
class NotingSoundBank : public audio::AudioSet {
 public:
  using AudioSet::AudioSet;
  int64_t Play(const std::string& name) override {
    played_.push_back(name);
    return AudioSet::Play(name);
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(played_.begin(), played_.end(), name)); }

 private:
  std::vector<std::string> played_;
};

// The game's sound bank swapped for a noting one read from the same file while it lives.
class SoundsHeard {
 public:
  SoundsHeard() {
    auto noting = std::make_unique<NotingSoundBank>(audio::BassAudio::Instance());
    noting->Load("sounds/soundbank.lua", false);
    noting_ = noting.get();
    original_ = std::exchange(audio::BassAudio::Instance().soundBank, std::move(noting));
  }
  ~SoundsHeard() { audio::BassAudio::Instance().soundBank = std::move(original_); }
  SoundsHeard(const SoundsHeard&) = delete;
  SoundsHeard& operator=(const SoundsHeard&) = delete;

  int Count(const char* name) const { return noting_->Count(name); }

 private:
  std::unique_ptr<audio::AudioSet> original_;
  NotingSoundBank* noting_;
};

std::string SceneChapter() {
  const hom::ChapterInfo* chapter = hom::ChapterData::Instance().GetCurrentChapter();
  return chapter ? chapter->name : std::string();
}

std::string SceneSavedChapter(const char* key) {
  std::string value;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (store) store->GetStringData().GetString("chapter_info", key, value, nullptr, nullptr, 2);
  return value;
}

hom::HOMItemVideo* SceneVideoItem() { return dynamic_cast<hom::HOMItemVideo*>(RoomItem("bell_scene")); }

cutscene::Video* SceneVideo() {
  hom::HOMItemVideo* item = SceneVideoItem();
  return item ? dynamic_cast<cutscene::Video*>(item->GetEntry()) : nullptr;
}

template <typename Entry>
Entry* SceneEntry(const char* item) {
  auto* container = dynamic_cast<hom::HOMItemVFXEntry*>(RoomItem(item));
  return container ? dynamic_cast<Entry*>(container->GetEntry()) : nullptr;
}

int LiveEmbers() {
  const auto* embers = SceneEntry<cutscene::ParticleCutscene>("bell_embers");
  int live = 0;
  if (embers) {
    for (const auto& group : embers->GetGroups()) live += group->GetLiveCount();
  }
  return live;
}

// Where the first ember group's keyed "Pos" track has put it.
Vec2 FirstEmberGroupPosition() {
  const auto* embers = SceneEntry<cutscene::ParticleCutscene>("bell_embers");
  return embers && !embers->GetGroups().empty() ? embers->GetGroups().front()->pos : Vec2();
}

const vfx::VFXSnow* Snow() {
  const auto* snow = SceneEntry<cutscene::SnowVFX>("belfry_snow");
  return snow ? snow->GetSnow() : nullptr;
}

// Where the flakes of every layer are.
std::vector<Vec2> FlakePositions() {
  std::vector<Vec2> positions;
  if (const vfx::VFXSnow* snow = Snow()) {
    for (const auto& layer : snow->GetLayers()) {
      for (int i = 0; i < layer->GetParticleCount(); ++i) positions.push_back(layer->GetParticle(i).position);
    }
  }
  return positions;
}

const cutscene::CutsceneActor* Bat(const char* name) {
  auto* item = dynamic_cast<hom::HOMItemCutscene*>(RoomItem("tower_bats"));
  if (!item) return nullptr;
  for (const auto& actor : item->GetCutscene().GetActors()) {
    if (actor->name == name) return actor.get();
  }
  return nullptr;
}

bool SceneShown() {
  return std::all_of(std::begin(kBellSceneItems), std::end(kBellSceneItems), [](const char* name) {
    const hom::HOMItem* item = RoomItem(name);
    return item && item->IsVisible();
  });
}

bool SceneHidden() {
  return std::none_of(std::begin(kBellSceneItems), std::end(kBellSceneItems), [](const char* name) {
    const hom::HOMItem* item = RoomItem(name);
    return item && item->IsVisible();
  });
}

// The new player in the tower, its scene not shown.
std::unique_ptr<MF2App> EnterTheTower() {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  if (!app) return nullptr;
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  if (!WaitForRoom(*app, "tower")) return nullptr;
  EXPECT_TRUE(SceneHidden()) << "the scene waits for the bell";
  return app;
}

// The player clicks the bell and its scene shows.
void RingTheBell(GameApp& app) {
  const Vec2 bell = PlaceCentre(sample::kBellPlace);
  ASSERT_TRUE(HoverOver(app, "tower_bell", bell));
  ClickAt(app, bell);
  ASSERT_TRUE(SceneShown()) << "the bell shows the four items of its scene";
  ASSERT_NE(SceneVideo(), nullptr);
  auto* rope = dynamic_cast<hom::HOMItemRope*>(RoomItem("tower_rope"));
  ASSERT_NE(rope, nullptr);
  EXPECT_TRUE(TickUntilWithin(app, 1.0f, [rope] { return rope->GetSoftbody().GetClickCounter().remaining >= 0.0f; }))
      << "the rung bell swings its rope";
}

// A click anywhere on the scene, above the in-game bar.
void ClickTheScene(GameApp& app) { ClickAt(app, Vec2(0.3f, 0.5f)); }

// Frames until chapter two is current; false when it is not within the bound (seconds of frames).
bool WaitForChapterTwo(GameApp& app, float bound) {
  const float until = FrameTimer::Instance().GetTotalTime() + bound;
  while (SceneChapter() != "ch2" && FrameTimer::Instance().GetTotalTime() < until) {
    if (!app.Tick()) return false;
  }
  return SceneChapter() == "ch2";
}

// Whatever the chapter's start presents plays to its end, and the player is in the study.
void SettleInTheStudy(GameApp& app) {
  for (int frame = 0; frame < kChapterWaitFrames && hom::HOMChapter::Instance().GetCurrent(); ++frame) {
    ASSERT_TRUE(app.Tick());
  }
  ASSERT_TRUE(WaitForRoom(app, "study"));
}

// Chapter two began once: its record keeps the first chapter as the one before it.
void ExpectChapterTwoBegunOnce() {
  EXPECT_EQ(SceneChapter(), "ch2");
  EXPECT_EQ(SceneSavedChapter("current"), "ch2");
  EXPECT_EQ(SceneSavedChapter("prev"), "ch1") << "the chapter began once";
  EXPECT_EQ(HOMGameRMS::Instance()->GetKeywordLevel("bell_rung"), 1);
}

const sample::Canvas& ScenePicture(const std::vector<sample::Picture>& pictures, const char* path) {
  const auto found = std::find_if(pictures.begin(), pictures.end(), [path](const sample::Picture& p) { return p.path == path; });
  EXPECT_NE(found, pictures.end()) << path;
  return found->canvas;
}

Vec2 ScreenPoint(float x, float y) { return Vec2((x + 0.5f) / sample::kScreenWidth, (y + 0.5f) / sample::kScreenHeight); }

int Largest(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
  }
  return largest;
}

// The glow shows through the arch, at its picture's colours, and the tower's stone around it
// where the glow's picture reaches too. Flakes and embers may cross a point: most must agree.
void ExpectTheGlowCutToTheArch(const ScreenshotRequest& shot) {
  const std::vector<sample::Picture> pictures = sample::DrawBellScenePictures();
  const sample::Canvas& glow = ScenePicture(pictures, "effects/bell_glow.png");
  const sample::Canvas& tower = ScenePicture(pictures, "effects/bell_tower.png");
  // Below the swinging bell's reach, near the arch's sides; and beside them on the stone.
  const std::pair<int, int> inside[] = {{575, 300}, {600, 325}, {770, 325}, {795, 300}};
  const std::pair<int, int> outside[] = {{535, 300}, {530, 200}, {835, 300}, {840, 200}};
  int glowing = 0, stone = 0;
  for (const auto& [x, y] : inside) {
    ASSERT_TRUE(sample::InsideBelfryArch(x + 0.5f, y + 0.5f));
    const sample::Colour& expected = glow.At(x - sample::kBellGlowPlace.x, y - sample::kBellGlowPlace.y);
    if (CloseTo(PixelAt(shot, ScreenPoint(x, y)), expected)) ++glowing;
  }
  for (const auto& [x, y] : outside) {
    ASSERT_FALSE(sample::InsideBelfryArch(x + 0.5f, y + 0.5f));
    const uint32_t rgb = PixelAt(shot, ScreenPoint(x, y));
    const sample::Colour& glowThere = glow.At(x - sample::kBellGlowPlace.x, y - sample::kBellGlowPlace.y);
    if (CloseTo(rgb, tower.At(x, y)) && !CloseTo(rgb, glowThere)) ++stone;
  }
  EXPECT_GE(glowing, 3) << "the glow shows inside the arch";
  EXPECT_GE(stone, 3) << "and the tower's stone outside it";
}

// Between two frames half a second apart the bell has swung: pixels across its lip differ.
void ExpectTheBellSwung(const ScreenshotRequest& before, const ScreenshotRequest& after) {
  int changed = 0;
  for (float x = sample::kBellPivotX - 90.0f; x <= sample::kBellPivotX + 90.0f; x += 10.0f) {
    if (Largest(PixelAt(before, ScreenPoint(x, 250.0f)), PixelAt(after, ScreenPoint(x, 250.0f))) > kSwingChange) {
      ++changed;
    }
  }
  EXPECT_GE(changed, 3) << "the bell swings";
}

class MF2BellSceneTest : public SampleGameFixture {};

TEST_F(MF2BellSceneTest, TheBellPlaysItsLayeredSceneAndAClickSkipsItIntoChapterTwo) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = EnterTheTower();
    ASSERT_NE(app, nullptr);
    SoundsHeard sounds;
    ASSERT_NO_FATAL_FAILURE(RingTheBell(*app));
    const cutscene::Video* video = SceneVideo();
    const float start = FrameTimer::Instance().GetTotalTime();
    const auto elapsed = [start] { return FrameTimer::Instance().GetTotalTime() - start; };

    // Over the following frames: the video's clock runs, embers and flakes live and the flakes
    // move, the bats start one after the other and are gone after their flights.
    float lastTime = video->GetTime();
    const Vec2 emberStart = FirstEmberGroupPosition();
    bool advanced = true, embers = false, flakesMove = false;
    float firstBatStart = -1.0f, secondBatStart = -1.0f, firstBatGone = -1.0f, secondBatGone = -1.0f;
    std::unique_ptr<ScreenshotRequest> swingFrom, swingTo;
    while (video->GetTime() < kBeforeTheThirdStroke) {
      const std::vector<Vec2> flakes = FlakePositions();
      ASSERT_TRUE(app->Tick());
      advanced = advanced && video->GetTime() > lastTime;
      lastTime = video->GetTime();
      embers = embers || LiveEmbers() > 0;
      flakesMove = flakesMove || (!flakes.empty() && flakes != FlakePositions());
      const cutscene::CutsceneActor* first = Bat("first_bat");
      const cutscene::CutsceneActor* second = Bat("second_bat");
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      if (first->started && firstBatStart < 0.0f) firstBatStart = elapsed();
      if (second->started && secondBatStart < 0.0f) secondBatStart = elapsed();
      if (first->deleted && firstBatGone < 0.0f) firstBatGone = elapsed();
      if (second->deleted && secondBatGone < 0.0f) secondBatGone = elapsed();
      // Frames 60 and 75: the bell between strokes, no sparks shown.
      if (!swingFrom && video->GetTime() >= 2.0f) swingFrom = TakeScreenshot(*app);
      if (!swingTo && video->GetTime() >= 2.5f) swingTo = TakeScreenshot(*app);
    }
    EXPECT_TRUE(advanced) << "the video's clock runs every frame";
    EXPECT_TRUE(embers) << "the embers rise";
    EXPECT_NE(FirstEmberGroupPosition(), emberStart) << "the embers' source follows its keyed track";
    ASSERT_NE(Snow(), nullptr);
    ASSERT_EQ(Snow()->GetLayers().size(), 3u);
    for (const auto& layer : Snow()->GetLayers()) EXPECT_GT(layer->GetLiveCount(), 0);
    EXPECT_TRUE(flakesMove) << "the flakes fall";
    EXPECT_GT(firstBatStart, 0.2f) << "the first bat waits";
    EXPECT_GT(secondBatStart, firstBatStart + 0.4f) << "the second bat follows later";
    EXPECT_GT(firstBatGone, firstBatStart + 1.0f) << "after its flight the first bat is gone";
    EXPECT_GT(secondBatGone, secondBatStart + 1.0f);
    ASSERT_NE(swingFrom, nullptr);
    ASSERT_NE(swingTo, nullptr);
    ExpectTheBellSwung(*swingFrom, *swingTo);
    ExpectTheGlowCutToTheArch(*swingFrom);
    EXPECT_EQ(sounds.Count(kBellToll), 2) << "two strokes have tolled";
    EXPECT_EQ(SceneChapter(), "ch1");

    // The click skips the rest: the end comes within a few frames, without the third toll.
    ClickTheScene(*app);
    ASSERT_TRUE(WaitForChapterTwo(*app, kSkipSeconds)) << "the skipped scene's end begins chapter two";
    EXPECT_EQ(sounds.Count(kBellToll), 2) << "the skipped stroke did not toll";
    ExpectChapterTwoBegunOnce();
    // The chapter begins once the items have faded out, while the tower still shows.
    EXPECT_EQ(GameScreen()->GetRoom()->GetName(), "tower");
    EXPECT_TRUE(SceneHidden()) << "the scene's end hides its items";
    ASSERT_NO_FATAL_FAILURE(SettleInTheStudy(*app));
    ExpectChapterTwoBegunOnce();
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

TEST_F(MF2BellSceneTest, QuittingDuringTheSceneResumesItAtItsSavedFrameAndItsEndBeginsChapterTwo) {
  int leftAt = -1;
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = EnterTheTower();
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(RingTheBell(*app));
    ASSERT_TRUE(TickFor(*app, 1.5f));
    leftAt = SceneVideo()->GetCurrentFrame();
    EXPECT_GT(leftAt, 30);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
    ExpectNoErrors(log);
  }
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    // Pressed with the pointer: the menu's own click runs a second of frames after the press, and
    // the scene plays on as soon as the tower shows.
    const ui::UIWidget* play = MainMenu()->FindWidget("PLAY_GAME");
    ASSERT_NE(play, nullptr);
    ClickAt(*app, play->GetAbsolutePos() + play->GetSize() * 0.5f);
    // Frame by frame until the tower's scene has its video again: made in that frame's update,
    // moved to the saved frame and played on by that one frame's time.
    for (int frame = 0; frame < kChapterWaitFrames && !SceneVideo(); ++frame) ASSERT_TRUE(app->Tick());
    ASSERT_NE(SceneVideo(), nullptr) << "the player goes on in the tower";
    EXPECT_EQ(GameScreen()->GetRoom()->GetName(), "tower");
    EXPECT_TRUE(SceneShown()) << "with the scene on show";
    const int saved = SceneVideoItem()->GetSavedFrame();
    EXPECT_GE(saved, leftAt) << "the save holds the frame the scene was left at";
    const int played = static_cast<int>(std::ceil(FrameTimer::Instance().GetDeltaTime() / SceneVideo()->GetFrameTime()));
    EXPECT_GE(SceneVideo()->GetCurrentFrame(), saved) << "the scene resumes at its saved frame";
    EXPECT_LE(SceneVideo()->GetCurrentFrame(), saved + played + 1);
    EXPECT_EQ(SceneChapter(), "ch1");

    ASSERT_TRUE(WaitForChapterTwo(*app, kBellSceneSeconds)) << "the resumed scene's end begins chapter two";
    ExpectChapterTwoBegunOnce();
    ASSERT_NO_FATAL_FAILURE(SettleInTheStudy(*app));
    ExpectChapterTwoBegunOnce();

    // Back in the tower the bell starts no scene any more.
    GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "tower"));
    EXPECT_TRUE(SceneHidden());
    const hom::HOMItem* bell = RoomItem("tower_bell");
    ASSERT_NE(bell, nullptr);
    EXPECT_FALSE(bell->IsActive()) << "the rung bell is done";
    ClickAt(*app, PlaceCentre(sample::kBellPlace));
    TickFrames(*app, 30);
    EXPECT_TRUE(SceneHidden()) << "a click on it shows no scene";
    ExpectChapterTwoBegunOnce();
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST(MF2BellSceneBadDataTest, WithoutTheEmbersFileTheScenePlaysWithoutThemAndStillBeginsChapterTwo) {
  SampleGameFolder game;
  if (!game.IsNamed() || !RepackedGame::SourcesNamed()) {
    GTEST_SKIP() << "RVL_SAMPLE_GAME, RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample game (run through CTest)";
  }
  ASSERT_TRUE(game.IsReady());
  RepackedGame repacked;
  std::string error;
  ASSERT_TRUE(repacked.PackWithout({kEmbersFile}, &error)) << error;

  Win32SetMessageBoxQuiet(true);
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = EnterTheTower();
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(RingTheBell(*app));
    ASSERT_TRUE(TickFor(*app, 1.0f));
    EXPECT_EQ(log.Count(MSG_ERROR, kEmbersFile), 1) << "the entry manager names the missing file";
    auto* embers = dynamic_cast<hom::HOMItemVFXEntry*>(RoomItem("bell_embers"));
    ASSERT_NE(embers, nullptr);
    EXPECT_EQ(embers->GetEntry(), nullptr) << "the scene plays without embers";
    EXPECT_GT(SceneVideo()->GetTime(), 0.5f);
    ClickTheScene(*app);
    ASSERT_TRUE(WaitForChapterTwo(*app, kSkipSeconds));
    ExpectChapterTwoBegunOnce();
    ASSERT_NO_FATAL_FAILURE(SettleInTheStudy(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  Win32SetMessageBoxQuiet(false);
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level != MSG_ERROR && line.level != MSG_FATAL) continue;
    EXPECT_TRUE(line.text.find(kFreshSaveLine) != std::string::npos || line.text.find(kEmbersFile) != std::string::npos)
        << line.text;
  }
}

}  // namespace
