#pragma once

#include <map>
#include <string>
#include <vector>

#include "graphics/image_cache.h"
#include "graphics/render_host.h"
#include "graphics/theora_stream.h"
#include "graphics/video_host.h"
#include "tests/support/log_capture.h"

// The application's window as the renderer sees it, with sizes and flags set by the test; the
// shapes follow from the sizes given to the constructor. Display changes are recorded.
class FakeRenderWindow : public RenderWindow {
 public:
  FakeRenderWindow(int windowWidth, int windowHeight, int desktopWidth, int desktopHeight);

  int GetBackBufferWidth() const override { return backBufferWidth; }
  int GetBackBufferHeight() const override { return backBufferHeight; }
  int GetWindowWidth() const override { return windowWidth; }
  int GetWindowHeight() const override { return windowHeight; }
  int GetDesktopWidth() const override { return desktopWidth; }
  int GetDesktopHeight() const override { return desktopHeight; }
  int GetDesktopBpp() const override { return desktopBpp; }
  bool IsDesktopWide() const override { return desktopWide; }
  bool IsWindowWide() const override { return windowWide; }
  bool IsPortraitDesktop() const override { return portraitNow; }
  bool OrientationChanged() const override { return portraitNow != portraitAtStart; }
  bool IsWideModeChosen() const override { return wideModeChosen; }
  void SetWideModeChosen(bool on) override { wideModeChosen = on; }
  bool IsQuitting() const override { return quitting; }
  bool IsActive() const override { return active; }
  bool IsMinimised() const override { return minimised; }
  bool ChangeResolution(int width, int height, int bitsPerPixel) override;
  bool RestoreResolution() override;
  bool DestroyAppWindow() override;

  int backBufferWidth, backBufferHeight;
  int windowWidth, windowHeight;
  int desktopWidth, desktopHeight;
  int desktopBpp = 32;
  bool desktopWide, windowWide;
  bool portraitNow, portraitAtStart;
  bool wideModeChosen = false;
  bool quitting = false;
  bool active = true;
  bool minimised = false;
  std::vector<std::string> calls;
};

// The application as the renderer sees it, installed for as long as the object lives: a window,
// a configuration map and the full-screen flag set by the test. Draw-offset updates are counted
// and hand the renderer the offsets the test chose.
class FakeRenderHost : public RenderHost {
 public:
  FakeRenderHost(int windowWidth, int windowHeight, int desktopWidth, int desktopHeight)
      : window(windowWidth, windowHeight, desktopWidth, desktopHeight) {
    Install(this);
  }
  ~FakeRenderHost() override {
    if (Current() == this) Install(nullptr);
  }

  RenderWindow* GetRenderWindow() override { return &window; }
  int GetConfigInt(const char* key, int defaultValue) const override;
  bool IsFullScreen() const override { return fullScreen; }
  void UpdateDrawOffsets(bool fullScreen) override;

  FakeRenderWindow window;
  std::map<std::string, int> config;
  bool fullScreen = false;
  int offsetX = 0;
  int offsetY = 0;
  int drawOffsetUpdates = 0;
  std::vector<bool> fullScreenFlagsSeen;  // the flag of each draw-offset update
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
