/*
 * Points GameRMS::instance_ at the store; destruction leaves null, not the previous store.
 */
#include "tests/support/rms_instance.h"

#include "app/game_rms.h"

ScopedRmsInstance::ScopedRmsInstance(GameRMS* store) { GameRMS::instance_ = store; }

ScopedRmsInstance::~ScopedRmsInstance() { GameRMS::instance_ = nullptr; }
