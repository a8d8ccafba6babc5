/*
 * Plays Ogg Theora files as textures with sound. Load resolves a name through a table of scanned
 * files and opens a clip in the player, which is made when the first clip needs it. From then on
 * UpdateVideoPlayer advances the clocks, while each stream's IsReady uploads the due frame,
 * reports the end and restarts a looping clip. Sound takes a separate path: the player asks
 * AudioInterfaceFac for a sink per clip and pushes samples into it.
 */
#include "graphics/theora_stream.h"

#include <algorithm>
#include <new>

#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/named_set.h"
#include "core/vfs.h"
#include "graphics/graphics.h"
#include "graphics/video_host.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_frame.h"
#include "platform/theora/video_manager.h"
#include "platform/win32/win32_time.h"

namespace {

Clock* streamClock = nullptr;

// Adds a record for every listed file; a title already known takes the new path when
// `replace` is set and is kept otherwise.
void AddListedFiles(num::NamedSet<StreamInfo>& table, const std::string& pattern, bool replace) {
  util::DirectoryList listing;
  listing.Scan(pattern);
  for (int i = 0; i < listing.GetCount(); ++i) {
    const std::string title = listing.GetTitle(i);
    if (StreamInfo* known = table.Find(title)) {
      if (replace) known->path = listing.GetPath(i);
      continue;
    }
    table.Insert(title, std::make_unique<StreamInfo>(StreamInfo{title, listing.GetPath(i), true}));
  }
}

// The order decides the winner: with intro.ogv in both folders, the second pass overwrites the
// path recorded by the first.
void ScanVideoFolders(num::NamedSet<StreamInfo>& table) {
  AddListedFiles(table, "video/*.ogv", false);
  AddListedFiles(table, "ce_video/*.ogv", true);
}

// Built on first use; files added to the folders later are found only by their path.
std::unique_ptr<num::NamedSet<StreamInfo>>& ScannedStreamInfo() {
  // Held by pointer so that null can mean "not scanned yet", which is the state ForgetStreamInfo
  // restores.
  static std::unique_ptr<num::NamedSet<StreamInfo>> table;
  return table;
}

num::NamedSet<StreamInfo>& StreamInfoTable() {
  std::unique_ptr<num::NamedSet<StreamInfo>>& table = ScannedStreamInfo();
  if (!table) {
    table = std::make_unique<num::NamedSet<StreamInfo>>();
    ScanVideoFolders(*table);
  }
  return *table;
}

StreamInfo* ValidOrNull(StreamInfo* info) { return info && info->valid ? info : nullptr; }

// Video paths come from data: like every data name they stay inside the game folder.
bool IsPlayablePath(const std::string& path) {
  if (!IsSafeRelativePath(path)) {
    LOG_ERROR("Refusing to play " << path << " : the path leaves the game folder");
    return false;
  }
  return DiskFileExists(ResolveDiskPath(path).c_str());
}

theora::VideoManager* GetVideoManager() {
  if (theora::VideoManager* manager = theora::VideoManager::GetCurrent()) return manager;
  AudioInterfaceFac& factory = AudioInterfaceFac::Instance();
  auto* manager = new theora::VideoManager(1);
  // The player's threads may log: the log's lock exists for as long as a player does.
  Log::Instance().EnableLock(true);
  manager->SetLogFunction(&TheoraLogCallback);
  manager->SetAudioInterfaceFactory(&factory);
  LOG_INIT("Theora video manager [" << theora::VideoManager::GetVersionString() << "] initialized!!");
  return manager;
}

}  // namespace

// Tries the name as a title, then the title cut from a path, and only then the disk. An unknown
// "intro" ends at the '/' and '.' test, while "extra/clip.ogv" is looked up as "clip" and, if new,
// recorded under that title. A failed check is stored with valid false, so later lookups answer
// null without touching the disk.
StreamInfo* FindStreamInfo(const std::string& name) {
  if (name.empty()) return nullptr;
  num::NamedSet<StreamInfo>& table = StreamInfoTable();
  if (StreamInfo* info = table.Find(name)) return ValidOrNull(info);
  if (name.find_first_of("/.") == std::string::npos) return nullptr;
  const std::string title = GetFileTitle(name);
  if (StreamInfo* info = table.Find(title)) return ValidOrNull(info);
  auto info = std::make_unique<StreamInfo>(StreamInfo{title, name, IsPlayablePath(name)});
  StreamInfo* stored = info.get();
  return table.Insert(title, std::move(info)) ? ValidOrNull(stored) : nullptr;
}

// Destroys the records that streams point to through info_, so a stream must go through Load again
// before its clip can be re-created.
void ForgetStreamInfo() { ScannedStreamInfo().reset(); }

// ---------------------------------------------------------------------------------------------
// TheoraStream

TheoraStream::TheoraStream() { RegisterVideoStream(this); }

TheoraStream::~TheoraStream() {
  UnregisterVideoStream(this);
  // The derived part is already gone here, so ReleaseTexture cannot be called; a renderer's stream
  // frees its texture in its own destructor.
  TheoraStream::Close();
}

void TheoraStream::SetClock(Clock* clock) { streamClock = clock; }

double TheoraStream::Now() { return streamClock ? streamClock->GetTime() : FrameTimer::GetTime(); }

bool TheoraStream::Load(const std::string& name) {
  info_ = FindStreamInfo(name);
  name_ = info_ ? info_->path : name;
  // time_ may still hold the position in the previous file. With the flag down CreateClip starts
  // the new file from its beginning; raised again below, it lets later re-creations resume.
  reopening_ = false;
  Close();
  CreateClip();
  reopening_ = true;
  return clip_ != nullptr;
}

bool TheoraStream::Bind(int) { return true; }

// The pointer serves only as a flag here: the first shown frame sets it and Close clears it. Its
// target may already be back with the player.
bool TheoraStream::HasFrame() const { return framePixels_ != nullptr; }

void TheoraStream::Close() {
  theora::VideoClip* clip = clip_;
  // Both pointers are dropped before the player destroys the clip, because the pixels belong to
  // one of its frames. time_ is left alone, which is what lets CreateClip resume.
  clip_ = nullptr;
  framePixels_ = nullptr;
  theora::VideoManager* manager = theora::VideoManager::GetCurrent();
  if (!manager) return;
  if (clip) manager->DestroyVideoClip(clip);
  if (CountPlayingVideoStreams() == 0 && manager->GetNumWorkerThreads() > 1) {
    manager->SetNumWorkerThreads(1);
  }
}

void TheoraStream::CreateClip() {
  if (clip_) Close();
  if (!info_) return;
  theora::VideoManager* manager = GetVideoManager();
  const int playing = CountPlayingVideoStreams();
  // Keeps one thread more than the playing streams: with two playing and two threads it goes to
  // three, and with three it stays. Lowering is left to Close.
  if (manager->GetNumWorkerThreads() <= playing) {
    manager->SetNumWorkerThreads(playing + 1);
    LOG_COMMENT("Increased video worker threads to " << playing + 1 << " to handle multiple streams");
  }
  // Has to be set before the clip is opened, since the limit decides whether its frames are
  // accepted.
  manager->SetMaxFrameSize(MaxFrameSide());
  clip_ = manager->CreateVideoClip(ResolveDiskPath(info_->path), theora::kOutputBGRX, 0, true);
  if (!clip_) {
    LOG_ERROR("Unable to play video " << info_->path << " : " << manager->GetOpenError());
    return;
  }
  // Size and stride must be in place before CreateTexture, which derived classes implement from
  // these members.
  width_ = static_cast<uint32_t>(clip_->GetWidth());
  height_ = static_cast<uint32_t>(clip_->GetHeight());
  duration_ = clip_->GetDuration();
  framesPerSecond_ = static_cast<int>(clip_->GetFps());
  stride_ = clip_->GetStride();
  // Comes before the Seek below, which calls IsReady and so relies on the run's flags and start
  // time.
  BeginRun();
  CreateTexture();
  if (reopening_ && time_ > 0.0f) Seek(time_);
}

void TheoraStream::BeginRun() {
  startTime_ = Now();
  waitingForFirstFrame_ = true;
  endNotified_ = false;
  aborted_ = false;
}

theora::VideoFrame* TheoraStream::NextDueFrame() { return clip_->GetNextFrame(); }

bool TheoraStream::IsReady() {
  if (!clip_) return true;
  theora::VideoFrame* frame = NextDueFrame();
  // Only the first frame is waited for; later a null frame just means that none is due, and the
  // texture keeps its picture.
  if (waitingForFirstFrame_ && !frame) {
    frame = WaitForFirstFrame();
  } else {
    waitingForFirstFrame_ = false;
  }
  if (frame) ShowFrame(frame);
  // Checked after the upload, so the last frame is on the texture when onEnd fires.
  if (aborted_ || clip_->IsDone()) EndRun();
  // EndRun may have let a listener close the stream, hence the second test of clip_.
  if (clip_) time_ = clip_->GetTimePosition();
  return true;
}

theora::VideoFrame* TheoraStream::WaitForFirstFrame() {
  const bool paused = clip_->IsPaused();
  // A paused clip runs just for this advance, so it can show its first frame and still end up
  // paused.
  if (paused) clip_->Play();
  const float step = clip_->AdvanceToNextFrame();
  if (paused) clip_->Pause();
  if (step <= 0.0f) {
    // With a start at 100.0 the clip is still waited for at 110.0 and is aborted at the first call
    // after that. The abort is only flagged here; IsReady then ends the run.
    if (Now() - startTime_ > kStartTimeout) {
      LOG_ERROR("Waited too long to start, aborting clip " << name_);
      aborted_ = true;
    }
    return nullptr;
  }
  theora::VideoFrame* frame = NextDueFrame();
  // The clock may have moved without a frame coming due, in which case the next IsReady waits
  // again.
  waitingForFirstFrame_ = frame == nullptr;
  return frame;
}

void TheoraStream::ShowFrame(theora::VideoFrame* frame) {
  // The stride is compared too, because a row layout can change while width and height stay the
  // same.
  if (static_cast<uint32_t>(frame->GetWidth()) != width_ ||
      static_cast<uint32_t>(frame->GetHeight()) != height_ || frame->GetStride() != stride_) {
    LOG_WARNING("frame dimensions changed mid-frame!! recreating texture...");
    ReleaseTexture();
    width_ = static_cast<uint32_t>(frame->GetWidth());
    height_ = static_cast<uint32_t>(frame->GetHeight());
    stride_ = frame->GetStride();
    CreateTexture();
  }
  framePixels_ = reinterpret_cast<const uint32_t*>(frame->GetBuffer());
  // The upload must finish before PopFrame hands the frame back to the player.
  UploadFrame();
  clip_->PopFrame();
}

// A restarted run starts afresh, timeout included: an aborted clip that kept its flag would
// end again at every step.
void TheoraStream::EndRun() {
  waitingForFirstFrame_ = false;
  if (!endNotified_) {
    // Set before notifying, so a listener that seeks, and thereby re-enters IsReady, does not fire
    // the event twice. Without looping it stays set and later calls remain silent.
    endNotified_ = true;
    onEnd.Notify(this);
  }
  // A listener may have closed the stream.
  if (!looping_ || !clip_) return;
  clip_->Restart();
  BeginRun();
}

bool TheoraStream::IsFinished() const { return !clip_ || aborted_ || clip_->IsDone(); }

void TheoraStream::Pause(bool pause) {
  if (!clip_) return;
  if (pause) {
    clip_->Pause();
  } else {
    clip_->Play();
  }
}

void TheoraStream::Seek(float seconds) {
  if (!clip_) return;
  // In a 30-second clip, 45 becomes 30 and -1 becomes 0.
  seconds = std::clamp(seconds, 0.0f, duration_);
  const bool paused = clip_->IsPaused();
  if (paused) clip_->Play();
  clip_->Seek(seconds);
  // Shows the frame at the new position at once instead of at the next per-frame call. It can also
  // reach the end and run listeners, so clip_ is tested again below.
  IsReady();
  if (paused && clip_) clip_->Pause();
}

// Our player puts the first frame at the clock's own time, where advancing moves nothing: a
// frame that is due counts as ready too.
bool TheoraStream::WaitForFrame(int milliseconds, int polls) {
  if (!clip_) return false;
  if (NextDueFrame()) return true;
  const bool paused = clip_->IsPaused();
  if (paused) clip_->Play();
  bool ready = false;
  for (int poll = 0;;) {
    if (clip_->AdvanceToNextFrame() > 0.0f || NextDueFrame()) {
      ready = true;
      break;
    }
    // A negative pause becomes 0, as the unsigned cast would turn it into a very long one. Each
    // failed try is followed by a sleep, the last included: 3 polls of 10 ms take about 30 ms.
    win32::Sleep(static_cast<uint32_t>(std::max(0, milliseconds)));
    if (++poll >= polls) break;
  }
  if (paused) clip_->Pause();
  return ready;
}

std::unique_ptr<TheoraStream> CreateTheoraStream(const std::string& name) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return nullptr;
  std::unique_ptr<Image> image(graphics->NewTheoraStream(name));
  // Every renderer makes its streams as TheoraStream; the interface hands them out as images.
  auto* stream = dynamic_cast<TheoraStream*>(image.get());
  if (!stream) return nullptr;
  // Given up only after the cast succeeded; until then image deletes the object on return.
  image.release();
  return std::unique_ptr<TheoraStream>(stream);
}

// ---------------------------------------------------------------------------------------------
// Sound

AudioInterfaceFac& AudioInterfaceFac::Instance() {
  static AudioInterfaceFac factory;
  return factory;
}

theora::AudioInterface* AudioInterfaceFac::CreateInstance(theora::VideoClip* clip, int channels,
                                                          int sampleRate) {
  // Ownership passes to the player as a raw pointer, and the sink ends through Destroy.
  return new BassStreamInterface(clip, channels, sampleRate);
}

BassStreamInterface::BassStreamInterface(theora::VideoClip* clip, int channels, int sampleRate)
    : clip_(clip), channels_(channels), sampleRate_(sampleRate) {
  VideoHost* host = VideoHost::Current();
  // If any condition fails, stream_ stays 0 and InsertData discards the samples, so the clip plays
  // silently.
  if (host && host->IsAudioAvailable() && channels > 0 && sampleRate > 0) {
    stream_ = bass::StreamCreatePush(static_cast<uint32_t>(sampleRate), static_cast<uint32_t>(channels),
                                     bass::kSampleFloat);
  }
}

void BassStreamInterface::InsertData(const float* const* channels, int samples) {
  if (!stream_ || samples <= 0 || channels_ < 1) return;
  // samples counts per channel: 1024 samples in stereo make 1024 * 2 * 4 = 8192 bytes.
  const uint32_t bytes = static_cast<uint32_t>(samples) * static_cast<uint32_t>(channels_) * sizeof(float);
  if (channels_ == 1) {
    // Mono needs no reordering, so the player's own array is pushed without a copy.
    Push(channels[0], bytes);
  } else if (Interleave(channels, samples)) {
    Push(buffer_.get(), bytes);
  }
}

bool BassStreamInterface::Interleave(const float* const* channels, int samples) {
  const size_t count = static_cast<size_t>(samples) * static_cast<size_t>(channels_);
  // The buffer only grows and is reused by smaller blocks. After a failed allocation its size is
  // recorded as 0, so the next block tries again.
  if (bufferBytes_ < count * sizeof(float)) {
    buffer_.reset(new (std::nothrow) float[count]);
    bufferBytes_ = buffer_ ? count * sizeof(float) : 0;
    if (!buffer_) {
      LOG_ERROR("Unable to alloc memory for stream audio!!");
      return false;
    }
  }
  float* out = buffer_.get();
  for (int i = 0; i < samples; ++i) {
    // Writes one sample of every channel before the next sample: stereo comes out as left 0, right
    // 0, left 1, right 1.
    for (int c = 0; c < channels_; ++c) *out++ = channels[c][i];
  }
  return true;
}

void BassStreamInterface::Push(const void* data, uint32_t bytes) {
  bass::StreamPutData(stream_, data, bytes);
  VideoHost* host = VideoHost::Current();
  // Data is queued even when the window is not playing; just the volume update and the start are
  // skipped.
  if (!host || !host->IsWindowPlaying()) return;
  // Scales a percentage to the channel's range, 70 becoming 0.7. It is set at every push, so a
  // changed setting takes effect with the next block.
  bass::ChannelSetAttribute(stream_, bass::kAttribVol, host->GetSoundVolume() * 0.01f);
  bass::ChannelPlay(stream_, false);
}

void BassStreamInterface::Destroy() {
  if (stream_) bass::StreamFree(stream_);
  stream_ = 0;
  // Requires an object made with new, and nothing may use the sink after this call.
  delete this;
}

// ---------------------------------------------------------------------------------------------

void TheoraLogCallback(const std::string& text) { LOG_COMMENT("VIDEO : " << text); }

void UpdateVideoPlayer(float deltaTime) {
  // Moves the clocks only; pictures change when each stream's IsReady runs.
  if (theora::VideoManager* manager = theora::VideoManager::GetCurrent()) manager->Update(deltaTime);
}
