/*
 * Fills the framework's factories and hooks with this library's item animations, overlays,
 * environments, end delays, mini-game types, puzzle parts, table-top cards and eye behaviours.
 * Control goes one way: StartUp hands each registering function the factory it should fill, and
 * objects are made later, when the framework asks a factory or hook for them. StartUp keeps no
 * state of its own. Because resets and shutdowns empty several of these places, it belongs at the
 * start of every run, before rooms and games are created.
 */
#include "minigames/minigames_startup.h"

#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/popups/hom_overlay_effect.h"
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
#include "minigames/nodepath/hom_minigame_connectthedots.h"
#include "minigames/nodepath/hom_minigame_nodeinfect.h"
#include "minigames/nodepath/hom_minigame_nodepath.h"
#include "minigames/overlays/hom_overlay_anim.h"
#include "minigames/overlays/hom_overlay_tutorial.h"
#include "minigames/overlays/hom_shadow.h"
#include "minigames/puzzle/hom_minigame_puzzlebase.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"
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
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "vfx/effects/vfx_eye_behavior.h"

namespace minigames {

// A kind that is not registered from here cannot be made by its factory, even though its class is
// linked in, so a new kind needs its line below. Editor makers are not installed here: the slots
// in MinigameEditors are filled by the editor library, and games run without them.
void StartUp() {
  hom::HOMMinigameItemAnimFactory& itemAnims = hom::HOMMinigameItemAnimFactory::Instance();
  // These functions get the factory as an argument instead of fetching it themselves, so the
  // choice of factory stays in this one place. The names an animation answers to are kept with its
  // own source.
  hom::RegisterComboItemAnim(itemAnims);
  hom::RegisterSwapItemAnims(itemAnims);
  hom::RegisterPopItemAnim(itemAnims);
  hom::RegisterRotateItemAnims(itemAnims);
  hom::RegisterSplineItemAnim(itemAnims);
  hom::RegisterVideoItemAnim(itemAnims);
  hom::RegisterEffectsItemAnims(itemAnims);
  hom::RegisterRecipeItemAnims(itemAnims);
  hom::RegisterImageItemAnims(itemAnims);
  hom::RegisterFlyItemAnims(itemAnims);
  hom::RegisterMatchItemAnim(itemAnims);
  hom::RegisterLayoutRecipeItemAnim(itemAnims);
  hom::RegisterIndicatorItemAnim(itemAnims);
  hom::RegisterActionItemAnim(itemAnims);

  // The screen overlays open and close with the transitions of this library.
  hom::HOMOverlayAnimFactory::RegisterTransitions(hom::HOMOverlayAnimFactory::Instance());
  // The framework holds just a function pointer here and does not depend on this library's overlay
  // classes. The factory behind Make was filled in the line above, so it has its transitions by
  // the time an overlay asks for one. The installs that follow use the same kind of hook.
  hom::HOMOverlayAnims::Install(&hom::HOMOverlayAnimFactory::Make);
  // ...and draw the background effects of this library behind their panels.
  hom::HOMOverlayEffects::Install(&hom::HOMBackgroundEffectFactory::Make);
  // The tutorial's message steps show their text on this library's overlay.
  hom::HOMTutorialOverlays::Install(&hom::HOMOverlayTutorial::Make);

  // Here the hook is given an object, the one shared registry, instead of a function to call.
  hom::HOMEnvironmentEngine::Install(&hom::HOMEnvironmentRegistry::Instance());
  // The critters have a factory of their own, separate from the registry installed above, so they
  // are registered separately.
  hom::RegisterEnvironmentCritterKinds(hom::HOMEnvironmentCritterFactory::Instance());

  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  // A hook again, this time for a single function, so the presentation code can get layer items
  // without knowing how they are made.
  hom::HOMMinigamePresentation::SetLayerItemCreator(&hom::CreateMinigameLayerItem);

  // The mini-game types of this library; the framework's shutdown empties their factory.
  hom::HOMMinigameFactory& games = hom::HOMMinigameFactory::Instance();
  // The string is the type key by which the factory finds the maker, so changing one breaks the
  // data that names it. Make is instantiated for the class here, which is why the class's own
  // header has to be included in this file.
  games.Register("colordrop", &hom::HOMMinigameFactory::Make<hom::HOMMinigameColorDropper>, false);
  games.Register("colordropgroup", &hom::HOMMinigameFactory::Make<hom::HOMMinigameColorDropperGroup>, false);
  games.Register("nodepath", &hom::HOMMinigameFactory::Make<hom::HOMMinigameNodepath>, false);
  games.Register("connect_dots", &hom::HOMMinigameFactory::Make<hom::HOMMinigameConnectTheDots>, false);
  // From here on most games register themselves through a function that keeps the key beside the
  // class. For example, RegisterCombiVariSwitchGame passes "combi_variswitch" with the maker of
  // its class. Either form ends in the same factory.
  hom::RegisterNodeInfectGame(games);
  hom::RegisterMusicNotesGame(games);
  hom::RegisterPasswordGame(games);
  hom::RegisterItemStatesGame(games);
  hom::RegisterPictureSlideGame(games);
  hom::RegisterVertMatchSlideGame(games);
  hom::RegisterUnblockGame(games);
  hom::RegisterLayerGroupGame(games);
  hom::RegisterCombiGame(games);
  hom::RegisterPicrossGame(games);
  hom::RegisterFillGridGame(games);
  games.Register("drop_combi", &hom::HOMMinigameFactory::Make<hom::HOMMinigameDropCombi>, false);
  // The lock variants need entries of their own although they build on the combination lock: the
  // factory looks up a key, not a base class. Leaving one out would make its key unknown while the
  // plain lock still worked.
  hom::RegisterCombiUniqueGame(games);
  hom::RegisterCombiFlipGame(games);
  // Registers "combi_video". Its maker is a plain function that creates the lock for a room, the
  // same job the Make template does for the types named directly above.
  hom::RegisterCombiVideoGame(games);
  hom::RegisterCombiRotGames(games);
  hom::RegisterCombiSwitchGames(games);
  hom::RegisterCombiVariSwitchGame(games);
  hom::RegisterPictureSwapGame(games);
  hom::RegisterJigsawGame(games);
  hom::RegisterOrderedJigsawGame(games);
  hom::RegisterMultiRoundJigsawGame(games);
  hom::RegisterJigsawSortGame(games);
  hom::RegisterDominoesGame(games);
  hom::RegisterTimerGame(games);
  hom::RegisterPartSwapGame(games);
  hom::RegisterGroupSwapGame(games);
  hom::RegisterSpriteSwapGame(games);
  hom::RegisterInitSwapGame(games);
  hom::RegisterAutoPicSwapGame(games);
  hom::RegisterMultiPicSwapGames(games);
  hom::RegisterUntangleGame(games);
  hom::RegisterLinkMatchGame(games);
  hom::RegisterLinkMazeGame(games);
  hom::RegisterLinkTraceGame(games);
  hom::RegisterLinkPuzzleGame(games);
  hom::RegisterScaleSwapGame(games);
  hom::RegisterMultiScaleSwapGame(games);
  hom::RegisterMoveScaleSwapGame(games);
  hom::RegisterScaleIndicatorSwapGame(games);
  hom::RegisterTriggerSwapGame(games);
  hom::RegisterSwapLinksGame(games);
  hom::RegisterUniqueSwapGame(games);
  hom::RegisterSimonSaysGames(games);
  hom::RegisterSelectionGame(games);
  hom::RegisterCodeSequenceGame(games);
  hom::RegisterSequenceGame(games);
  hom::RegisterTraceLineGame(games);
  hom::RegisterInkblotGames(games);
  hom::RegisterColorBlotGame(games);
  hom::RegisterTangramGame(games);
  hom::RegisterTripeaksGame(games);
  hom::RegisterPuzzleGame(games);

  // Puzzle items get their physics puzzles from here; the system options' shutdown empties the
  // maker and the run reset the visual kinds.
  hom::HOMItemPuzzle::SetSystemMaker(&PuzzleSystem::Make);
  // The visual kinds go in at every run because the reset drops them; the factory to fill is
  // passed in, as with the other registrations.
  PuzzleVisFactory::RegisterKinds(PuzzleVisFactory::Instance());
  // The puzzle objects have a separate factory from their visuals, so filling one does not fill
  // the other.
  RegisterPuzObjKinds(PuzObjFactory::Instance());

  // The cards of the table-top boards. The tri-peaks tables are read once per process, while the
  // run reset empties the factory, so the kinds are registered at every run rather than at the
  // tables' first load.
  hom::RegisterTableTopCards(TableTileFactory::Instance());

  // Eyes in a mini-game's room follow its pieces and the pointer; the run reset takes the
  // factory back to the engine's own behaviour.
  hom::RegisterMinigameEyeBehaviors(vfx::VFXEyeBehaviorFactory::Instance());
}

}  // namespace minigames
