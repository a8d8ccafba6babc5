/*
 * Keeps the one guide in a function-local slot that Instance fills when empty and ResetInstance
 * empties, which invalidates references handed out earlier.
 */
#include "game/mf2_strategy_guide.h"

#include <memory>

namespace {

std::unique_ptr<MF2StrategyGuide>& RunGuide() {
  static std::unique_ptr<MF2StrategyGuide> guide;
  return guide;
}

}  // namespace

MF2StrategyGuide& MF2StrategyGuide::Instance() {
  std::unique_ptr<MF2StrategyGuide>& guide = RunGuide();
  if (!guide) guide = std::make_unique<MF2StrategyGuide>();
  return *guide;
}

void MF2StrategyGuide::ResetInstance() { RunGuide().reset(); }
