/*
 * Sends the bonus menu's guide and cutscene list to the game's own classes.
 */
#include "game/mf2_ce_bonus_ui.h"

#include <memory>
#include <string>

#include "game/mf2_strategy_guide.h"

void MF2CEBonusUI::OpenGuide() { MF2StrategyGuide::Instance().ShowPage(std::string(), std::string()); }

void MF2CEBonusUI::CreateCutsceneList() { AddSubScreen(std::make_unique<MF2CECutsceneListUI>()); }
