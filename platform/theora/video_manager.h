#pragma once

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace theora {

class AudioInterfaceFactory;
class VideoClip;

// Pixel layouts a clip can deliver.
enum OutputMode {
  kOutputBGRX = 5,  // 4 bytes per pixel: blue, green, red, unused
};

// The video player: owns the clips and the worker threads that decode them ahead.
//
// Everything here is called on the main thread, except the log function, which the player may
// call on any of its threads (one whole line per call). Once per frame the main thread calls
// Update(dt): it advances the clocks of the playing clips and hands the sound they have reached
// to their audio sinks.
class VideoManager {
 public:
  using LogFunction = void (*)(const std::string& line);

  static constexpr int kDefaultPrecachedFrames = 4;

  explicit VideoManager(int workerThreads = 1);
  // Destroys the remaining clips (joining their work) and stops the worker threads.
  ~VideoManager();
  VideoManager(const VideoManager&) = delete;
  VideoManager& operator=(const VideoManager&) = delete;

  // The manager most recently made and not yet destroyed, or null.
  static VideoManager* GetCurrent();
  static std::string GetVersionString();

  void SetLogFunction(LogFunction function) { log_.store(function); }
  // The factory asked for a sink by each clip with sound made afterwards; not owned.
  void SetAudioInterfaceFactory(AudioInterfaceFactory* factory) { audioFactory_ = factory; }
  AudioInterfaceFactory* GetAudioInterfaceFactory() const { return audioFactory_; }

  // Clips made afterwards refuse frames wider or higher than this (the renderer's texture
  // limit), and than kMaxFrameSide in any case.
  void SetMaxFrameSize(int side) { maxFrameSide_ = side; }

  int GetNumWorkerThreads() const { return static_cast<int>(workers_.size()); }
  // At least one; work in progress finishes before the threads change.
  void SetNumWorkerThreads(int count);

  // Opens the Ogg Theora file at `path`. `precachedFrames` is the size of the decoded-frame
  // queue (0: kDefaultPrecachedFrames); with `powerOfTwoStride` frame rows are the smallest
  // power of two ≥ the width long, else the width. Returns null, with a log line, when the file
  // cannot be played (the reason stays for GetOpenError). The clip starts playing at once.
  VideoClip* CreateVideoClip(const std::string& path, OutputMode mode = kOutputBGRX,
                             int precachedFrames = 0, bool powerOfTwoStride = true);
  // Why the last CreateVideoClip returned null.
  const std::string& GetOpenError() const { return openError_; }
  // Waits for the clip's decoding to stop, calls its sink's Destroy and frees it.
  void DestroyVideoClip(VideoClip* clip);

  // Advances every playing clip's clock by `seconds` and pushes the sound it has reached.
  void Update(float seconds);

 private:
  friend class VideoClip;

  void Log(const std::string& line) const;
  void WakeWorkers();
  void StartWorkers(int count);
  void StopWorkers();
  void WorkerLoop();
  VideoClip* PickClip();

  std::atomic<LogFunction> log_{nullptr};
  AudioInterfaceFactory* audioFactory_ = nullptr;
  int maxFrameSide_ = INT_MAX;
  std::string openError_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;  // guards the list, the clips' busy flags and stopping_
  std::condition_variable workAvailable_;
  std::condition_variable clipIdle_;
  std::vector<VideoClip*> clips_;
  bool stopping_ = false;
};

}  // namespace theora
