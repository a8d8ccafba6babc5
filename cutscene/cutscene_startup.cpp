#include "cutscene/cutscene_startup.h"

#include <string>

#include "cutscene/actors/character.h"
#include "cutscene/actors/cutscene.h"
#include "cutscene/cache_release.h"

namespace cutscene {

namespace {

void ReloadCharacterSprites(const std::string& name) { CharacterData::Instance().ReloadSprites(name); }

}  // namespace

void StartUp() { CacheRelease::InstallCharacter(&ReloadCharacterSprites); }

void ResetCutsceneState() {
  CacheRelease::InstallCharacter(nullptr);
  CharacterData::ResetInstance();
  Actor::ResetCreationCount();
  ActorCutscene::UseFrameTimer(nullptr);
  Character::SetVoiceLevelSource(nullptr);
}

}  // namespace cutscene
