// The cutscene video editor over a video of three objects, opened through the "video" maker:
// saving without triggers and with the host kept, the creation brush and the default images,
// the keyframe brush's keys and gestures, the colour round trip, deletion by right click and the
// disabled rows.
#include "editor/cutscene/video_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "cutscene/video/video_vis.h"
#include "editor/cutscene/video_color_brush.h"
#include "editor/cutscene/video_object_brushes.h"
#include "editor/editor_panel.h"
#include "tests/editor/cutscene/video_editor_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/fake_video_editor.h"

namespace {

using cutscene::ObjectKeyframe;
using cutscene::VidCreateObjectBrush;
using cutscene::VideoColorBrush;
using cutscene::VideoEditor;
using cutscene::VideoKeyframeBrush;
using cutscene::VideoObject;

// The fixture's Key() takes key codes as plain ints, so these go straight into it without a
// character literal.
constexpr int kVideoEditorKeyF9 = 120;
constexpr int kVideoEditorKeyRight = 39;
// A release here must hit none of the three objects. If the test video's layout changes, this spot
// has to stay clear of them or the empty-space half of the right click test proves nothing.
const Vec2 kVideoEditorEmptySpot(0.05f, 0.5f);
// A release here must land on the object "sparks". The picking and deleting tests aim at it
// without checking the hit beforehand.
const Vec2 kVideoEditorSparksSpot(0.5f, 0.3f);

// Holds the action text of each raised trigger in the order of the calls, so a test can compare
// both content and count.
struct VideoEditorTriggerLog {
  std::vector<std::string> actions;
};

// The video hands back the pointer given to SetActionCallback as log. It must point to a
// VideoEditorTriggerLog that is still alive, because the cast is unchecked.
void NoteVideoEditorTrigger(cutscene::VFXEntry* /*entry*/, const std::string& actions, bool /*flagged*/, void* log) {
  static_cast<VideoEditorTriggerLog*>(log)->actions.push_back(actions);
}

// A trigger sound is loaded the first time it plays.
size_t LoadedSounds() { return audio::BassAudio::Instance().samples.Count(); }

// Opens the file for reading and lets the temporary stream close it again, so no handle stays
// behind on the temporary folder.
bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

// ---- the editor ------------------------------------------------------------------------------------

TEST_F(VideoEditorTest, TheMakerOpensAVideoEditorWithThePanelAndClosingPutsTheVideoBack) {
  Open();
  EXPECT_EQ(Editor().GetOwner(), nullptr);
  EXPECT_EQ(Editor().GetEdited(), video_.get());
  EXPECT_EQ(VideoEditor::GetAutosaveName(), "cutscene_auto");
  EXPECT_EQ(Editor().GetHelpText(), "");
  EXPECT_TRUE(Editor().IsTimelinePanelOpen());
  EXPECT_EQ(Editor().GetVideoPanel(), &Panel());
  // Rows follow the order of the video's objects, so row 0 shows object 0 and the fourth row has
  // nothing to show.
  EXPECT_EQ(Panel().GetRow(0)->GetObject(), Object(0));
  EXPECT_EQ(Panel().GetRow(3)->GetObject(), nullptr) << "three objects for four rows";
  // Moves the time away from zero first, otherwise the reset checked after closing would hold even
  // if closing did nothing.
  GoToFrame(10);
  video_->ToggleEditor();
  EXPECT_FALSE(video_->IsEditing());
  EXPECT_FLOAT_EQ(video_->GetTime(), 0.0f);
}

TEST_F(VideoEditorTest, SavingPlaysNoSoundAndRaisesNoEventAndTheHostStaysBound) {
  constexpr uint32_t kRate = 8000;
  // A real playable file is needed, because the test counts loaded samples. The tone has 8000
  // samples at a rate of 8000, which is one second.
  dir_.Write("sfx/chime.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(440, kRate, kRate, 0.5f), kRate, 1, 8)));
  audio::BassAudio& audio = audio::BassAudio::Instance();
  audio.Init("", false);
  // Without a working audio device no sample would load, and the unchanged count after saving
  // would pass for the wrong reason.
  ASSERT_TRUE(audio.available);
  // The editor's first snapshot writes the video too.
  const size_t soundsBefore = LoadedSounds();
  Open();
  VideoEditorTriggerLog log;
  // The callback is bound only after Open, so the log starts empty and holds what the save and the
  // later steps raise.
  video_->SetActionCallback(&NoteVideoEditorTrigger, &log);
  // The queued text answers the file dialog that the save key opens, so it has to be pushed before
  // the key is pressed.
  answers_.push_back(dir_.Path() + "/cutscenes/saved.lua");

  Key(kVideoEditorKeyF9);
  EXPECT_TRUE(FileExists(dir_.Path() + "/cutscenes/saved.lua"));
  EXPECT_TRUE(log.actions.empty()) << "the bounds are measured with the triggers muted";
  EXPECT_EQ(LoadedSounds(), soundsBefore) << "no trigger sound was played";

  // Each press steps one frame, so ten presses lead from frame 0 to frame 10. The keyframe with
  // the action and the sound is crossed on the way, which shows that saving muted the triggers
  // only for its own duration.
  for (int i = 0; i < 10; ++i) Key(kVideoEditorKeyRight);
  EXPECT_EQ(video_->GetCurrentFrame(), 10);
  EXPECT_EQ(log.actions, std::vector<std::string>{"RING"}) << "the host's callback survives the save";
  EXPECT_EQ(LoadedSounds(), soundsBefore + 1) << "stepping over the keyframe plays its sound";
  // The editor closes before the audio shuts down, so the video leaves its editing state while the
  // sound system still exists.
  video_->ToggleEditor();
  audio.Shutdown();
}

// ---- the creation brush -----------------------------------------------------------------------------

TEST_F(VideoEditorTest, KeyOneMakesTheChosenKindAtThePointerWithTheNextFreeIdAndOpensItsKeyframeBrush) {
  Open();
  // The pointer is placed before a kind is chosen, because the new object takes its position from
  // it.
  Point(Vec2(0.4f, 0.45f));
  Key(VideoEditor::kKeyCreateObject);
  auto* create = Current<VidCreateObjectBrush>();
  ASSERT_NE(create, nullptr);
  ASSERT_NE(Editor().GetPanel(), nullptr);
  EXPECT_EQ(Editor().GetPanel()->GetTitle(), "Objects");
  EXPECT_EQ(Editor().GetPanel()->GetEntries(),
            (std::vector<std::string>{"biped", "sprite", "partsys", "alpha_biped", "softbody", "vanim"}));
  // Taken after the creation brush has become current, so the later difference of one counts only
  // the snapshot made when this brush finishes.
  const int snapshots = VideoEditor::GetAutosaveIndex();

  create->SetSelection("sprite");
  VideoObject* made = Find("sprite_003");
  ASSERT_NE(made, nullptr);
  // The three objects of the video take ids 0 to 2, so the next free one is 3. The name is the
  // kind plus that id padded to three digits, giving "sprite_003".
  EXPECT_EQ(made->id, 3);
  EXPECT_EQ(made->index, 3);
  EXPECT_EQ(video_->GetObjects().back(), made);
  EXPECT_FLOAT_EQ(made->position.x, 0.4f);
  EXPECT_FLOAT_EQ(made->position.y, 0.45f);
  EXPECT_TRUE(made->visible);
  ASSERT_NE(made->GetVisual(), nullptr);
  EXPECT_EQ(made->GetVisual()->imageName, "oak") << "the first loaded sprite set";
  // Choosing a kind only queues the change of brush. The creation brush is still running its own
  // call at this point, and the editor swaps it in the next frame.
  EXPECT_EQ(Editor().GetQueuedKind(), VideoEditor::QueuedBrush::kKeyframe);

  // This frame takes the queue: the keyframe brush becomes current on the new object and the queue
  // is empty again.
  Frame();
  auto* keyframes = Current<VideoKeyframeBrush>();
  ASSERT_NE(keyframes, nullptr);
  EXPECT_EQ(keyframes->GetObject(), made);
  EXPECT_EQ(keyframes->GetHelpText(), VideoKeyframeBrush::kHelpWithVisual);
  EXPECT_EQ(Editor().GetQueuedKind(), VideoEditor::QueuedBrush::kNone);
  EXPECT_EQ(VideoEditor::GetAutosaveIndex(), snapshots + 1) << "the finished brush is followed by a snapshot";
}

TEST_F(VideoEditorTest, AKindTheFactoryDoesNotHoldLogsAndLeavesTheBrushWithoutObject) {
  Open();
  Key(VideoEditor::kKeyCreateObject);
  // "dragon" is not among the kinds the panel offers, so the call reaches the creation with a kind
  // that cannot be made.
  Current<VidCreateObjectBrush>()->SetSelection("dragon");
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "unable to create physics object dragon"));
  EXPECT_EQ(video_->GetObjects().size(), 3u);
  // A frame passes so that a wrongly queued keyframe brush would have replaced the creation brush
  // by now.
  Frame();
  auto* create = Current<VidCreateObjectBrush>();
  ASSERT_NE(create, nullptr) << "the brush stays current";
  EXPECT_EQ(create->GetObject(), nullptr);
  Release(kVideoEditorSparksSpot, kLeft);
  EXPECT_EQ(create->GetObject(), nullptr) << "without an object a release picks nothing";
}

TEST_F(VideoEditorTest, TheDefaultImageOfAKindIsLookedUpOnceAndKeptWhenLaterSetsLoad) {
  // This first question fixes the answer for the kind. It is asked in capitals and later in small
  // letters, and both must share one remembered value.
  EXPECT_EQ(VidCreateObjectBrush::DefaultImage("SPRITE"), "oak");
  const char* later[] = {"ash", "birch", "cedar", "elm", "fir", "hazel", "larch", "maple", "pine", "yew"};
  // Sets are added until one of them takes index 0 from "oak", so the test does not depend on how
  // the sprite sets are ordered.
  for (const char* name : later) {
    AddSpriteSet(name);
    if (ui::SpriteSet::Instance().GetByIndex(0)->GetName() != "oak") break;
  }
  // If "oak" were still first, the next expectation would hold without anything being remembered.
  ASSERT_NE(ui::SpriteSet::Instance().GetByIndex(0)->GetName(), "oak") << "a later set now comes first";
  EXPECT_EQ(VidCreateObjectBrush::DefaultImage("sprite"), "oak");
  // A kind without a default gets an empty name, not that of the first sprite set.
  EXPECT_EQ(VidCreateObjectBrush::DefaultImage("nothing"), "");
}

// ---- the keyframe brush -----------------------------------------------------------------------------

TEST_F(VideoEditorTest, FRecordsTheObjectsStateAtTheCurrentFrameAndOverwritesItTheSecondTime) {
  Open();
  VideoObject* sparks = Find("sparks");
  Editor().EditObject(sparks);
  // Frame 12 has no keyframe yet. The count going from three to four below shows that F inserts
  // one.
  GoToFrame(12);
  ASSERT_EQ(video_->GetCurrentFrame(), 12);
  sparks->position = Vec2(0.6f, 0.35f);
  sparks->keyframeScale = 1.5f;
  // The top byte is alpha and the next one red: 0x80 is 128, so the keyframe's w becomes 128 /
  // 255, about 0.502, and 0xFF red becomes x = 1.0.
  sparks->colour = 0x80FF0000u;
  sparks->flipped = true;
  sparks->additive = true;
  sparks->GetVisual()->imageName = "effects/sparks.p2d";
  Key('F');
  const ObjectKeyframe* key = sparks->GetTimeline().FindKeyframe(12);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(sparks->GetTimeline().GetKeyframes().size(), 4u);
  EXPECT_FLOAT_EQ(key->pos.x, 0.6f);
  EXPECT_FLOAT_EQ(key->pos.y, 0.35f);
  EXPECT_FLOAT_EQ(key->scale, 1.5f);
  EXPECT_FLOAT_EQ(key->color.x, 1.0f);
  EXPECT_NEAR(key->color.w, 128.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(key->isFlipped);
  EXPECT_TRUE(key->isAdditive);
  EXPECT_EQ(key->image, "effects/sparks.p2d");

  // Only the position changes here. A second F on frame 12 must replace the stored x of 0.6 by 0.1
  // and leave the count at four.
  sparks->position = Vec2(0.1f, 0.1f);
  Key('F');
  EXPECT_EQ(sparks->GetTimeline().GetKeyframes().size(), 4u) << "the keyframe of the frame is overwritten";
  EXPECT_FLOAT_EQ(sparks->GetTimeline().FindKeyframe(12)->pos.x, 0.1f);
}

TEST_F(VideoEditorTest, CtrlADragsEveryKeyframeByThePointersOffsetAndReleasingAEndsTheGesture) {
  Open();
  VideoObject* sparks = Find("sparks");
  Editor().EditObject(sparks);
  // The x positions are copied out first, because the gesture changes the keyframes in place.
  std::vector<float> before;
  for (const auto& key : sparks->GetTimeline().GetKeyframes()) before.push_back(key->pos.x);
  const bool additive = sparks->additive;
  Point(Vec2(0.3f, 0.3f));
  // The key has to be down in the keyboard manager as well as sent as a press: the press toggles
  // additive once, while the gesture lasts as long as the manager reports A as held.
  input::KeyboardManager::Instance().KeyDown('A');
  Key('A', KMOD_LCTRL);
  EXPECT_NE(sparks->additive, additive) << "the key press toggles additive once";
  // Frames read the modifier from SDL's global state, so Ctrl must be set there too and not only
  // passed along with the key.
  SDL_SetModState(KMOD_LCTRL);
  // The gesture starts in this frame with the pointer at x = 0.3. The next move to 0.4 therefore
  // gives an offset of 0.1 for every keyframe.
  Frame();
  EXPECT_TRUE(Current<VideoKeyframeBrush>()->IsMovingAll());
  Point(Vec2(0.4f, 0.3f));
  Frame();
  const auto& keyframes = sparks->GetTimeline().GetKeyframes();
  ASSERT_EQ(keyframes.size(), before.size());
  for (size_t i = 0; i < keyframes.size(); ++i) EXPECT_NEAR(keyframes[i]->pos.x, before[i] + 0.1f, 1e-5f) << i;
  EXPECT_NE(sparks->additive, additive) << "holding A toggles nothing more";

  // Ctrl stays down on purpose: only A is released, and that alone has to end the gesture.
  input::KeyboardManager::Instance().KeyUp('A');
  Frame();
  EXPECT_FALSE(Current<VideoKeyframeBrush>()->IsMovingAll());
  // Moves the pointer on by another 0.05. The keyframes must stay at their offset of 0.1, while
  // the object itself follows to 0.45.
  Point(Vec2(0.45f, 0.32f));
  Frame();
  for (size_t i = 0; i < keyframes.size(); ++i) EXPECT_NEAR(keyframes[i]->pos.x, before[i] + 0.1f, 1e-5f) << i;
  EXPECT_FLOAT_EQ(sparks->position.x, 0.45f) << "Ctrl alone moves the object";
  // The modifier state belongs to the whole process and would leak into the following tests.
  SDL_SetModState(KMOD_NONE);
}

TEST_F(VideoEditorTest, QStoresTheChosenSoundInTheKeyframeOfExactlyTheCurrentFrame) {
  Open();
  VideoObject* sparks = Find("sparks");
  Editor().EditObject(sparks);
  GoToFrame(3);
  // No dialog opens at frame 3, so this answer stays queued and serves the press at frame 30.
  answers_.push_back("/far/away/sfx/bell.ogg");
  Key('Q');
  EXPECT_TRUE(titles_.empty()) << "no keyframe at frame 3: no dialog";

  GoToFrame(30);
  ASSERT_EQ(video_->GetCurrentFrame(), 30);
  Key('Q');
  ASSERT_EQ(titles_, std::vector<std::string>{"Sound File"});
  // The absolute path is cut down to its last folder and the file name: "/far/away/sfx/bell.ogg"
  // is stored as "sfx/bell.ogg".
  EXPECT_EQ(sparks->GetTimeline().FindKeyframe(30)->triggerSound, "sfx/bell.ogg");

  // The answer is too short to count as a path, so the sound stored before must remain.
  answers_.push_back("a.b");
  Key('Q');
  EXPECT_EQ(sparks->GetTimeline().FindKeyframe(30)->triggerSound, "sfx/bell.ogg") << "3 characters are no path";
}

TEST_F(VideoEditorTest, COpensTheColourBrushAndAChosenColourBringsTheKeyframeBrushBackOnTheObject) {
  Open();
  VideoObject* sparks = Find("sparks");
  Editor().EditObject(sparks);
  Key('C');
  // C only queues the colour brush, and it is current after this frame.
  Frame();
  auto* colour = Current<VideoColorBrush>();
  ASSERT_NE(colour, nullptr);
  colour->ChangeColor(Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  colour->PickColor();
  // Green with full alpha packs to alpha FF, red 00, green FF, blue 00.
  EXPECT_EQ(sparks->colour, 0xFF00FF00u);
  // Picking queues the way back in the same manner, so the keyframe brush is current one frame
  // later.
  Frame();
  auto* keyframes = Current<VideoKeyframeBrush>();
  ASSERT_NE(keyframes, nullptr);
  EXPECT_EQ(keyframes->GetObject(), sparks);
}

TEST_F(VideoEditorTest, AnObjectLeftWithoutFGetsOneKeyframeAtTheCurrentFrameWhenItsBrushEnds) {
  Open();
  GoToFrame(5);
  Key(VideoEditor::kKeyCreateObject);
  Current<VidCreateObjectBrush>()->SetSelection("partsys");
  Frame();
  VideoObject* made = Current<VideoKeyframeBrush>()->GetObject();
  ASSERT_NE(made, nullptr);
  // The name prefix is not always the kind: a "partsys" object is called "p2d" plus its padded id.
  EXPECT_EQ(made->name, "p2d_003");
  EXPECT_TRUE(made->GetTimeline().GetKeyframes().empty());
  // Opening another creation brush ends the keyframe brush at once. On ending, it sees that its
  // object has no keyframe and records one at frame 5, so the object is not left with an empty
  // timeline.
  Key(VideoEditor::kKeyCreateObject);
  ASSERT_EQ(made->GetTimeline().GetKeyframes().size(), 1u);
  EXPECT_EQ(made->GetTimeline().GetKeyframes().front()->frame, 5);
}

TEST_F(VideoEditorTest, TheKeyframeBrushKeysTakeNothingWhileATextFieldHasTheFocus) {
  Open();
  VideoObject* sparks = Find("sparks");
  // The brush is never handed to the editor. The test calls its handlers directly and sees their
  // return values.
  auto brush = std::make_unique<VideoKeyframeBrush>(&Editor(), sparks);
  {
    // The focus lasts until the end of this block, and the same brush must react normally after
    // it.
    ScopedTextFocus focus;
    EXPECT_FALSE(brush->OnKeyDown('F'));
    brush->OnMouseMove(Vec2(0.1f, 0.1f));
  }
  EXPECT_EQ(sparks->GetTimeline().GetKeyframes().size(), 3u);
  EXPECT_FLOAT_EQ(sparks->keyframeScale, 1.0f);
  EXPECT_TRUE(brush->OnKeyDown('L'));
  EXPECT_TRUE(sparks->GetTimeline().useSpline);
  EXPECT_FALSE(brush->OnKeyDown('Z'));
  // A smaller move than the ignored one now scales the object from 1.0 to 1.15, so it was the text
  // focus that held the first move back.
  brush->OnMouseMove(Vec2(0.02f, 0.01f));
  EXPECT_NEAR(sparks->keyframeScale, 1.15f, 1e-5f);

  // A brush may exist without an object. Its help text and its key handler have to cope with the
  // null pointer.
  VideoKeyframeBrush bare(&Editor(), nullptr);
  EXPECT_EQ(bare.GetHelpText(), VideoKeyframeBrush::kHelpWithoutVisual);
  EXPECT_TRUE(bare.OnKeyDown('F')) << "without object the keys answer without effect";
}

// ---- picking and deleting -----------------------------------------------------------------------------

TEST_F(VideoEditorTest, ARightClickOnAnObjectFlagsItAfterASnapshotAndOnEmptySpaceOnlySnapshots) {
  Open();
  VideoObject* sparks = Find("sparks");
  int snapshots = VideoEditor::GetAutosaveIndex();
  Release(kVideoEditorEmptySpot, kRight);
  EXPECT_EQ(VideoEditor::GetAutosaveIndex(), snapshots + 1);
  EXPECT_FALSE(sparks->deleteRequested);
  EXPECT_EQ(video_->GetObjects().size(), 3u);

  // Both the open brush and the video's selection now point at the object, so the deletion has to
  // let go of both.
  Editor().EditObject(sparks);
  video_->selectedObject = sparks;
  snapshots = VideoEditor::GetAutosaveIndex();
  Release(kVideoEditorSparksSpot, kRight);
  EXPECT_EQ(VideoEditor::GetAutosaveIndex(), snapshots + 1);
  // The click only flags the object. It stays alive until the next tick, which is why the pointer
  // may still be read here but not after the following frame.
  EXPECT_TRUE(sparks->deleteRequested);
  EXPECT_EQ(Editor().GetBrush(), nullptr);
  EXPECT_EQ(video_->selectedObject, nullptr);
  Frame();
  EXPECT_EQ(Find("sparks"), nullptr) << "gone after the next tick";
  EXPECT_EQ(video_->GetObjects().size(), 2u);
}

TEST_F(VideoEditorTest, ADisabledRowsObjectCannotBePickedButAnOpenKeyframeBrushKeepsWorking) {
  Open();
  VideoObject* sparks = Find("sparks");
  Release(kVideoEditorSparksSpot, kLeft);
  ASSERT_NE(Current<VideoKeyframeBrush>(), nullptr) << "a left release without brush edits the object";
  EXPECT_EQ(Current<VideoKeyframeBrush>()->GetObject(), sparks);

  cutscene::VideoTimelineRow* row = Panel().GetRow(2);
  ASSERT_EQ(row->GetObject(), sparks);
  // X acts on the row under the pointer, so the pointer goes to the middle of the row that shows
  // the object.
  Point(row->GetAbsolutePos() + row->GetSize() * 0.5f);
  Key('X');
  EXPECT_FALSE(sparks->animating);
  GoToFrame(20);
  Key('F');
  EXPECT_NE(sparks->GetTimeline().FindKeyframe(20), nullptr) << "the open brush keeps working";

  // With the keyframe brush still open, a release would go to that brush. Without one, the release
  // tries to pick an object.
  Editor().SetBrush(nullptr);
  Release(kVideoEditorSparksSpot, kLeft);
  EXPECT_EQ(Editor().GetBrush(), nullptr);
  // Picking itself passes over the disabled object, so the left and the right button are both
  // covered.
  EXPECT_EQ(Editor().PickObject(kVideoEditorSparksSpot), nullptr);
  Release(kVideoEditorSparksSpot, kRight);
  EXPECT_FALSE(sparks->deleteRequested);
}

// ---- the content going while the editor is open -------------------------------------------------------

TEST_F(VideoEditorTest, ReloadingOrDestroyingTheVideoWhileEditingLeavesNothingHoldingItsObjects) {
  Open();
  Editor().EditObject(Find("sparks"));
  // The brush, the queue and, below, the dragged keyframe each hold a pointer into the video's
  // content. All three are filled so that the reload has to clear each of them.
  Editor().SetQueue(VideoEditor::QueuedBrush::kColor, Find("leaf"));
  SDL_SetModState(KMOD_LSHIFT);
  cutscene::VideoTimelineRow& row = *Panel().GetRow(2);
  // The press lands just inside the row's left edge, on a keyframe at the start, and with Shift
  // down it begins a drag.
  row.OnButtonDown(row.GetAbsolutePos() + Vec2(0.0001f, 0.001f), kLeft);
  SDL_SetModState(KMOD_NONE);
  ASSERT_NE(row.GetDraggedKeyframe(), nullptr);

  // Loading replaces the objects while the editor stays open, so every pointer taken before this
  // line is stale and objects are looked up again by name.
  ASSERT_TRUE(video_->Load("cutscenes/three.lua"));
  EXPECT_EQ(Editor().GetBrush(), nullptr);
  EXPECT_EQ(Editor().GetQueuedObject(), nullptr);
  EXPECT_EQ(row.GetDraggedKeyframe(), nullptr);
  EXPECT_FALSE(Panel().IsDragging());
  // A frame, an update and a render of the row would run into the old objects if one of the
  // pointers had survived the reload.
  Frame();
  row.Update(0.1f);
  row.Render(true);
  EXPECT_EQ(row.GetObject(), Find("sparks")) << "the rows show the new content";

  Editor().EditObject(Find("sparks"));
  // Destroying the video closes its editor too, so the panel is looked up through the UI manager,
  // where it still exists but is hidden.
  video_.reset();
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel(cutscene::VideoEditorPanel::kTimelinePanelName)->IsVisible())
      << "the editor closed with its video";
}

}  // namespace
