#include "minigames/run_state.h"

#include "minigames/ambient/hom_environment.h"
#include "minigames/common/hom_eye_behavior_minigame.h"
#include "minigames/common/hom_item_links.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "minigames/minigame_editors.h"
#include "minigames/overlays/hom_overlay_anim.h"
#include "minigames/overlays/hom_shadow.h"
#include "minigames/puzzle/puzobj_base.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "minigames/sequences/hom_minigame_musicnotes.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tangram/hom_minigame_tanagram.h"

namespace minigames {

void ResetMinigamesState() {
  // The rooms have deleted their environments by now; none may stay findable into the next run.
  hom::HOMEnvironmentRegistry::Instance().Reset();
  // The framework's shutdown has emptied the creator slot that pointed at the factory.
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
  hom::HOMItemLinks::ResetLinkIds();
  // The framework's shutdown has uninstalled the maker; the transitions' names go too.
  hom::HOMOverlayAnimFactory::Instance().Reset();
  // The overlays deleted their effects; a blur left listed would suppress the next run's.
  hom::HOMBackgroundBlur::ResetLiveBlurs();
  // A test or tool may have put its own melody table in place of the process's.
  hom::HOMMinigameMusicNotes::UseMelodyTable(nullptr);
  // The data tables live on, but the start-up registers the tile kinds again at the next run.
  TableTileFactory::Instance().Reset();
  hom::HOMTableTopCard::UseMovementTable(nullptr);
  hom::HOMMinigameTanagram::UseTangramTable(nullptr);
  hom::HOMMinigameTripeaks::UseLayoutTable(nullptr);
  // The editor library installs its makers again at the next run's start-up.
  minigames::MinigameEditors::Reset();
  // The puzzle items are gone with their rooms; the next start-up registers the kinds again.
  PuzObjFactory::Instance().Clear();
  PuzzleVisFactory::Instance().Clear();
  // The rooms deleted their eyes, and with them their behaviours.
  hom::HOMEyeBehaviorMinigameBase::ForgetLiveBehaviors();
}

}  // namespace minigames
