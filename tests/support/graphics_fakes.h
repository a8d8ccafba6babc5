#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/window_handler.h"
#include "graphics/image_cache.h"
#include "graphics/theora_stream.h"
#include "graphics/video_host.h"
#include "tests/support/log_capture.h"

// A window handler with sizes and flags set by the test; display changes are recorded.
class FakeWindowHandler : public WindowHandler {
 public:
  FakeWindowHandler(int windowWidth, int windowHeight, int desktopWidth, int desktopHeight);

  void SetDesktop(int width, int height, int bpp);
  void SetActive(bool active, bool minimised) {
    active_ = active;
    minimised_ = minimised;
  }
  void SetQuitting(bool on) { quitting_ = on; }
  void SetSleepingInBackground(bool on) { backgroundSleep_ = on; }
  void SetPortrait(bool now, bool atStart) {
    portraitNow_ = now;
    portraitAtStart_ = atStart;
  }

  bool ChangeResolution(int width, int height, int bitsPerPixel) override;
  bool RestoreResolution() override;
  bool DestroyAppWindow() override;

  bool changeSucceeds = true;
  std::vector<std::string> calls;
};

// An application with a configuration map; counts draw-offset updates.
class FakeGameApp : public GameApp {
 public:
  explicit FakeGameApp(FakeWindowHandler* handler) : GameApp(handler) {}
  FakeWindowHandler* Handler() const { return static_cast<FakeWindowHandler*>(GetWindowHandler()); }
  int GetConfigInt(const char* key, int defaultValue) const override;
  std::string GetConfigString(const char* key, const std::string& defaultValue) const override;
  void SetGameRMS(std::unique_ptr<GameRMS> store);
  void UpdateDrawOffsets(bool fullScreen) override;

  std::map<std::string, int> config;
  std::map<std::string, std::string> textConfig;
  int drawOffsetUpdates = 0;
};

// Records the calls the renderer makes of its image-cache pool, in order.
class FakeImageCachePool : public ImageCachePool {
 public:
  explicit FakeImageCachePool(std::vector<std::string>* calls)
      : ImageCachePool(-1.0f, 0, true, false), calls_(calls) {}
  ImageCache* NewCache() override { return nullptr; }
  ~FakeImageCachePool() override { calls_->push_back("destroyed"); }
  ImageCache* Acquire(int, int, int, const char*, const char*, int) override;
  void Release(ImageCache*) override { calls_->push_back("Release"); }
  void Reserve(int count, int width, int height, int depth) override;
  void ReleaseDeviceObjects() override { calls_->push_back("ReleaseDeviceObjects"); }
  void ReleaseFreeTargets() override { calls_->push_back("ReleaseFreeTargets"); }
  void FlushFree() override { calls_->push_back("FlushFree"); }
  void DeleteAll() override { calls_->push_back("DeleteAll"); }

 private:
  std::vector<std::string>* calls_;
};

// A stream without a player: the test says whether it has a clip; closes and re-creations are
// counted.
class FakeTheoraStream : public TheoraStream {
 public:
  bool HasClip() const override { return hasClip; }
  void Close() override {
    hasClip = false;
    ++closes;
  }
  void CreateClip() override {
    hasClip = true;
    ++creates;
  }
  bool hasClip = false;
  int closes = 0;
  int creates = 0;

 protected:
  void CreateTexture() override {}
  void UploadFrame() override {}
  void ReleaseTexture() override {}
};

// The application as the video streams see it, installed for as long as the object lives.
class FakeVideoHost : public VideoHost {
 public:
  FakeVideoHost() { Install(this); }
  ~FakeVideoHost() override { Install(nullptr); }

  bool IsAudioAvailable() override { return audioAvailable; }
  bool IsWindowPlaying() override { return windowPlaying; }
  float GetSoundVolume() override { return soundVolume; }

  bool audioAvailable = true;
  bool windowPlaying = true;
  float soundVolume = 100.0f;
};
