#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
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

// A render target without a device: Create takes the size; "clear <ARGB hex>", "begin",
// "end" and "bind <stage>" go into the calls, in order. BeginRender answers beginSucceeds.
class RecordingImageCache : public ImageCache {
 public:
  explicit RecordingImageCache(std::vector<std::string>* calls) : calls_(calls) {}
  bool Create(uint32_t width, uint32_t height, uint32_t depth) override;
  void Clear(uint32_t colour) override;
  bool BeginRender() override;
  void EndRender() override;
  void Release() override {}
  bool Recreate() override { return true; }
  // Records "bind <stage>"; with an image, also puts it on the renderer's stage, so that a
  // recording renderer names it in its draws.
  void Bind(int stage) override;

  bool beginSucceeds = true;
  ::Image* boundImage = nullptr;  // not owned

 private:
  std::vector<std::string>* calls_;
};

// Records the calls the renderer makes of its image-cache pool, in order. Acquire answers the
// caches of `lendFirst` one by one, then `lent` (none by default), and keeps what was asked in `lastAcquire` as
// "<width>x<height>x<depth> <source> <function> <line>".
class FakeImageCachePool : public ImageCachePool {
 public:
  explicit FakeImageCachePool(std::vector<std::string>* calls)
      : ImageCachePool(-1.0f, 0, true, false), calls_(calls) {}
  ImageCache* NewCache() override { return nullptr; }
  ~FakeImageCachePool() override { calls_->push_back("destroyed"); }
  ImageCache* Acquire(int width, int height, int depth, const char* source, const char* function,
                      int line) override;
  void Release(ImageCache*) override { calls_->push_back("Release"); }
  void Reserve(int count, int width, int height, int depth) override;
  void ReleaseDeviceObjects() override { calls_->push_back("ReleaseDeviceObjects"); }
  void ReleaseFreeTargets() override { calls_->push_back("ReleaseFreeTargets"); }
  void FlushFree() override { calls_->push_back("FlushFree"); }
  void DeleteAll() override { calls_->push_back("DeleteAll"); }

  ImageCache* lent = nullptr;  // not owned
  std::deque<ImageCache*> lendFirst;  // not owned
  std::string lastAcquire;

 private:
  std::vector<std::string>* calls_;
};

// A stream without a player: the test says whether it has a clip, a frame and whether it has
// finished; closes, re-creations, updates, pauses and waits for a frame are recorded.
class FakeTheoraStream : public TheoraStream {
 public:
  FakeTheoraStream() = default;
  // A stream of the file whose frames are width × height pixels, drawn with the texture
  // coordinates (0, 0) to scale; it has a clip and a frame.
  FakeTheoraStream(const std::string& file, uint32_t width, uint32_t height, Vec2 scale);

  bool HasClip() const override { return hasClip; }
  void Close() override {
    hasClip = false;
    ++closes;
  }
  void CreateClip() override {
    hasClip = true;
    ++creates;
  }
  bool HasFrame() const override { return hasFrame; }
  bool IsFinished() const override { return finished; }
  bool Update() override {
    ++updates;
    return true;
  }
  void Pause(bool pause) override { pauses.push_back(pause); }
  bool WaitForFrame(int milliseconds, int polls) override {
    waits.emplace_back(milliseconds, polls);
    return hasFrame;
  }
  // The clip's time and length as the stream reports them.
  void SetClock(float time, float length) {
    time_ = time;
    duration_ = length;
  }

  bool hasClip = false;
  bool hasFrame = false;
  bool finished = false;
  int closes = 0;
  int creates = 0;
  int updates = 0;
  std::vector<bool> pauses;
  std::vector<std::pair<int, int>> waits;  // milliseconds and polls of each wait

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
