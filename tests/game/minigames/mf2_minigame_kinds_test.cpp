// The game's mini-game kinds and screen kinds as the third start-up phase enters them: each key
// builds the game's class, over any kind registered under the same key before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "game/mf2_sys_opt.h"
#include "core/meta_factory.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_minigame_ui.h"
#include "game/mf2_minigame_ui_hoguess.h"
#include "game/minigames/mf2_minigame_hoguess.h"
#include "game/minigames/mf2_minigame_linkmazeindicator.h"
#include "game/minigames/mf2_minigame_potionswap.h"
#include "game/minigames/mf2_minigame_scaleswap.h"
#include "game/minigames/mf2_minigame_tabbedjigsaw.h"
#include "game/minigames/mf2_minigame_timer.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_genui.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_room.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using MF2MinigameKindsTest = GameTablesTest;

TEST_F(MF2MinigameKindsTest, ThirdPhaseEntersEachKindReplacingAnEarlierOne) {
  hom::HOMMinigameFactory& games = hom::HOMMinigameFactory::Instance();
  const struct {
    const char* key;
    const std::type_info& type;
  } kinds[] = {
      {"mf_linkmaze", typeid(MF2MinigameLinkMazeIndicator)},
      {"mf_potionswap", typeid(MF2MinigamePotionSwap)},
      {"mf_scaleswap", typeid(MF2MinigameScaleSwap)},
      {"mf_tabbed_jigsaw", typeid(MF2MinigameTabbedJigsaw)},
      {"MFTiming", typeid(MF2MinigameTimer)},
      {"mf_pickycustomer", typeid(MF2MinigameHOGuess)},
  };
  // One room and one record serve all six games, because each game is ended and destroyed within
  // its own pass of the loop below. Both are declared before the games and so outlive them.
  hom::HOMRoom room;
  hom::MinigameInfo record;
  record.Name = "probe";
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.key);
    // A kind already under the key gives way.
    games.Register(kind.key, &hom::HOMMinigameFactory::Make<hom::HOMMinigamePictureSwap>, true);
  }
  MF2SysOpt options;
  options.OnStartUp3();
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.key);
    std::unique_ptr<hom::HOMMinigameBase> game = games.Create(kind.key, &record, &room, nullptr);
    ASSERT_NE(game, nullptr);
    // The typeid of a dereferenced polymorphic object is its exact dynamic type, so a base class
    // or a further subclass under the key would fail here, where a dynamic_cast could let a
    // subclass pass.
    EXPECT_EQ(typeid(*game), kind.type);
    // The game is ended while the room and record it was created with still exist; the unique_ptr
    // destroys it straight after.
    game->EndGame();
  }
  options.OnShutdown();
}

TEST_F(MF2MinigameKindsTest, ThirdPhaseEntersTheFourteenScreenKindsOverTheFrameworksOwn) {
  using Maker = num::MetaFactory2<hom::HOMMinigameUIBase, hom::HOMRoom*, ui::UIWidget*>;
  hom::HOMMinigameUIFactory& screens = hom::HOMMinigameUIFactory::Instance();
  const struct {
    const char* key;
    const std::type_info& type;
  } kinds[] = {
      {"ui_generic", typeid(MF2GenUI)},
      {"ui_instruction", typeid(MF2GenInstructionUI)},
      {"ui_hint", typeid(MF2GenHintUI)},
      {"ui_prompt", typeid(MF2GenPromptUI)},
      {"ui_zoom", typeid(MF2GenZoomUI)},
      {"ui_zoom_cu", typeid(MF2CloseUpZoomUI)},
      {"UI_HO", typeid(MF2HOUI)},
      {"ui_hosprite", typeid(MF2HOSpriteUI)},
      {"ui_horeverse", typeid(MF2HOReverseUI)},
      {"ui_hofrog", typeid(MF2HOFrogUI)},
      {"ui_hocomposite", typeid(MF2HOCompositeUI)},
      {"ui_hopair", typeid(MF2HOPairUI)},
      {"ui_pickycustomer", typeid(MF2HOGuessUI)},
      {"ui_pickycustomer_vo", typeid(MF2HOGuessVOUI)},
  };
  // HOMGenUI goes under all fourteen keys before the phase runs, so a key the phase left out would
  // still create a screen but fail the type comparison below.
  for (const auto& kind : kinds) screens.Register(kind.key, &Maker::Make<hom::HOMGenUI>, true);
  MF2SysOpt options;
  options.OnStartUp3();
  hom::HOMRoom room;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.key);
    std::unique_ptr<hom::HOMMinigameUIBase> screen = screens.Create(kind.key, &room, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(typeid(*screen), kind.type);
  }
  options.OnShutdown();
  // The game's UI singleton is dropped at the end so that it does not carry over into the next
  // test.
  MF2GameUI::ResetInstance();
}

}  // namespace
