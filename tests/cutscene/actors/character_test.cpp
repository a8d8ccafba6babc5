// The character registry (archives before disk, the first file of a name, broken files), and the
// character actor: animations of layers, talking, lip sync, events, drawing and hit tests.
#include "cutscene/actors/character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive_writer.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vfs.h"
#include "cutscene/cache_release.h"
#include "cutscene/cutscene_startup.h"
#include "graphics/dd_man.h"
#include "tests/support/app_fakes.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/run_state.h"

namespace {

// A layered character: a two-frame body with a four-frame lip-sync mouth, a talking set, a wave
// of two layers of different lengths, and animations that are broken in their own ways.
constexpr const char* kHeroFile = R"(
Character = {
  Pos = {512, 256},
  AnimSets = { "Talk", "Wave", "Talk" },
  Idle = { "Stand" },
  Talk = { "Chat" },
  Wave = { "Hello", 3 },
  Animations = { "Stand", "Chat", "Hello", "Solo", "Broken", "NoTable" },
}
Stand = { OnClick = "GREET[hero]", OnClickAnim = "Hello",
  Layers = { { Frames = { "body0.png", { Anim = "body1.png", Duration = 2, Event = "step", SFX = "tap" } } },
             { LipSync = true, Offset = {8, 32}, Frames = { "mouth0.png", "mouth1.png", "mouth2.png", "mouth3.png" } } } }
-- Long enough for the mouth to follow a voice within one run of the animation.
ChatBody = {}
for i = 1, 40 do ChatBody[i] = "body0.png" end
Chat = { Layers = { { Frames = ChatBody },
                    { LipSync = true, Offset = {8, 32}, Frames = { "mouth0.png", "mouth1.png", "mouth2.png", "mouth3.png" } } } }
Hello = { NextAnim = "Stand", Layers = { { WrapAnim = false, Frames = { "wave0.png", "wave1.png" } },
                                         { Frames = { "body0.png", "body1.png", "body0.png" } } } }
Solo = { Layers = { { LipSync = true, Frames = "mouth0.png" } } }
Broken = { Layers = { { Frames = 5 }, 7 } }
NoTable = 3
)";

// Sets up a 1024 × 512 screen, known picture sizes and three character files. A test may add files
// of its own as long as it does so before its first use of the registry, which keeps what it has
// read until it is reset.
class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    cutscene::ResetCutsceneState();
    for (const char* name : {"body0.png", "body1.png", "wave0.png", "wave1.png"}) {
      // Just body0.png gets a surface, so it is the one picture whose opaque pixels a hit test can
      // read.
      graphics_.AddImage(name, 64, 64, name == std::string("body0.png") ? &bodySurface_ : nullptr);
    }
    for (const char* name : {"mouth0.png", "mouth1.png", "mouth2.png", "mouth3.png"}) graphics_.AddImage(name, 32, 16);
    // The pixel a point over (10, 10) of the body reads: the mask is read two cells further.
    bodySurface_.SetSolid(12, 12);
    data_.Write("character/hero.lua", kHeroFile);
    data_.Write("character/bare.lua", "Character = {}");
    // Has no Talk set, but Speak has a lip-sync layer and Rest has none, so talking here can
    // depend on nothing but the mouths.
    data_.Write("character/lips.lua",
                "Character = { Animations = { 'Speak', 'Rest' } }\n"
                "Speak = { Layers = { { LipSync = true, Frames = { 'mouth0.png', 'mouth1.png' } } } }\n"
                "Rest = { Layers = { { Frames = { 'mouth0.png' } } } }");
  }
  // Runs before the members are destroyed, so the registry lets go of its sprites while graphics_
  // still exists.
  ~CharacterTest() override { cutscene::ResetCutsceneState(); }

  // Needs a character that is playing something: the current animation is dereferenced unchecked,
  // and the index must be below its layer count.
  static const cutscene::CharacterLayerInfo& Layer(const cutscene::Character& character, size_t index) {
    return *character.GetCurrentAnimation()->layers[index];
  }

  // Declared before graphics_, which is given a pointer to it, and so destroyed after it.
  FakeSurface bodySurface_{64, 64};
  RecordingGraphics graphics_{1024, 512};
  DataFolder data_;
};

TEST_F(CharacterTest, TheFirstFileOfANameWinsArchivesBeforeDiskAndBrokenFilesAreLeftOut) {
  data_.Write("character/twin.lua", "Character = { ShouldShow = 'lua' }");
  data_.Write("character/twin.luac", "Character = { ShouldShow = 'luac' }");
  data_.Write("character/sprites.lua", "Character = {}");
  data_.Write("character/broken.lua", "Character = {");
  // Has to be in place before the registry reads the files, or the messages checked below would be
  // missed.
  LogCapture log;
  cutscene::CharacterData& data = cutscene::CharacterData::Instance();
  // On disk the compiled form comes first.
  ASSERT_NE(data.Find("TWIN"), nullptr);
  EXPECT_EQ(data.Find("twin")->shouldShow, "luac");
  // A file of this name is passed over in silence even though its contents are valid, unlike
  // broken.lua, which is reported.
  EXPECT_EQ(data.Find("sprites"), nullptr);
  EXPECT_FALSE(log.Contains("sprites.lua"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load character data character/broken.lua!"));
  EXPECT_EQ(data.Find("broken"), nullptr);
  ASSERT_NE(data.Find("hero"), nullptr) << "the others stay registered";
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Duplicate animset name 'Talk' !!"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "No valid animation frames in animation Broken"));

  // With character files in the archives, the disk is not looked at and ".lua" comes first.
  TempDir archiveDir;
  vfs::ArchiveWriter writer;
  const std::string lua = "Character = { ShouldShow = 'packed lua' }";
  const std::string luac = "Character = { ShouldShow = 'packed luac' }";
  // The compiled form goes in first, so the ".lua" winning below does not come from the order in
  // the archive.
  ASSERT_TRUE(writer.AddFile("character/twin.luac", luac.data(), static_cast<uint32_t>(luac.size())));
  ASSERT_TRUE(writer.AddFile("character/twin.lua", lua.data(), static_cast<uint32_t>(lua.size())));
  ASSERT_TRUE(writer.Write(archiveDir.File("chars.arc")));
  ASSERT_NE(vfs::VFS::Instance().Mount(archiveDir.File("chars.arc"), 0).archive, nullptr);
  // Without this reset the registry would answer from the files it read earlier and never see the
  // archive.
  cutscene::CharacterData::ResetInstance();
  const cutscene::CharacterInfo* twin = cutscene::CharacterData::Instance().Find("twin");
  // hero exists on disk alone, so null here shows that one archive with character files shuts out
  // the whole folder.
  const cutscene::CharacterInfo* hero = cutscene::CharacterData::Instance().Find("hero");
  // Comes before the assertion that may leave the test, so that the archive does not stay mounted
  // for later tests. The two records belong to the registry and can still be read.
  vfs::VFS::Instance().UnmountAll();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->shouldShow, "packed lua");
  EXPECT_EQ(hero, nullptr);
}

TEST_F(CharacterTest, TheFileBecomesRecordsWithTheirDefaults) {
  const cutscene::CharacterInfo* hero = cutscene::CharacterData::Instance().Find("hero");
  ASSERT_NE(hero, nullptr);
  // File positions are in pixels and are stored as fractions of the screen: 512 / 1024 and 256 /
  // 512.
  EXPECT_EQ(hero->pos, Vec2(0.5f, 0.5f));
  // The file sets no fade, and -1 marks that, as it does for a frame without a duration.
  EXPECT_FLOAT_EQ(hero->fadeIn, -1.0f);
  EXPECT_FALSE(hero->isBiped);
  // The set lists "Hello" and the number 3; the entry that is not a string is dropped.
  EXPECT_EQ(hero->animSets.Find("wave")->animations, std::vector<std::string>{"Hello"});
  EXPECT_TRUE(hero->HasAnimations("Talk"));
  EXPECT_FALSE(hero->HasAnimations("Dance"));
  // An unknown set gives the text "none" rather than an empty string, so a caller cannot test for
  // emptiness.
  EXPECT_EQ(hero->RandomAnimation("Dance"), "none");
  EXPECT_EQ(hero->animations.Count(), 5u) << "NoTable is not a table";

  const cutscene::CharacterAnimInfo& stand = *hero->animations.Find("stand");
  ASSERT_EQ(stand.layers.size(), 2u);
  const cutscene::CharacterFrameInfo& stepped = stand.layers[0]->frames[1];
  EXPECT_EQ(stepped.anim, "body1.png");
  EXPECT_FLOAT_EQ(stepped.duration, 2.0f);
  EXPECT_EQ(stepped.event, "step");
  EXPECT_EQ(stepped.sfx, "tap");
  EXPECT_FLOAT_EQ(stand.layers[0]->frames[0].duration, -1.0f);
  EXPECT_EQ(stand.layers[1]->offset, Vec2(8.0f / 1024.0f, 32.0f / 512.0f));
  // With four mouth frames there is something to choose between, so the layer gets a tracker.
  EXPECT_NE(stand.layers[1]->lipSyncTracker, nullptr);
  // A single string is one frame; one lip-sync frame gets no tracker.
  const cutscene::CharacterAnimInfo& solo = *hero->animations.Find("Solo");
  EXPECT_EQ(solo.layers[0]->GetFrameCount(), 1);
  EXPECT_EQ(solo.layers[0]->lipSyncTracker, nullptr);
  // The non-table layer is skipped; the layer without frames stays.
  ASSERT_EQ(hero->animations.Find("Broken")->layers.size(), 1u);
  EXPECT_EQ(hero->animations.Find("Broken")->layers[0]->GetFrameCount(), 0);
  // Without "AnimSets" there is still an empty "Idle" set.
  const cutscene::CharacterInfo* bare = cutscene::CharacterData::Instance().Find("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_NE(bare->animSets.Find("Idle"), nullptr);
  // Having the set is not enough: an empty one counts as having no animations.
  EXPECT_FALSE(bare->HasAnimations("Idle"));
}

// What the listeners heard, in order.
struct CharacterHeard {
  cutscene::Character* character = nullptr;
  std::vector<std::string> lines;
};

// Notes both the animation that ended and the one current at that moment, which shows whether the
// event comes before or after the switch. The character has to be set in the listener first.
void HearFinished(const cutscene::CharacterAnimInfo* animation, void* listener, void*) {
  auto* heard = static_cast<CharacterHeard*>(listener);
  const cutscene::CharacterAnimInfo* current = heard->character->GetCurrentAnimation();
  heard->lines.push_back("finished " + (animation ? animation->name : "-") + " while " +
                         (current ? current->name : "-"));
}

void HearClicked(const cutscene::CharacterAnimInfo* animation, void* listener, void*) {
  static_cast<CharacterHeard*>(listener)->lines.push_back("clicked " + (animation ? animation->name : "-"));
}

// Dereferences the current animation, so it relies on the action text being fired while one is
// still playing.
void HearAction(cutscene::Character*, const std::string* text, void* listener, void*) {
  auto* heard = static_cast<CharacterHeard*>(listener);
  heard->lines.push_back("action " + *text + " while " + heard->character->GetCurrentAnimation()->name);
}

TEST_F(CharacterTest, LayersFinishTogetherAndTheFinishedEventComesBeforeTheNextAnimation) {
  cutscene::Character hero(nullptr);
  CharacterHeard heard;
  heard.character = &hero;
  hero.GetEvent(5).SetListener(&heard, &HearFinished, nullptr);
  hero.SetCharacter("hero");
  // Setting a character starts nothing by itself; the first update picks from the Idle set, which
  // here holds Stand alone.
  hero.Update(0.1f);
  ASSERT_NE(hero.GetCurrentAnimation(), nullptr);
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Stand") << "an idle animation starts";

  // Hello has layers of two and three frames, and updates of 0.1 s move each on by one frame. The
  // short layer therefore ends at the second update, the long one and the animation at the third.
  hero.PlayAnimation("Hello");
  hero.Update(0.1f);
  EXPECT_EQ(Layer(hero, 0).currentFrame, 1);
  EXPECT_EQ(Layer(hero, 1).currentFrame, 1);
  hero.Update(0.1f);
  // The short layer is done and stays on its last frame; the long one goes on.
  EXPECT_TRUE(Layer(hero, 0).done);
  EXPECT_EQ(Layer(hero, 0).currentFrame, 1);
  EXPECT_FALSE(Layer(hero, 1).done);
  EXPECT_EQ(Layer(hero, 0).sprite.GetFileName(), "wave1.png");
  EXPECT_TRUE(heard.lines.empty());
  // The character's own frame matches the first layer, which is holding its last frame.
  EXPECT_EQ(hero.GetCurrentFrame(), 1);
  hero.Update(0.1f);
  // A single line, though two layers ended: the event belongs to the animation, and Hello is still
  // current when it fires.
  EXPECT_EQ(heard.lines, std::vector<std::string>{"finished Hello while Hello"});
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Stand") << "NextAnim";
  EXPECT_EQ(hero.GetCurrentFrame(), 0);

  // Stand has no successor: it ends, and the next update chooses an idle animation.
  hero.Update(0.1f);
  hero.Update(0.1f);
  EXPECT_EQ(heard.lines.back(), "finished Stand while Stand");
  // Between an ended animation and the next update there is no current animation, so callers have
  // to allow for null here.
  EXPECT_EQ(hero.GetCurrentAnimation(), nullptr);
  hero.Update(0.1f);
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Stand");

  // A repeating character plays the animation again.
  hero.SetRepeat(true);
  hero.Update(0.1f);
  hero.Update(0.1f);
  // With the repeat flag the second update restarts Stand at once, so the gap seen above does not
  // occur; frame and done flag are back at their start.
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Stand");
  EXPECT_EQ(Layer(hero, 0).currentFrame, 0);
  EXPECT_FALSE(Layer(hero, 0).done);
}

TEST_F(CharacterTest, AClickFiresTheClickedEventThenTheActionTextThenPlaysTheClickAnimation) {
  cutscene::Character hero(nullptr);
  CharacterHeard heard;
  heard.character = &hero;
  hero.GetEvent(cutscene::Character::kClicked).SetListener(&heard, &HearClicked, nullptr);
  hero.GetActionEvent().SetListenerEx(&heard, &HearAction, nullptr);
  hero.OnClicked();
  EXPECT_EQ(heard.lines, std::vector<std::string>{"clicked -"}) << "without an animation only the event";
  hero.SetCharacter("hero");
  hero.PlayAnimation("Stand");
  heard.lines.clear();
  hero.OnClicked();
  // The action text still sees Stand as current, so a listener can tell what was clicked. Starting
  // Hello first would make it report the wrong animation.
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"clicked Stand", "action GREET[hero] while Stand"}));
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Hello");
  // Hello has neither text nor click animation.
  hero.OnClicked();
  EXPECT_EQ(heard.lines.back(), "clicked Hello");
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Hello");
}

TEST_F(CharacterTest, TalkingFollowsTheTalkSetTheMouthsOrTheRepeatFlag) {
  cutscene::Character hero(nullptr);
  hero.SetCharacter("hero");
  EXPECT_TRUE(hero.CanTalk());
  hero.SetTalking(true);
  // Chat is the one entry of the Talk set, so the random choice has a fixed result.
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Chat");
  // Replaces the talk animation while the talking flag stays set, so that a restart by the next
  // call would show.
  hero.PlayAnimation("Hello");
  hero.SetTalking(true);
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Hello") << "already talking: not started again";
  hero.SetTalking(false);
  // Ending the talk goes straight to an idle animation, without waiting for an update.
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Stand");
  EXPECT_FALSE(hero.IsTalking());

  // Without a Talk set, mouths take the flag.
  cutscene::Character lips(nullptr);
  lips.SetCharacter("lips");
  lips.PlayAnimation("Speak");
  lips.SetTalking(true);
  // Talking is taken up by the mouth layer of Speak, and the repeat flag stays untouched.
  EXPECT_TRUE(lips.IsTalking());
  EXPECT_FALSE(lips.IsRepeating());
  // A dialog turns to the mouthless rest first, then stops the talk.
  lips.PlayAnimation("Rest");
  lips.SetTalking(false);
  // The flag has to clear although Rest has no mouth layer; if stopping looked at the current
  // layers alone, the character would go on counting as talking.
  EXPECT_FALSE(lips.IsTalking());
  EXPECT_FALSE(lips.IsRepeating());

  // With neither, only the repeat flag follows.
  cutscene::Character bare(nullptr);
  bare.SetCharacter("bare");
  bare.SetTalking(true);
  EXPECT_FALSE(bare.IsTalking());
  // The character has nothing to talk with, so IsTalking stays false and the request survives as
  // the repeat flag alone.
  EXPECT_TRUE(bare.IsRepeating());
  bare.SetTalking(false);
  EXPECT_FALSE(bare.IsRepeating());
}

// A global, because the level source is a plain function that takes no arguments and so has no
// other way to reach a test's value.
float g_fakeVoiceLevel = 0.0f;
float FakeVoiceLevel() { return g_fakeVoiceLevel; }

TEST_F(CharacterTest, TheMouthFollowsTheVoiceWhileTalkingAndClosesAfter) {
  // Set on the class, not on one character, so it has to be in place before the updates that read
  // the voice.
  cutscene::Character::SetVoiceLevelSource(&FakeVoiceLevel);
  cutscene::Character hero(nullptr);
  hero.SetCharacter("hero");
  hero.SetTalking(true);
  ASSERT_EQ(hero.GetCurrentAnimation()->name, "Chat");
  // The mouth shows what a tracker of its frames answers for the same voice.
  audio::AudioLipSync reference;
  // The 4 matches the number of mouth frames; with another count the two trackers could give
  // different frames for the same level.
  ASSERT_TRUE(reference.Setup(4, nullptr));
  g_fakeVoiceLevel = 0.0f;
  hero.Update(0.05f);
  EXPECT_EQ(reference.Update(0.05f, 0.0f), 0);
  EXPECT_EQ(Layer(hero, 1).currentFrame, 0);
  g_fakeVoiceLevel = 1.0f;
  int shown = 0;
  // Both sides get the same time steps and levels, 20 × 0.05 = 1 s in all, and are compared after
  // each one, so a mouth that lags by an update fails at once.
  for (int i = 0; i < 20; ++i) {
    hero.Update(0.05f);
    shown = reference.Update(0.05f, 1.0f);
    ASSERT_EQ(Layer(hero, 1).currentFrame, shown) << "update " << i;
  }
  // Guards the loop above, which would also pass if both trackers stayed at the closed mouth.
  EXPECT_GT(shown, 0);
  EXPECT_EQ(Layer(hero, 1).sprite.GetFileName(), "mouth" + std::to_string(shown) + ".png");

  hero.SetTalking(false);
  // Stopping the talk switched to Stand, so Chat is started again by hand. The voice is still at
  // 1.0, and the mouth must stay shut because the character is no longer talking.
  hero.PlayAnimation("Chat");
  hero.Update(0.05f);
  EXPECT_EQ(Layer(hero, 1).currentFrame, 0);
  EXPECT_EQ(Layer(hero, 1).sprite.GetFileName(), "mouth0.png");
}

TEST_F(CharacterTest, TwoCharactersOfOneRecordShareTheLayerState) {
  cutscene::Character first(nullptr);
  cutscene::Character second(nullptr);
  first.SetCharacter("hero");
  second.SetCharacter("hero");
  first.PlayAnimation("Hello");
  second.PlayAnimation("Hello");
  // Just the first character is updated, yet the second sees its layer move: frame, done flag and
  // sprite live in the registry's record, not in the character. Anything that gives two characters
  // one name makes them step each other's animation.
  first.Update(0.1f);
  EXPECT_EQ(Layer(second, 1).currentFrame, 1);
}

TEST_F(CharacterTest, AFlippedCharacterMirrorsItsLayersAndItsHitTests) {
  cutscene::Character hero(nullptr);
  hero.SetCharacter("hero");
  hero.PlayAnimation("Stand");
  // Drawing is what places the layer sprites, so it has to come before their positions are read.
  hero.Render(Vec2(0.0f, 0.0f), 1.0f);
  const ui::UISprite& body = Layer(hero, 0).sprite;
  const ui::UISprite& mouth = Layer(hero, 1).sprite;
  // Pos (0.5, 0.5); the body is 64 × 64 and the mouth 32 × 16 pixels at (8, 32).
  EXPECT_FLOAT_EQ(body.GetPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(mouth.GetPosition().x, 0.5f + 8.0f / 1024.0f);
  EXPECT_LT(mouth.GetUV1().x, mouth.GetUV2().x);
  // The size is that of the body; the mouth covers x 8 to 40 and y 32 to 48 and lies wholly inside
  // it.
  EXPECT_EQ(hero.GetSize(), Vec2(64.0f / 1024.0f, 64.0f / 512.0f));
  // One opaque pixel at (10, 10) of the body.
  const Vec2 opaque(0.5f + 10.5f / 1024.0f, 0.5f + 10.5f / 512.0f);
  const Vec2 clear(0.5f + 30.5f / 1024.0f, 0.5f + 10.5f / 512.0f);
  // Pixel 10 from the left of a 64 pixel picture becomes pixel 63 - 10 = 53 when mirrored.
  const Vec2 mirrored(0.5f + 53.5f / 1024.0f, 0.5f + 10.5f / 512.0f);
  // The debug boxes are shared by the process, so earlier ones are removed before an empty list
  // can mean anything.
  dd::DDMan::Instance().Clear();
  EXPECT_FALSE(hero.HitTest(clear));
  EXPECT_FALSE(hero.HitTest(mirrored));
  EXPECT_TRUE(dd::DDMan::Instance().GetBoxes().empty()) << "a miss marks nothing";
  EXPECT_TRUE(hero.HitTest(opaque));
  EXPECT_TRUE(dd::DDMan::Instance().GetBoxes().empty()) << "a player sees no outline round a character";
  // With the figures' debug view on, the hit layer gets a red box round its sprite.
  BipedInstance::SetDebugDraw(true);
  EXPECT_TRUE(hero.HitTest(opaque));
  // A switch for the whole program, turned off straight after the one call that needs it so that
  // it does not reach later tests.
  BipedInstance::SetDebugDraw(false);
  ASSERT_EQ(dd::DDMan::Instance().GetBoxes().size(), 1u);
  const dd::Box2D& box = dd::DDMan::Instance().GetBoxes()[0];
  EXPECT_EQ(box.colour, 0xFFFF0000u);
  EXPECT_FALSE(box.filled);
  EXPECT_EQ(box.a, body.GetPosition());
  EXPECT_EQ(box.b, body.GetPosition() + body.GetSize());
  dd::DDMan::Instance().Clear();

  hero.SetFlipped(true);
  // Flipping shows in the sprites once they are drawn again, so this render has to precede the
  // checks and hit tests.
  hero.Render(Vec2(0.0f, 0.0f), 1.0f);
  // Mirrored within the extent drawn up to each layer.
  EXPECT_FLOAT_EQ(body.GetPosition().x, 0.5f);
  // The mouth's left edge moves from 8 to 64 - 32 - 8 = 24 pixels, so it keeps its distance of 8
  // from the other side.
  EXPECT_FLOAT_EQ(mouth.GetPosition().x, 0.5f + (64.0f - 32.0f - 8.0f) / 1024.0f);
  // The picture itself is mirrored by swapping its horizontal texture coordinates.
  EXPECT_GT(body.GetUV1().x, body.GetUV2().x);
  EXPECT_GT(mouth.GetUV1().x, mouth.GetUV2().x);
  EXPECT_TRUE(hero.HitTest(mirrored));
  EXPECT_FALSE(hero.HitTest(opaque));
}

TEST_F(CharacterTest, AnUnknownOrEmptyCharacterDrawsNothingAndTakesEveryCall) {
  // The two differ in the registry: "nobody" has no record at all, "bare" has one without
  // animations.
  for (const char* name : {"nobody", "bare"}) {
    SCOPED_TRACE(name);
    cutscene::Character character(nullptr);
    character.SetCharacter(name);
    character.PlayAnimation("Stand");
    character.SetTalking(true);
    character.Update(0.1f);
    character.Update(0.1f);
    character.OnClicked();
    character.OnAnimationFinished();
    character.ReloadSprites();
    character.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(character.GetCurrentAnimation(), nullptr);
    EXPECT_FALSE(character.HitTest(Vec2(0.5f, 0.5f)));
    EXPECT_TRUE(graphics_.Draws().empty());
  }
  // Unknown animation names change nothing.
  cutscene::Character hero(nullptr);
  hero.SetCharacter("hero");
  hero.PlayAnimation("Chat");
  // A name the character lacks leaves Chat playing instead of stopping it.
  hero.PlayAnimation("Dance");
  EXPECT_EQ(hero.GetCurrentAnimation()->name, "Chat");
  // A layer without frames draws nothing and is done at its first update.
  hero.PlayAnimation("Broken");
  hero.Update(0.1f);
  // Having ended without a successor, the animation is cleared; the Idle set comes into play at
  // the next update.
  EXPECT_EQ(hero.GetCurrentAnimation(), nullptr);
}

TEST_F(CharacterTest, TheCacheReleaseReloadsTheCharactersSprites) {
  cutscene::StartUp();
  cutscene::Character hero(nullptr);
  hero.SetCharacter("hero");
  hero.PlayAnimation("Hello");
  // Taken after Hello has started, so the pictures loaded for that are not counted as reloads.
  const size_t before = graphics_.LoadRequests().size();
  // The release finds the character whatever the case of the name.
  cutscene::CacheRelease::ReleaseCharacter("HERO");
  // Both layers of Hello load their pictures again; Stand's were never loaded.
  EXPECT_EQ(graphics_.LoadRequests().size(), before + 2);
  cutscene::CacheRelease::ReleaseCharacter("nobody");
  EXPECT_EQ(graphics_.LoadRequests().size(), before + 2);
}

// The registry's sprites hold pictures and masks of the graphics state, which the application's
// shutdown frees before the run reset empties the registry: the sprites let go of them first.
// (The shutdown deletes the renderer, so this one is not the fixture's.)
TEST(CharacterShutdownTest, TheApplicationsShutdownTakesThePicturesFromTheRegistrysSprites) {
  // There is no fixture here, so the test clears the registry itself, now and at its end.
  cutscene::ResetCutsceneState();
  DataFolder data;
  data.Write("character/lips.lua",
             "Character = { Animations = { 'Speak' } }\n"
             "Speak = { Layers = { { Frames = 'body0.png' }, { LipSync = true, Frames = { 'mouth0.png', 'mouth1.png' } } } }");
  auto* graphics = new RecordingGraphics(1024, 512);
  for (const char* name : {"body0.png", "mouth0.png", "mouth1.png"}) graphics->AddImage(name, 32, 16);
  // Points into the registry, so it outlives the character and the application but not the reset
  // in the last line.
  const cutscene::CharacterAnimInfo* speak = nullptr;
  {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1366, 768));
    cutscene::Character lips(nullptr);
    lips.SetCharacter("lips");
    lips.PlayAnimation("Speak");
    speak = lips.GetCurrentAnimation();
    ASSERT_NE(speak, nullptr);
    // Without this check the last loop could pass for sprites that never had a picture.
    for (const auto& layer : speak->layers) ASSERT_TRUE(layer->sprite.HasImage());
    // Called while lips still exists, so the character's own destructor runs after the shutdown.
    app.Shutdown();
  }
  for (const auto& layer : speak->layers) EXPECT_FALSE(layer->sprite.HasImage()) << "the pictures were let go";
  cutscene::ResetCutsceneState();
}

// ---- biped actors and biped characters ----

// Counts the ends of its animation.
class CountingBipedActor : public cutscene::BipedActor {
 public:
  CountingBipedActor() : BipedActor(nullptr) {}
  // Replaces the base method, so the end of a cycle is counted and nothing else is done about it.
  void OnAnimationFinished() override { ++finished; }
  int finished = 0;
};

// An event without an animation is left out of the list.
void CountBipedFinished(const cutscene::CharacterAnimInfo* animation, void* listener, void*) {
  if (animation) static_cast<std::vector<std::string>*>(listener)->push_back(animation->name);
}

// Provides one biped animation, "walk", and a character file that refers to it by name. Both the
// animations and the character registry outlive a test unless they are reset.
class BipedActorTest : public ::testing::Test {
 protected:
  BipedActorTest() {
    vfx::ResetVfxState();
    cutscene::ResetCutsceneState();
    graphics_.AddImage("arm.png", 16, 64);
    // Four frames: at 30 frames a second, 0.04 s steps reach frames 1, 2, 3 and then wrap.
    AddBipedAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(4, Pose(0.0f, 0.0f, 0.0f)), 64.0f}});
    // Walk names an animation that exists, Still one that does not, so the same character covers
    // both cases.
    data_.Write("character/golem.lua",
                "Character = { IsBiped = true, Idle = { 'Walk' }, Animations = { 'Walk', 'Still' } }\n"
                "Walk = { BipedAnim = { 'walk' } }\n"
                "Still = { BipedAnim = 'nosuchwalk' }\n");
  }
  ~BipedActorTest() override {
    // Undone in the reverse order of the constructor: the characters go before the biped
    // animations they play.
    cutscene::ResetCutsceneState();
    vfx::ResetVfxState();
  }

  RecordingGraphics graphics_{1024, 512};
  DataFolder data_;
};

TEST_F(BipedActorTest, TheActorTakesTheFrameCountAndEndsWhenTheFrameGoesDown) {
  CountingBipedActor actor;
  EXPECT_EQ(actor.GetKind(), 1);
  // On this actor the name is that of the biped animation itself, not of a character file.
  actor.SetCharacter("walk");
  EXPECT_EQ(actor.GetFrameCount(), 4);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    // 0.04 s at 30 frames a second is 1.2 frames, so the position runs 1.2, 2.4, 3.6 and then 4.8
    // - 4 = 0.8. The drop from frame 3 to 0 is what counts as the end.
    actor.Update(0.04f);
    frames.push_back(actor.GetCurrentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(actor.finished, 1);
  // Twice the speed: 2.4 frames a step, from 0.8 to 3.2 and then round to 1.6.
  actor.SetSpeed(2.0f);
  actor.Update(0.04f);
  EXPECT_EQ(actor.GetCurrentFrame(), 3);
  actor.Update(0.04f);
  EXPECT_EQ(actor.GetCurrentFrame(), 1);
  // A step that skips frame 0 still ends the cycle, because going from 3 down to 1 is enough.
  EXPECT_EQ(actor.finished, 2);
}

TEST_F(BipedActorTest, ABipedCharacterPlaysItsBipedAnimationAndEndsWithItsCycle) {
  cutscene::Character golem(nullptr);
  std::vector<std::string> finished;
  golem.GetEvent(cutscene::Character::kAnimationFinished).SetListener(&finished, &CountBipedFinished, nullptr);
  golem.SetCharacter("golem");
  golem.Update(0.04f);
  ASSERT_NE(golem.GetCurrentAnimation(), nullptr);
  EXPECT_EQ(golem.GetCurrentAnimation()->name, "Walk");
  for (int i = 0; i < 3; ++i) golem.Update(0.04f);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(golem.GetCurrentFrame(), 1);
  golem.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(graphics_.Draws().empty());
  // The fifth update ends the cycle: the first chose Walk, and the four after it make 4 × 1.2 =
  // 4.8 frames, past the length of 4.
  golem.Update(0.04f);
  EXPECT_EQ(finished, std::vector<std::string>{"Walk"});
  EXPECT_EQ(golem.GetCurrentFrame(), 0);
  // A biped name the set lacks leaves nothing to play, harmlessly.
  golem.PlayAnimation("Still");
  golem.Update(0.04f);
  golem.Render(Vec2(0.0f, 0.0f), 1.0f);
}

}  // namespace
