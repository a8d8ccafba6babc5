// The game's mini-game kinds as the third start-up phase enters them: each key builds the game's
// class, over any kind registered under the same key before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "game/mf2_sys_opt.h"
#include "game/minigames/mf2_minigame_linkmazeindicator.h"
#include "game/minigames/mf2_minigame_potionswap.h"
#include "game/minigames/mf2_minigame_scaleswap.h"
#include "game/minigames/mf2_minigame_tabbedjigsaw.h"
#include "game/minigames/mf2_minigame_timer.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_factory.h"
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
  };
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
    EXPECT_EQ(typeid(*game), kind.type);
    game->EndGame();
  }
  options.OnShutdown();
}

}  // namespace
