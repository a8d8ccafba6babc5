#pragma once

#include <memory>
#include <string>

#include "cutscene/cutscene_startup.h"
#include "cutscene/dialog/dialog.h"
#include "tests/support/widget_fixture.h"

namespace dialogtest {

// The dialog files' global tables, written as the game's files are.
struct DialogFiles {
  std::string settings = "DialogData = {}";
  std::string scenes = "DialogScene = {}";
  std::string anims = "DialogAnim = {}";
};

// Settings of a dialog panel "dialog" with the bubble "bubble" and the options "option1" to
// "option3", three slots along the bottom, and the extra keys given.
inline std::string PanelSettings(const std::string& extra = "") {
  return "DialogData = { Panel = 'dialog', TextBubble = 'bubble', OptionWidget = 'option', OptionC = 3, SlotC = 3,"
         " Slot1 = {0.25, 0.9}, Slot2 = {0.5, 0.9}, Slot3 = {0.75, 0.9}, " +
         extra + " }";
}

// The dialog panel: a bubble with its "_text" child, and three options, each with a label child.
constexpr const char* kDialogPanel = R"(Panel = { Name = "dialog", Pos = {0, 0.7}, Size = {1, 0.3}, Children = {
  { Name = "bubble", Pos = {0.1, 0}, Size = {0.8, 0.2}, Children = {
    { Name = "bubble_text", Pos = {0.02, 0.02}, Size = {0.1, 0.1} },
    { Name = "option1", Pos = {0.05, 0.1}, Size = {0.2, 0.04}, Children = { { Name = "option1_label", Size = {0.2, 0.04} } } },
    { Name = "option2", Pos = {0.3, 0.1}, Size = {0.2, 0.04}, Children = { { Name = "option2_label", Size = {0.2, 0.04} } } },
    { Name = "option3", Pos = {0.55, 0.1}, Size = {0.2, 0.04}, Children = { { Name = "option3_label", Size = {0.2, 0.04} } } },
  } },
} })";

// The list variant: the options come from a list widget "option".
constexpr const char* kDialogListPanel = R"(Panel = { Name = "dialog_list", Pos = {0, 0.7}, Size = {1, 0.3}, Children = {
  { Name = "bubble", Pos = {0.1, 0}, Size = {0.8, 0.2} },
  { Name = "option", Type = "list", Pos = {0.1, 0.2}, Size = {0.8, 0.1} },
} })";

// Two characters: "hero" talks by its "Talk" set; "maid" has none, so a dialog plays her slot
// animation + "_talk" while she speaks. Both pictures are 100 × 200 pixels. A picture frame lasts
// one update, so every animation has more frames than any test has updates.
constexpr const char* kHeroCharacter = R"(
Character = { AnimSets = { "Talk" }, Talk = { "Chat" }, Idle = { "Stand" }, Animations = { "Stand", "Chat" } }
HeroFrames = {}
for i = 1, 200 do HeroFrames[i] = "hero.png" end
Stand = { Layers = { { Frames = HeroFrames } } }
Chat = { Layers = { { Frames = HeroFrames } } }
)";
constexpr const char* kMaidCharacter = R"(
Character = { Idle = { "Stand" }, Animations = { "Stand", "Stand_talk", "Curtsy", "Curtsy_talk" } }
MaidFrames = {}
for i = 1, 200 do MaidFrames[i] = "maid.png" end
Stand = { Layers = { { Frames = MaidFrames } } }
Stand_talk = { Layers = { { Frames = MaidFrames } } }
Curtsy = { Layers = { { Frames = MaidFrames } } }
Curtsy_talk = { Layers = { { Frames = MaidFrames } } }
)";

// A fresh process's cutscene and UI state over a working folder holding the two characters and
// the dialog panels, on a 1000 × 500 recording renderer; put back afterwards.
class DialogTest : public WidgetTest {
 protected:
  DialogTest() {
    cutscene::ResetCutsceneState();
    graphics_.AddImage("hero.png", 100, 200);
    graphics_.AddImage("maid.png", 100, 200);
    dir_.Write("character/hero.lua", kHeroCharacter);
    dir_.Write("character/maid.lua", kMaidCharacter);
    dir_.Write("ui/dialog.ui", kDialogPanel);
    dir_.Write("ui/dialog_list.ui", kDialogListPanel);
  }
  ~DialogTest() override { cutscene::ResetCutsceneState(); }

  // Writes the three files and drops what was read before.
  void Use(const DialogFiles& files) {
    dir_.Write("dialog/dialog_data.lua", files.settings);
    dir_.Write("dialog/dialog_scene.lua", files.scenes);
    dir_.Write("dialog/dialog_anim.lua", files.anims);
    cutscene::DialogData::ResetInstance();
    cutscene::DialogAnimData::ResetInstance();
  }

  // Frames of 0.1 s until no actor animates (at most 3 s); the frames it took.
  static int Settle(cutscene::Dialog& dialog) {
    for (int frame = 0; frame < 30; ++frame) {
      if (!AnyAnimates(dialog)) return frame;
      dialog.Update(0.1f);
    }
    return -1;
  }
  static bool AnyAnimates(const cutscene::Dialog& dialog) {
    for (const auto& actor : dialog.GetActors()) {
      if (actor->GetAnimation()) return true;
    }
    return false;
  }
  // Frames of 0.1 s until the dialog is idle without actors (at most 3 s); false when it stays.
  static bool RunToEnd(cutscene::Dialog& dialog) {
    for (int frame = 0; frame < 30 && !(dialog.IsIdle() && dialog.HasNoActors()); ++frame) dialog.Update(0.1f);
    return dialog.IsIdle() && dialog.HasNoActors();
  }
  static const cutscene::DialogActor* ActorNamed(const cutscene::Dialog& dialog, const std::string& name) {
    for (const auto& actor : dialog.GetActors()) {
      if (actor->GetName() == name) return actor.get();
    }
    return nullptr;
  }
};

}  // namespace dialogtest
