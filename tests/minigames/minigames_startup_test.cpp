// The library's start-up and run reset: its kinds are there after StartUp, gone after the
// framework's shutdown and the library's reset, and back after the next StartUp.
#include "minigames/minigames_startup.h"

#include <gtest/gtest.h>

#include <iterator>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/shell/run_state.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/popups/hom_overlay_effect.h"
#include "hom/rooms/hom_room.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "minigames/ambient/hom_environment.h"
#include "minigames/ambient/hom_environment_critters.h"
#include "minigames/common/hom_eye_behavior_minigame.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "minigames/common/hom_minigame_renderhelper.h"
#include "minigames/drawing/hom_minigame_colorblot.h"
#include "minigames/drawing/hom_minigame_inkblot.h"
#include "minigames/drawing/hom_minigame_traceline.h"
#include "minigames/drops/hom_minigame_colordropper.h"
#include "minigames/drops/hom_minigame_colordropper_group.h"
#include "minigames/drops/hom_minigame_drop_combi.h"
#include "minigames/grids/hom_minigame_fillgrid.h"
#include "minigames/grids/hom_minigame_picross.h"
#include "minigames/hoscenes/hom_minigame_ho_subset.h"
#include "minigames/itemanim/hom_minigame_actionanim.h"
#include "minigames/itemanim/hom_minigame_comboanim.h"
#include "minigames/itemanim/hom_minigame_effectsanim.h"
#include "minigames/itemanim/hom_minigame_flyanim.h"
#include "minigames/itemanim/hom_minigame_imageanim.h"
#include "minigames/itemanim/hom_minigame_indicatoranim.h"
#include "minigames/itemanim/hom_minigame_layoutrecipeanim.h"
#include "minigames/itemanim/hom_minigame_matchanim.h"
#include "minigames/itemanim/hom_minigame_popanim.h"
#include "minigames/itemanim/hom_minigame_recipeanim.h"
#include "minigames/itemanim/hom_minigame_rotateanim.h"
#include "minigames/itemanim/hom_minigame_splineanim.h"
#include "minigames/itemanim/hom_minigame_swapanim.h"
#include "minigames/itemanim/hom_minigame_videoanim.h"
#include "minigames/jigsaws/hom_minigame_dominoes.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "minigames/jigsaws/hom_minigame_jigsaw_sort.h"
#include "minigames/jigsaws/hom_minigame_multiround_jigsaw.h"
#include "minigames/jigsaws/hom_minigame_ordered_jigsaw.h"
#include "minigames/links/hom_minigame_linkmatch.h"
#include "minigames/links/hom_minigame_linkpuzzle.h"
#include "minigames/links/hom_minigame_linktrace.h"
#include "minigames/links/hom_minigame_maze.h"
#include "minigames/links/hom_minigame_untangle.h"
#include "minigames/locks/hom_minigame_combi.h"
#include "minigames/locks/hom_minigame_combi_flip.h"
#include "minigames/locks/hom_minigame_combi_switch.h"
#include "minigames/locks/hom_minigame_combi_unique.h"
#include "minigames/locks/hom_minigame_combi_variswitch.h"
#include "minigames/locks/hom_minigame_combi_video.h"
#include "minigames/minigame_editors.h"
#include "minigames/nodepath/hom_minigame_connectthedots.h"
#include "minigames/nodepath/hom_minigame_nodeinfect.h"
#include "minigames/nodepath/hom_minigame_nodepath.h"
#include "minigames/overlays/hom_overlay_anim.h"
#include "minigames/overlays/hom_overlay_tutorial.h"
#include "minigames/overlays/hom_overlay_zoomfade.h"
#include "minigames/overlays/hom_shadow.h"
#include "minigames/puzzle/hom_minigame_puzzlebase.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "minigames/run_state.h"
#include "minigames/sequences/hom_minigame_codesequence.h"
#include "minigames/sequences/hom_minigame_itemstates.h"
#include "minigames/sequences/hom_minigame_musicnotes.h"
#include "minigames/sequences/hom_minigame_password.h"
#include "minigames/sequences/hom_minigame_selection.h"
#include "minigames/sequences/hom_minigame_simonsays.h"
#include "minigames/sequences/hom_minigame_timer.h"
#include "minigames/slides/hom_minigame_layergroup.h"
#include "minigames/slides/hom_minigame_pictureslide.h"
#include "minigames/slides/hom_minigame_unblock.h"
#include "minigames/slides/hom_minigame_vertmatchslide.h"
#include "minigames/swaps/hom_minigame_autopicswap.h"
#include "minigames/swaps/hom_minigame_groupswap.h"
#include "minigames/swaps/hom_minigame_initswap.h"
#include "minigames/swaps/hom_minigame_movescaleswap.h"
#include "minigames/swaps/hom_minigame_multipicswap.h"
#include "minigames/swaps/hom_minigame_multiscaleswap.h"
#include "minigames/swaps/hom_minigame_partswap.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"
#include "minigames/swaps/hom_minigame_scaleindicatorswap.h"
#include "minigames/swaps/hom_minigame_scaleswap.h"
#include "minigames/swaps/hom_minigame_spriteswap.h"
#include "minigames/swaps/hom_minigame_swap_unique.h"
#include "minigames/swaps/hom_minigame_swaplinks.h"
#include "minigames/swaps/hom_minigame_triggerswap.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_base_editor.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_minigame_editor.h"
#include "tests/support/fake_table_editor.h"
#include "tests/support/log_capture.h"
#include "tutorial/tutorial_data.h"
#include "vfx/effects/vfx_eye_behavior.h"

namespace {

// The argument in brackets goes with the key, so this also covers the parsing of a combined kind.
// Without the kind Create gives null, and dynamic_cast turns null into null, so the answer is
// false rather than a crash.
bool BuildsCombo(hom::HOMMinigameBase* minigame) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim =
      hom::HOMMinigameItemAnimFactory::Instance().Create("combo[fade+scale]", minigame);
  return dynamic_cast<hom::HOMMinigameComboAnim*>(anim.get()) != nullptr;
}

// Whether the creature factory makes the environment's tail kind for a simulation of no room.
bool BuildsTailCritter() {
  // The environment is built on a reference to the owner, so the owner is declared first and
  // destroyed last; the critter, declared after both, goes before either.
  hom::HOMItemEnvironment owner(nullptr);
  hom::HOMEnvironment environment(owner);
  std::unique_ptr<hom::HOMEnvironmentCritter> critter =
      hom::HOMEnvironmentCritterFactory::Instance().Create("sprite_tail", environment, nullptr);
  return dynamic_cast<hom::HOMEnvironmentTailCritter*>(critter.get()) != nullptr;
}

// True only if the "minigame_items" key yields this library's class. The test uses it to tell this
// library's registration from what the framework and the engine set up by themselves.
bool BuildsMinigameEyes() {
  std::unique_ptr<vfx::VFXEyeBehavior> behavior = vfx::VFXEyeBehaviorFactory::Instance().Create("minigame_items");
  return dynamic_cast<hom::HOMEyeBehaviorMinigameItems*>(behavior.get()) != nullptr;
}

// The item-animation kinds of this library, by key, with the class each builds.
struct MinigamesKind {
  // The key as a caller would spell it. Several keys may name the same class, so it is the key,
  // not the type, that tells rows apart.
  const char* key;
  // Compared with the typeid of the built object, which is its exact class: an object of a class
  // derived from this one does not match.
  std::type_index type;
};
// The length of this table is also the expected count after start-up, so a row whose key is not
// registered makes the test fail. Keys sharing a class, such as the four "rollimage" ones, differ
// in the flags they are built with.
const MinigamesKind kMinigamesItemAnimKinds[] = {
    {"combo", typeid(hom::HOMMinigameComboAnim)},
    {"picswap", typeid(hom::HOMMinigamePicSwapAnim)},
    {"picswaplock", typeid(hom::HOMMinigamePicSwapLockAnim)},
    {"itemswap", typeid(hom::HOMMinigameItemSwapAnim)},
    {"popanim", typeid(hom::HOMMinigamePopAnim)},
    {"rotate", typeid(hom::HOMMinigameRotateAnim)},
    {"rotate_q", typeid(hom::HOMMinigameRotateAnim)},
    {"video", typeid(hom::HOMMinigameVideoAnim)},
    {"spline_move", typeid(hom::HOMMinigameSplineAnim)},
    {"effects_item", typeid(hom::HOMMinigameEffectsAnim)},
    {"effects_game", typeid(hom::HOMMinigameEffectsAnim)},
    {"effects_game_static", typeid(hom::HOMMinigameEffectsAnim)},
    {"effect_linesmove", typeid(hom::HOMMinigameEffectLinesAnim)},
    {"effect_pathmove", typeid(hom::HOMMinigameEffectLinesAnim)},
    {"effect_lines", typeid(hom::HOMMinigameEffectLinesAnim)},
    {"recipe", typeid(hom::HOMMinigameRecipeAnim)},
    {"recipe_add", typeid(hom::HOMMinigameRecipeAnim)},
    {"recipe_reset", typeid(hom::HOMMinigameRecipeAnim)},
    {"recipe_sel", typeid(hom::HOMMinigameRecipeSelAnim)},
    {"recipe_sel_add", typeid(hom::HOMMinigameRecipeSelAnim)},
    {"recipe_sel_reset", typeid(hom::HOMMinigameRecipeSelAnim)},
    {"recipe_group", typeid(hom::HOMMinigameRecipeGroupAnim)},
    {"swapimage", typeid(hom::HOMMinigameSwapImageAnim)},
    {"fadeimage", typeid(hom::HOMMinigameFadeImageAnim)},
    {"flipimage_v", typeid(hom::HOMMinigameFlipImageAnim)},
    {"flipimage_h", typeid(hom::HOMMinigameFlipImageAnim)},
    {"scaleimage", typeid(hom::HOMMinigameScaleImageAnim)},
    {"rollimage_vu", typeid(hom::HOMMinigameRollImageAnim)},
    {"rollimage_vd", typeid(hom::HOMMinigameRollImageAnim)},
    {"rollimage_hl", typeid(hom::HOMMinigameRollImageAnim)},
    {"rollimage_hr", typeid(hom::HOMMinigameRollImageAnim)},
    {"sweepimage_l", typeid(hom::HOMMinigameSweepImageAnim)},
    {"sweepimage_r", typeid(hom::HOMMinigameSweepImageAnim)},
    {"fadefx", typeid(hom::HOMMinigameFadeFxAnim)},
    {"fly_top", typeid(hom::HOMMinigameFlyAnim)},
    {"fly_bottom", typeid(hom::HOMMinigameFlyAnim)},
    {"fly_left", typeid(hom::HOMMinigameFlyAnim)},
    {"fly_right", typeid(hom::HOMMinigameFlyAnim)},
    {"fly_surround", typeid(hom::HOMMinigameFlyAnim)},
    {"fly_central", typeid(hom::HOMMinigameFlyCentralAnim)},
    {"match_move", typeid(hom::HOMMinigameMatchAnim)},
    {"recipe_layout", typeid(hom::HOMMinigameLayoutRecipeAnim)},
    {"indicatoranim", typeid(hom::HOMMinigameIndicatorAnim)},
    {"actionanim", typeid(hom::HOMMinigameActionAnim)},
};

// Whether the framework's two presentation slots make this library's end delays and layer item.
bool FillsPresentationSlots(hom::HOMMinigameBase& minigame) {
  // The end delay comes through the framework's presentation slot, not straight from a factory, so
  // this checks that the slot itself is filled.
  std::unique_ptr<hom::HOMMinigameEndDelay> delay = hom::HOMMinigamePresentation::CreateEndDelay("graphfx[x]", minigame);
  // Declared before the layer item that is made for it, so the room is destroyed after the item.
  hom::HOMRoom room;
  hom::HOMMinigameLayerItemRequest request;
  request.name = "puzzle_itemanimlayer";
  std::unique_ptr<hom::HOMItem> layer = hom::HOMMinigamePresentation::CreateLayerItem(room, request);
  // Both slots must answer with this library's classes; an empty slot gives null, which makes the
  // whole result false. The objects are released on return in either case.
  return dynamic_cast<hom::HOMMinigameEndDelayGraphFX*>(delay.get()) &&
         dynamic_cast<hom::HOMMinigameRenderHelper*>(layer.get());
}

// The mini-game families of this library, by the key a record's "Type" names.
const MinigamesKind kMinigamesGameKinds[] = {
    {"colordrop", typeid(hom::HOMMinigameColorDropper)},
    {"COLORDROPGROUP", typeid(hom::HOMMinigameColorDropperGroup)},
    {"nodepath", typeid(hom::HOMMinigameNodepath)},
    {"connect_dots", typeid(hom::HOMMinigameConnectTheDots)},
    {"node_infect", typeid(hom::HOMMinigameNodeInfect)},
    {"musicnotes", typeid(hom::HOMMinigameMusicNotes)},
    {"password", typeid(hom::HOMMinigamePassword)},
    {"simonsays", typeid(hom::HOMMinigameSimonSays)},
    {"simonsays_toggle", typeid(hom::HOMMinigameSimonSaysToggle)},
    {"selection", typeid(hom::HOMMinigameSelection)},
    {"codesequence", typeid(hom::HOMMinigameCodeSequence)},
    {"HO_Sequence", typeid(hom::HOMMinigameHOSequence)},
    {"traceline", typeid(hom::HOMMinigameTraceLine)},
    {"inkblot", typeid(hom::HOMMinigameInkblot)},
    {"Inkblot_H", typeid(hom::HOMMinigameInkblotLine)},
    {"inkblot_v", typeid(hom::HOMMinigameInkblotLine)},
    {"ColorBlot", typeid(hom::HOMMinigameColorBlot)},
    {"tangram", typeid(hom::HOMMinigameTanagram)},
    {"ItemStates", typeid(hom::HOMMinigameItemStates)},
    {"pictureslide", typeid(hom::HOMMinigamePictureSlide)},
    {"vertmatchslide", typeid(hom::HOMMinigameVertMatchSlide)},
    {"unblock", typeid(hom::HOMMinigameUnblock)},
    {"untangle", typeid(hom::HOMMinigameUntangle)},
    {"linkmatch", typeid(hom::HOMMinigameLinkMatch)},
    {"LinkMaze", typeid(hom::HOMMinigameLinkMaze)},
    {"linktrace", typeid(hom::HOMMinigameLinkTrace)},
    {"LinkPuzzle", typeid(hom::HOMMinigameLinkPuzzle)},
    {"layergroup", typeid(hom::HOMMinigameLayerGroup)},
    {"combi", typeid(hom::HOMMinigameCombi)},
    {"Picross", typeid(hom::HOMMinigamePicross)},
    {"fillgrid", typeid(hom::HOMMinigameFillGrid)},
    {"Drop_Combi", typeid(hom::HOMMinigameDropCombi)},
    {"combi_unique", typeid(hom::HOMMinigameCombiUnique)},
    {"COMBI_FLIP", typeid(hom::HOMMinigameCombiFlip)},
    {"combi_video", typeid(hom::HOMMinigameCombiVideo)},
    {"combi_rot", typeid(hom::HOMMinigameCombiRot)},
    {"Combi_DragRot", typeid(hom::HOMMinigameCombiDragRot)},
    {"combi_xtrig", typeid(hom::HOMMinigameCombiXTrig)},
    {"COMBI_XTRIGROT", typeid(hom::HOMMinigameCombiXTrigRot)},
    {"combi_switch", typeid(hom::HOMMinigameCombiSwitch)},
    {"Combi_SwitchRot", typeid(hom::HOMMinigameCombiSwitchRot)},
    {"combi_switchmove", typeid(hom::HOMMinigameCombiSwitchMove)},
    {"COMBI_VARISWITCH", typeid(hom::HOMMinigameCombiVariSwitch)},
    {"PictureSwap", typeid(hom::HOMMinigamePictureSwap)},
    {"jigsaw", typeid(hom::HOMMinigameJigsaw)},
    {"ordered_jigsaw", typeid(hom::HOMMinigameOrderedJigsaw)},
    {"Multiround_Jigsaw", typeid(hom::HOMMinigameMultiRoundJigsaw)},
    {"jigsaw_sort", typeid(hom::HOMMinigameJigsawSort)},
    {"dominoes", typeid(hom::HOMMinigameDominoesGame)},
    {"Timer", typeid(hom::HOMMinigameTimer)},
    {"partswap", typeid(hom::HOMMinigamePartSwap)},
    {"GroupSwap", typeid(hom::HOMMinigameGroupSwap)},
    {"spriteswap", typeid(hom::HOMMinigameSpriteSwap)},
    {"initswap", typeid(hom::HOMMinigameInitSwap)},
    {"autopicswap", typeid(hom::HOMMinigameAutoPicSwap)},
    {"multipicswap", typeid(hom::HOMMinigameMultiPicSwap)},
    {"multipicgroupswap", typeid(hom::HOMMinigameMultiPicGroupSwap)},
    {"ScaleSwap", typeid(hom::HOMMinigameScaleSwap)},
    {"multiscaleswap", typeid(hom::HOMMinigameMultiScaleSwap)},
    {"MoveScaleSwap", typeid(hom::HOMMinigameMoveScaleSwap)},
    {"scaleindswap", typeid(hom::HOMMinigameScaleIndicatorSwap)},
    {"triggerswap", typeid(hom::HOMMinigameTriggerSwap)},
    {"LinkSwap", typeid(hom::HOMMinigameSwapLinks)},
    {"uniqueswap", typeid(hom::HOMMinigameSwapUnique)},
    {"TriPeaks", typeid(hom::HOMMinigameTripeaks)},
    {"Puzzle", typeid(hom::HOMMinigamePuzzleBase)},
};

// A puzzle item gets a physics puzzle of this library, whose objects may be of every kind and take
// every visual kind.
bool BuildsPuzzles() {
  // The room has to outlive the item that points to it, hence the order of these two declarations.
  hom::HOMRoom room;
  hom::HOMItemPuzzle item(&room);
  item.SetImage("none");
  const PuzzleVisFactory& visuals = PuzzleVisFactory::Instance();
  const PuzObjFactory& objects = PuzObjFactory::Instance();
  // The puzzle is tested first, so a run without this library's puzzles gives false at once. The
  // kinds are only looked up by key here, not built.
  return dynamic_cast<PuzzleSystem*>(item.GetPuzzle()) && visuals.Find("sprite") && visuals.Find("BIPED") &&
         visuals.Find("item") && objects.Find("pivot") && objects.Find("Pickup") && objects.Find("slider") &&
         objects.Find("swap") && objects.Find("SPIN");
}

// Counts the rows whose key builds exactly the listed class, so a key that builds another class
// lowers the count just as a missing key does. The result is the table's length after start-up and
// 0 after the reset.
int CountBuiltGames() {
  int built = 0;
  hom::HOMRoom room;
  // One record and one room serve all the games. Both are declared outside the loop, so they
  // outlive each game, which is destroyed at the end of its own pass.
  hom::MinigameInfo record;
  record.Name = "board";
  for (const MinigamesKind& kind : kMinigamesGameKinds) {
    std::unique_ptr<hom::HOMMinigameBase> game = hom::HOMMinigameFactory::Instance().Create(kind.key, &record, &room, nullptr);
    // The null test must come first: typeid of a dereferenced null pointer to a polymorphic class
    // throws std::bad_typeid, and after the reset every Create here gives null.
    if (game && std::type_index(typeid(*game)) == kind.type) ++built;
  }
  return built;
}

// Unlike CountBuiltGames, this counts any object that is built, whatever its class; the second
// test compares the classes row by row.
int CountBuiltKinds(hom::HOMMinigameBase* minigame) {
  int built = 0;
  for (const MinigamesKind& kind : kMinigamesItemAnimKinds) {
    // The comparison adds 1 for a built animation and 0 for null; the temporary animation is
    // destroyed at the end of the statement.
    built += hom::HOMMinigameItemAnimFactory::Instance().Create(kind.key, minigame) != nullptr;
  }
  return built;
}

// Takes the process-wide factories and slots through two full runs. The order within a run
// matters: the framework's steps, StartUp, the checks for presence, OnShutdown,
// ResetMinigamesState, the checks for absence, and at the end the run reset.
TEST(MinigamesStartUpTest, TheKindsComeWithStartUpAndLeaveWithTheRunsShutdown) {
  // Being static, the list can be used by the board editor's maker below without a capture, and it
  // outlives anything that maker builds.
  static std::vector<std::string> tableEditors;
  // The shutdown's steps log what a run without data lacks; that is not this test's business.
  LogCapture log;
  // The fake mini-game keeps a pointer to the trace, so the trace is declared first.
  MinigameTrace trace;
  FakeMinigame minigame("puzzle", &trace);
  tutorial::TutorialInfo step;
  // The name is what the tutorial overlay made from this step must carry further down.
  step.name = "hello";
  // Nothing may be registered before the first StartUp. The factories are shared by the whole
  // process, so this also depends on the other test clearing up after itself.
  EXPECT_FALSE(BuildsCombo(&minigame));
  EXPECT_FALSE(BuildsMinigameEyes());
  // The second pass shows that the reset leaves nothing that blocks a new registration, and that
  // StartUp fills everything again instead of doing its work only once per process.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // Made anew for each run, so no option state is carried from the first run into the second.
    hom::HOMSysOpt options;
    options.OnStartUp3();
    // The framework's start-up has run at this point, so the true result after the next line can
    // only come from StartUp.
    EXPECT_FALSE(BuildsMinigameEyes()) << "the framework's steps alone";
    minigames::StartUp();
    EXPECT_TRUE(BuildsCombo(&minigame));
    EXPECT_TRUE(BuildsMinigameEyes());
    // std::size gives an unsigned value; the cast lets it be compared with the int count without a
    // signedness warning.
    EXPECT_EQ(CountBuiltKinds(&minigame), static_cast<int>(std::size(kMinigamesItemAnimKinds)));
    // Compares addresses: the installed engine must be the registry's single instance, not merely
    // some engine.
    EXPECT_EQ(hom::HOMEnvironmentEngine::Installed(), &hom::HOMEnvironmentRegistry::Instance());
    EXPECT_TRUE(BuildsTailCritter());
    EXPECT_TRUE(FillsPresentationSlots(minigame));
    EXPECT_TRUE(BuildsPuzzles());
    EXPECT_EQ(CountBuiltGames(), static_cast<int>(std::size(kMinigamesGameKinds)));
    // The editor library's makers fill the slot at its start-up; the run reset empties it.
    EditorJournal editors;
    // The maker holds a reference to the journal, which lives for this pass only. The reset
    // further down drops the maker before the journal goes out of scope. The explicit unique_ptr
    // to the base class fixes the lambda's return type.
    minigames::MinigameEditors::Install("picross", [&editors](hom::HOMMinigameBase& game) {
      return std::unique_ptr<hom::HOMMinigameEditor>(std::make_unique<FakeMinigameEditor>(game, &editors));
    });
    // Installed as "picross" and asked for as "PICROSS", so the lookup ignores case. The editor is
    // a temporary and is deleted within this statement, which leaves "made gamebase" and "deleted"
    // in the journal.
    EXPECT_NE(minigames::MinigameEditors::Make("PICROSS", minigame), nullptr);
    // A game whose key has no maker gets null, not some default editor, and adds nothing to the
    // journal.
    EXPECT_EQ(minigames::MinigameEditors::Make("fillgrid", minigame), nullptr);
    minigames::MinigameEditors::InstallPuzzleEditor([](PuzzleSystem&) { return nullptr; });
    // The maker takes the board it is given and hands that same board to the fake editor, together
    // with the static list.
    minigames::MinigameEditors::InstallBoardEditor([](TripeaksBoard& board) {
      return std::unique_ptr<TableBaseEditor>(std::make_unique<FakeTableEditor>(&tableEditors, &board, nullptr));
    });
    // Asks only whether a maker is installed; no board editor is built here, so the static list is
    // not touched by this line.
    EXPECT_TRUE(minigames::MinigameEditors::HasBoardEditor());
    // The table-top cards' kinds come with every run's start-up, although their tables stay.
    TripeaksBoard board(nullptr);
    // The temporary tile lives until the end of the full expression, so the raw pointer from get()
    // is still valid when it is compared.
    EXPECT_NE(dynamic_cast<hom::HOMTableTopDeck*>(TableTileFactory::Instance().Create("deck", &board, 0).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<hom::HOMTableTopCard*>(TableTileFactory::Instance().Create("card", &board, 5).get()),
              nullptr);
    // The overlays' transitions come through the framework's slot.
    EXPECT_NE(dynamic_cast<hom::HOMOverlayZoomFade*>(hom::HOMOverlayAnims::Create("zoomfadein", nullptr).get()),
              nullptr);
    // ...and so do their background effects.
    EXPECT_NE(dynamic_cast<hom::HOMBackgroundFade*>(hom::HOMOverlayEffects::Create("darken", nullptr).get()), nullptr);
    // The tutorial's message steps get this library's overlay, named after the step.
    std::unique_ptr<hom::HOMOverlay> message = hom::HOMTutorialOverlays::Create(&step, "tutorial");
    // An ASSERT, because the next lines dereference the message; with null the test has to stop
    // here.
    ASSERT_NE(dynamic_cast<hom::HOMOverlayTutorial*>(message.get()), nullptr);
    EXPECT_EQ(message->GetName(), "hello");
    EXPECT_EQ(message->GetType(), hom::kOverlayTutorial);
    // The framework shuts down first and the library's reset follows. The checks after these two
    // calls describe the state once both have run, not what either one does alone.
    options.OnShutdown();
    minigames::ResetMinigamesState();
    // The end-delay factory is asked directly here, while FillsPresentationSlots goes through the
    // slot: both ways have to come up empty.
    EXPECT_EQ(hom::HOMMinigameEndDelayFactory::Instance().Create("default", minigame), nullptr);
    EXPECT_FALSE(BuildsCombo(&minigame));
    // The same keys that all built an animation before now build none, so no row of the table is
    // left behind from this run.
    EXPECT_EQ(CountBuiltKinds(&minigame), 0);
    // The installed pointer goes back to null, so code asking for the engine between runs gets
    // none.
    EXPECT_EQ(hom::HOMEnvironmentEngine::Installed(), nullptr);
    EXPECT_FALSE(BuildsTailCritter());
    EXPECT_FALSE(FillsPresentationSlots(minigame));
    EXPECT_FALSE(BuildsPuzzles());
    EXPECT_EQ(CountBuiltGames(), 0);
    EXPECT_FALSE(minigames::MinigameEditors::Has("picross"));
    // The maker was there before the shutdown, so this shows the reset clearing it; the picross
    // maker is checked the same way one line earlier.
    EXPECT_FALSE(minigames::MinigameEditors::HasBoardEditor());
    // The board from before the shutdown is still alive and is used again: with the maker gone the
    // call has to give null rather than call an empty function.
    EXPECT_EQ(minigames::MinigameEditors::MakeBoardEditor(board), nullptr);
    EXPECT_FALSE(TableTileFactory::Instance().Has("card"));
    EXPECT_FALSE(TableTileFactory::Instance().Has("deck"));
    // Exactly one editor was made and deleted in this run. A second "made" would mean that the
    // "fillgrid" request or the shutdown had built another.
    EXPECT_EQ(editors, (EditorJournal{"made gamebase", "deleted"}));
    // The slot answers null once it is emptied, so callers can ask at any time without first
    // checking that it is filled.
    EXPECT_EQ(hom::HOMOverlayAnims::Create("zoomfadein", nullptr), nullptr);
    EXPECT_EQ(hom::HOMOverlayEffects::Create("darken", nullptr), nullptr);
    EXPECT_EQ(hom::HOMTutorialOverlays::Create(&step, "tutorial"), nullptr);
    // The slot being empty does not prove that the factory behind it is, so the factory is asked
    // separately.
    EXPECT_FALSE(hom::HOMOverlayAnimFactory::Instance().Has("zoomfadein"));
    // The eye behaviour stays until the run reset takes the factory back to the engine's own.
    app::ResetRunState();
    // Must follow app::ResetRunState, since the library's own reset does not remove this
    // behaviour.
    EXPECT_FALSE(BuildsMinigameEyes());
    // The factory is taken back to its built-in kinds, not emptied: "follow_cursor" has to survive
    // the reset.
    EXPECT_TRUE(vfx::VFXEyeBehaviorFactory::Instance().Has("follow_cursor"));
  }
}

// Several keys share one class and differ only in what they are built with, so after checking each
// class the test reads the edge of the fly kinds and the add and reset modes of the recipe kinds.
TEST(MinigamesStartUpTest, EveryKeyBuildsItsClassWithItsConstructionFlags) {
  LogCapture log;
  MinigameTrace trace;
  FakeMinigame minigame("puzzle", &trace);
  // Runs without the framework's start-up steps, so the item-animation kinds have to come from
  // this call alone.
  minigames::StartUp();
  hom::HOMMinigameItemAnimFactory& factory = hom::HOMMinigameItemAnimFactory::Instance();
  for (const MinigamesKind& kind : kMinigamesItemAnimKinds) {
    SCOPED_TRACE(kind.key);
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = factory.Create(kind.key, &minigame);
    // An ASSERT, as the next line dereferences the animation.
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(std::type_index(typeid(*anim)), kind.type);
  }
  using Edge = hom::HOMMinigameFlyAnim::Edge;
  // The five keys all build HOMMinigameFlyAnim, so the class check above cannot tell them apart.
  // "FLY_SURROUND" is written in capitals on purpose of the lookup: it must find the
  // "fly_surround" row whatever the case.
  const std::pair<const char*, Edge> edges[] = {{"fly_top", Edge::kTop},
                                                {"fly_bottom", Edge::kBottom},
                                                {"fly_left", Edge::kLeft},
                                                {"fly_right", Edge::kRight},
                                                {"FLY_SURROUND", Edge::kSurround}};
  for (const auto& edge : edges) {
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = factory.Create(edge.first, &minigame);
    // The cast is to a reference, so an animation of another class throws std::bad_cast and fails
    // the test instead of giving a null to read from.
    EXPECT_EQ(dynamic_cast<hom::HOMMinigameFlyAnim&>(*anim).GetEdge(), edge.second) << edge.first;
  }
  // The plain keys set neither flag, the "_add" ones only the first and the "_reset" ones only the
  // second; no key sets both.
  const struct {
    const char* key;
    bool add;
    bool reset;
  } modes[] = {{"recipe", false, false},    {"recipe_add", true, false},    {"recipe_reset", false, true},
               {"recipe_sel", false, false}, {"recipe_sel_add", true, false}, {"recipe_sel_reset", false, true}};
  for (const auto& mode : modes) {
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = factory.Create(mode.key, &minigame);
    // The "recipe" and "recipe_sel" families are different classes, so the flags are read through
    // their common base. The reference stays valid only while anim owns the object, that is, to
    // the end of the pass.
    const auto& recipe = dynamic_cast<hom::HOMMinigameRecipeAnimBase&>(*anim);
    EXPECT_EQ(recipe.IsAddMode(), mode.add) << mode.key;
    EXPECT_EQ(recipe.IsResetMode(), mode.reset) << mode.key;
  }
  // No OnShutdown runs in this test, so what StartUp filled is cleared by hand. Left registered,
  // the "combo" kind would make the other test's first check fail if that test ran later in the
  // same process.
  factory.Reset();
  hom::HOMMinigameFactory::Instance().Reset();
  vfx::VFXEyeBehaviorFactory::Instance().Reset();
  // Installing null empties the slot, after which Create gives null again.
  hom::HOMOverlayAnims::Install(nullptr);
  hom::HOMTutorialOverlays::Install(nullptr);
  minigames::ResetMinigamesState();
}

}  // namespace
