/*
 * Supplies the defaults a derived object falls back on: every operation reports failure until it
 * is overridden.
 */
#include "core/game_base.h"

namespace editor {

GameBase::~GameBase() = default;

bool GameBase::Save(const std::string& /*path*/) { return false; }

bool GameBase::Load(const std::string& /*path*/) { return false; }

bool GameBase::Clear() { return false; }

std::string GameBase::GetTypeName() const { return "gamebase"; }

}  // namespace editor
