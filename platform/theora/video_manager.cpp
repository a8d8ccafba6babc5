/*
 * Runs the clips on a pool of worker threads. A worker picks an idle clip under the manager's
 * mutex, marks it busy and decodes one step with the mutex released; with nothing to do it sleeps
 * until a new clip, a popped or dropped frame, a seek or a stop wakes it. Creating and destroying
 * clips and the per-frame Update are left to the main thread.
 */
#include "platform/theora/video_manager.h"

#include <theora/codec.h>

#include <algorithm>
#include <memory>

#include "platform/theora/audio_interface.h"
#include "platform/theora/clip_decoder.h"
#include "platform/theora/video_clip.h"

namespace theora {
namespace {

std::atomic<VideoManager*> currentManager{nullptr};

}  // namespace

VideoManager::VideoManager(int workerThreads) {
  StartWorkers(std::max(1, workerThreads));
  currentManager.store(this);
}

VideoManager::~VideoManager() {
  VideoManager* self = this;
  // Clears the pointer only if it still names this manager; a newer one stays current.
  currentManager.compare_exchange_strong(self, nullptr);
  while (!clips_.empty()) DestroyVideoClip(clips_.back());
  StopWorkers();
}

VideoManager* VideoManager::GetCurrent() { return currentManager.load(); }

std::string VideoManager::GetVersionString() {
  return std::string("1.0 (") + th_version_string() + ")";
}

void VideoManager::SetNumWorkerThreads(int count) {
  count = std::max(1, count);
  if (count == GetNumWorkerThreads()) return;
  StopWorkers();
  StartWorkers(count);
}

VideoClip* VideoManager::CreateVideoClip(const std::string& path, OutputMode mode,
                                         int precachedFrames, bool powerOfTwoStride) {
  if (mode != kOutputBGRX) {
    openError_ = "unsupported output mode " + std::to_string(mode);
    Log("Unsupported output mode " + std::to_string(mode) + " for video clip " + path);
    return nullptr;
  }
  auto decoder = std::make_unique<ClipDecoder>();
  if (!decoder->Open(path, powerOfTwoStride, maxFrameSide_, &openError_)) {
    Log("Unable to open video clip " + path + ": " + openError_);
    return nullptr;
  }
  openError_.clear();
  const ClipFormat& format = decoder->GetFormat();
  Log("Opened video clip " + path + " (" + std::to_string(format.width) + "x" +
      std::to_string(format.height) + ", " + std::to_string(format.fps) + " fps, " +
      std::to_string(format.duration) + " s" +
      (format.audioChannels > 0 ? ", sound " + std::to_string(format.audioChannels) + "ch " +
                                      std::to_string(format.audioRate) + " Hz"
                                : std::string()) +
      ")");
  // Moving the unique_ptr leaves the decoder itself where it is, so format stays valid below.
  auto* clip = new VideoClip(this, path, std::move(decoder),
                             precachedFrames > 0 ? precachedFrames : kDefaultPrecachedFrames);
  if (format.audioChannels > 0 && audioFactory_) {
    clip->audio_ = audioFactory_->CreateInstance(clip, format.audioChannels, format.audioRate);
  }
  {
    // Listed only once audio_ is set, since a worker may start at once and DecodeStep drops sound
    // when there is no sink.
    std::lock_guard<std::mutex> lock(mutex_);
    clips_.push_back(clip);
  }
  workAvailable_.notify_all();
  return clip;
}

void VideoManager::DestroyVideoClip(VideoClip* clip) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = std::find(clips_.begin(), clips_.end(), clip);
    if (it == clips_.end()) return;
    // Taken off the list first so that no worker picks it again; the wait then covers a step
    // already running and lets go of the mutex meanwhile.
    clips_.erase(it);
    clipIdle_.wait(lock, [clip] { return !clip->busy_; });
  }
  if (clip->audio_) clip->audio_->Destroy();
  delete clip;
}

void VideoManager::Update(float seconds) {
  std::vector<VideoClip*> clips;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clips = clips_;
  }
  for (VideoClip* clip : clips) {
    clip->Advance(seconds);
    clip->PushAudio();
  }
}

void VideoManager::Log(const std::string& line) const {
  // Loaded once, so the function tested is the one called even if it is replaced in between.
  if (LogFunction function = log_.load()) function(line);
}

void VideoManager::WakeWorkers() {
  // Taking the lock orders this wake-up after any worker's look at the clips.
  std::lock_guard<std::mutex> lock(mutex_);
  workAvailable_.notify_all();
}

void VideoManager::StartWorkers(int count) {
  for (int i = 0; i < count; ++i) workers_.emplace_back(&VideoManager::WorkerLoop, this);
}

void VideoManager::StopWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  // Joined without the mutex, which WorkerLoop must take again before it can see stopping_.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  // Reset so that StartWorkers can be used again.
  stopping_ = false;
}

// The idle clip that wants work and has the fewest frames ready, so that several clips share
// the workers fairly.
VideoClip* VideoManager::PickClip() {
  VideoClip* best = nullptr;
  int bestReady = 0;
  for (VideoClip* clip : clips_) {
    // Skipping busy clips keeps each decoder to one thread at a time. The caller holds mutex_. On
    // a tie the earlier clip wins: ready counts of 3, 1 and 1 choose the second.
    if (clip->busy_ || !clip->WantsWork()) continue;
    int ready = clip->GetReadyForScheduling();
    if (!best || ready < bestReady) {
      best = clip;
      bestReady = ready;
    }
  }
  return best;
}

void VideoManager::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    VideoClip* clip = PickClip();
    if (!clip) {
      // A wake-up proves nothing by itself, so the clips are looked at again.
      workAvailable_.wait(lock);
      continue;
    }
    clip->busy_ = true;
    lock.unlock();
    clip->DecodeStep();
    lock.lock();
    // The clip still exists here, because DestroyVideoClip waits for this flag to clear before
    // deleting it.
    clip->busy_ = false;
    clipIdle_.notify_all();
  }
}

}  // namespace theora
