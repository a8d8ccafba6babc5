/*
 * Answers from the live application objects at each call and keeps no state; without an
 * application or window handler, the window counts as not playing.
 */
#include "app/shell/game_video_host.h"

#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/shell/window_handler.h"
#include "audio/bass_audio.h"

GameVideoHost& GameVideoHost::Instance() {
  static GameVideoHost host;
  return host;
}

bool GameVideoHost::IsAudioAvailable() { return audio::BassAudio::Instance().available; }

bool GameVideoHost::IsWindowPlaying() {
  const WindowHandler* handler = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  return handler && handler->IsActive() && !handler->IsSleepingInBackground();
}

float GameVideoHost::GetSoundVolume() {
  GameRMS* store = GameRMS::Instance();
  // Without a save store the volume is 100.
  return store ? store->GetHeader().soundVolume : 100.0f;
}
