/*
 * Gives the video editor's tests a small game folder, a video of three objects and short ways to
 * drive its editor. The constructor writes the panel and video files and installs the editor
 * maker; Open then loads the video and toggles the editor, after which the accessors and input
 * helpers can be used. Input goes through the video's own handlers, so brushes and panels get it
 * by the path the video gives them. The managers for UI, sprites, keys and debug drawing are
 * shared by the whole process, which is why the destructor puts them back.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cutscene/vfx_entry_editor.h"
#include "cutscene/video/object_timeline.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "editor/cutscene/video_editor.h"
#include "editor/cutscene/video_editor_host.h"
#include "editor/cutscene/video_editor_panel.h"
#include "editor/cutscene/video_timeline_row.h"
#include "graphics/dd_man.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

// A video whose open editor the test can reach.
class ReachableVideo : public cutscene::Video {
 public:
  // The result is null while no editor is open, and also when the open editor is of another type.
  cutscene::VideoEditorHost* GetHost() const { return dynamic_cast<cutscene::VideoEditorHost*>(GetEditor()); }
};

// The object panel: eight entries and six check boxes at the screen's right; the timeline
// panel: a label, the scrub slider (0.2 to 0.8 wide) and the two arrows at the bottom.
constexpr const char* kVideoObjectPanelFile =
    "local children = {}\n"
    "local entries = { 'NameEntry', 'XEntry', 'YEntry', 'RotEntry', 'ScaleEntry', 'ImageEntry', 'SFXEntry', 'EventEntry' }\n"
    "for i = 1, #entries do children[#children + 1] = { Name = entries[i], CanEdit = 1, Pos = { 0.0, 0.03 * i },"
    " Size = { 0.1, 0.03 } } end\n"
    "local boxes = { 'VisibleEntry', 'FlippedEntry', 'AdditiveEntry', 'ClickableEntry', 'CanMaskEntry', 'IsMaskEntry' }\n"
    "for i = 1, #boxes do children[#children + 1] = { Name = boxes[i], Type = 'checkbox', Pos = { 0.0, 0.3 + 0.03 * i },"
    " Size = { 0.03, 0.03 } } end\n"
    "Panel = { Name = 'editor_videobj', Pos = { 0.85, 0.0 }, Size = { 0.15, 0.6 }, BlockAll = true, Children = children }\n";
// The panel spans the full width, so the slider's 0.2 and 0.6 are screen fractions too: the middle
// of the time axis lies at 0.2 + 0.5 × 0.6 = 0.5. The timeline rows depend on this slider; a panel
// without it gets no rows.
constexpr const char* kVideoTimelinePanelFile =
    "Panel = { Name = 'editor_timeline', Pos = { 0.0, 0.7 }, Size = { 1.0, 0.3 }, Children = {\n"
    "  { Name = 'ScrubTxt', Pos = { 0.0, 0.0 }, Size = { 0.1, 0.03 } },\n"
    "  { Name = 'scrub', Type = 'slider', Pos = { 0.2, 0.0 }, Size = { 0.6, 0.03 } },\n"
    "  { Name = 'ArrowUp', Pos = { 0.9, 0.05 }, Size = { 0.03, 0.03 } },\n"
    "  { Name = 'ArrowDown', Pos = { 0.9, 0.2 }, Size = { 0.03, 0.03 } } } }\n";
constexpr const char* kVideoSelectionPanelFile =
    "local children = { { Name = 'ArrowUp' }, { Name = 'ArrowDown' }, { Name = 'Exit' }, { Name = 'Slider' } }\n"
    "for i = 1, 19 do children[#children + 1] = { Name = 'Entry' .. i, Pos = { 0.0, 0.04 * i }, Size = { 0.2, 0.04 } } end\n"
    "Panel = { Name = 'editor_selection', Pos = { 0.7, 0.0 }, Size = { 0.3, 1.0 }, BlockAll = true, Children = children }\n";
constexpr const char* kVideoSpritePanelFile =
    "local children = { { Name = 'ArrowUp' }, { Name = 'ArrowDown' }, { Name = 'Exit' } }\n"
    "for i = 1, 36 do\n"
    "  children[#children + 1] = { Name = 'Entry' .. i, Pos = { 0.0, 0.02 * i }, Size = { 0.04, 0.02 } }\n"
    "  children[#children + 1] = { Name = 'Text' .. i, Pos = { 0.1, 0.02 * i }, Size = { 0.1, 0.02 } }\n"
    "end\n"
    "Panel = { Name = 'editor_panel', Pos = { 0.7, 0.0 }, Size = { 0.3, 1.0 }, BlockAll = true, Children = children }\n";

// Three objects: a sprite showing "oak" at (0.2, 0.2), a biped and a particle system at
// (0.5, 0.3) of size 0.1, with IDs 0 to 2 and keyframes at frames 0, 6 and 30 (the particle
// system's frame 6 plays "sfx/chime.wav" and raises "RING").
constexpr const char* kThreeObjectVideo =
    "VideoObjects = {\n"
    "  { Type = 'sprite', Name = 'leaf', ID = 0, Vis = 'sprite', VisImage = 'oak', Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 },"
    "    Timeline = { { Frame = 0, Pos = { 0.2, 0.2 }, Image = 'oak' }, { Frame = 30, Pos = { 0.25, 0.2 }, Image = 'oak' } } },\n"
    "  { Type = 'biped', Name = 'walker', ID = 1, Vis = 'biped', Pos = { 0.7, 0.2 }, Size = { 0.1, 0.1 },"
    "    Timeline = { { Frame = 0, Pos = { 0.7, 0.2 } }, { Frame = 30, Pos = { 0.7, 0.25 } } } },\n"
    "  { Type = 'partsys', Name = 'sparks', ID = 2, Vis = 'p2d', Pos = { 0.5, 0.3 }, Size = { 0.1, 0.1 },"
    "    Timeline = { { Frame = 0, Pos = { 0.5, 0.3 } },"
    "      { Frame = 6, Pos = { 0.5, 0.3 }, TriggerSound = 'sfx/chime.wav', TriggerEvent = 'RING' },"
    "      { Frame = 30, Pos = { 0.5, 0.3 } } } },\n"
    "}\n";

// The video of three objects loaded from its file, the "video" editor maker installed, the panel
// files and the side panels' files in the game folder, and the sprite "oak" loaded.
class VideoEditorTest : public EditorTest {
 protected:
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  // All of this must stand before Open: the files are read from there on, and ToggleEditor needs
  // the installed maker to build the editor. A test that wants other files overwrites or removes
  // them before it calls Open.
  VideoEditorTest() {
    dir_.Write("framework/editor_videobj.ui", kVideoObjectPanelFile);
    dir_.Write("framework/editor_timeline.ui", kVideoTimelinePanelFile);
    dir_.Write("framework/editor_selection.ui", kVideoSelectionPanelFile);
    dir_.Write("framework/editor_panel.ui", kVideoSpritePanelFile);
    dir_.Write("cutscenes/three.lua", kThreeObjectVideo);
    AddSpriteSet("oak");
    cutscene::VFXEntryEditorMakers::Install(cutscene::Video::kTypeKey, &cutscene::MakeVideoEntryEditor);
    dd::DDMan::Instance().Clear();
  }
  // The editor is closed and the video destroyed first, while the panels they use still exist. The
  // timeline rows belong to the UI manager and outlive the video, so RemoveAllPanels has to follow
  // for the next test to start without them.
  ~VideoEditorTest() override {
    SDL_SetModState(KMOD_NONE);
    input::KeyboardManager::Instance().KeyUp('A');
    // ToggleEditor would open a closed editor, hence the check that one is open.
    if (video_ && video_->IsEditing()) video_->ToggleEditor();
    video_.reset();
    cutscene::VFXEntryEditorMakers::Reset();
    ui::UIManager::Instance().SetTextFocus(nullptr);
    ui::UIManager::Instance().SetUIActive(true);
    ui::UIManager::Instance().RemoveAllPanels();
    ui::SpriteSet::Instance().Reset();
    dd::DDMan::Instance().Clear();
  }

  // The image is registered under the same file name that the sprite description refers to, so
  // both names must change together.
  void AddSpriteSet(const std::string& name) {
    graphics_.AddImage(name + ".png", 32, 32);
    ui::SpriteDesc desc;
    desc.name = name;
    desc.imageFile = name + ".png";
    ui::SpriteSet::Instance().AddSprite(desc);
  }

  // Loads the video and opens its editor.
  void Open() {
    video_ = std::make_unique<ReachableVideo>();
    ASSERT_TRUE(video_->Load("cutscenes/three.lua"));
    video_->Tick(0.0f, true);
    video_->ToggleEditor();
    ASSERT_NE(video_->GetHost(), nullptr);
    UseDialogs(Editor());
  }

  // This accessor and Panel go through the host without a check, so they may be used only while
  // the editor is open.
  cutscene::VideoEditor& Editor() const { return video_->GetHost()->GetVideoEditor(); }
  cutscene::VideoEditorPanel& Panel() const { return video_->GetHost()->GetPanel(); }
  cutscene::VideoObject* Object(size_t index) const { return video_->GetObjects()[index]; }
  cutscene::VideoObject* Find(const std::string& name) const { return video_->FindObject(name); }
  template <typename Brush>
  Brush* Current() const {
    // Null means that no brush is active or that the active one is of another type, so a test can
    // check the kind of brush with it.
    return dynamic_cast<Brush*>(Editor().GetBrush());
  }

  // The modifiers are set just for this key press and cleared afterwards, even those a test had
  // set itself. A test that needs Shift or Ctrl during pointer events sets the SDL state around
  // them on its own.
  void Key(int code, SDL_Keymod modifiers = KMOD_NONE) {
    SDL_SetModState(modifiers);
    input::KeyState key;
    key.code = code;
    key.down = true;
    video_->OnKeyDown(key);
    SDL_SetModState(KMOD_NONE);
  }
  void Point(const Vec2& at) { video_->OnMouseMove(at, 0); }
  // The pointer is moved first, so that whatever follows its position already knows the place
  // where the button goes up.
  void Release(const Vec2& at, int button) {
    Point(at);
    video_->OnMouseUp(at, button);
  }
  // One frame of the video: its tick (the panel's and the editor's update) and its drawing.
  void Frame() {
    video_->Tick(1.0f / 60.0f, false);
    video_->Render(Vec2(0.0f, 0.0f), 1.0f);
  }
  // At 30 frames a second, frame 6 sets the clock to 0.2 s.
  void GoToFrame(int frame) { video_->SetTime(static_cast<float>(frame) * video_->GetFrameTime()); }

  // The debug texts printed since the last call.
  std::vector<std::string> TakePrints() {
    // The font manager's list goes on growing and printsSeen_ marks the end of the part already
    // returned. The mark starts at 0, so the first call also returns prints from before the test;
    // tests call this once to discard those before they draw. If the list has become shorter than
    // the mark, nothing is returned and the mark moves back to the new end.
    const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
    std::vector<std::string> texts;
    for (size_t i = std::min(printsSeen_, prints.size()); i < prints.size(); ++i) texts.push_back(prints[i].text);
    printsSeen_ = prints.size();
    return texts;
  }

  std::unique_ptr<ReachableVideo> video_;
  size_t printsSeen_ = 0;
};
