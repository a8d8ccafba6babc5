// The room's audio around a story played over it.
#include "hom/audio/hom_audio_manager.h"
#include "hom/items/hom_ambient_player.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void HOMRoom::SuspendAudio(AmbientLoops loops) {
  // A room shown outside the story plays no music nor sounds of its own.
  if (IsStandalone()) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  audio.StopMusic();
  if (loops == AmbientLoops::kWithout) return;
  StopAmbient(AmbientLoops::kWith);
  audio.ReleaseRoomOwners(this);
}

void HOMRoom::ResumeAudio(AmbientLoops loops) {
  if (IsStandalone()) return;
  HOMAudioManager::Instance().PlayRoomMusic(this);
  if (loops == AmbientLoops::kWith) StartAmbient(AmbientLoops::kWith, AmbientStart::kRestart);
}

}  // namespace hom
