#include "app/shell/game_audio_host.h"

#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/shell/window_handler.h"
#include "ui/ui_version_replacer.h"

GameAudioHost& GameAudioHost::Instance() {
  static GameAudioHost host;
  return host;
}

bool GameAudioHost::GetStoredVolumes(Volumes& out) {
  GameRMS* store = GameRMS::Instance();
  if (!store) return false;
  const GameRMS::HEADER& header = store->GetHeader();
  out.sound = header.soundVolume;
  out.music = header.musicVolume;
  out.voice = header.voiceVolume;
  return true;
}

bool GameAudioHost::GetLanguage(std::string& out) {
  GameRMS* store = GameRMS::Instance();
  if (!store) return false;
  out = store->GetLanguage();
  return true;
}

bool GameAudioHost::MatchVersion(const std::string& tags) { return UIVersionReplacer::Instance().MatchVersion(tags); }

bool GameAudioHost::IsWindowActive() {
  const WindowHandler* handler = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  return handler && handler->IsActive();
}
