/*
 * Gathers the pieces of a log entry in one fixed buffer and hands the text to the file, standard
 * error, hooks and listeners. SetContext locks the mutex and writes the optional prefix, the Write
 * calls append, and EndEntry adds the tag, flushes when auto-flush is on and unlocks. Flush
 * decides where the text goes: into the queue while there is no file object and queueing is on,
 * otherwise to SendToOutputs, after any queued entries. Since the lock is held across calls, each
 * SetContext needs its EndEntry on the same thread.
 */
#include "core/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/file_io.h"

namespace {

// Covers MSG_BADDATA to MSG_SCRIPT; MSG_NONE (9) lies outside. It must match the size of outputs_
// in the header.
constexpr int kLevelCount = 8;
constexpr uint32_t kDefaultOutputs = LOG_OUT_FILE | LOG_OUT_HOOK1 | LOG_OUT_DEBUGGER;

// Set while queued lines are replayed, so that a flush from inside a hook does not replay again
// (read and written under the log's mutex).
bool g_replaying = false;

// Sets a field of the log under its mutex.
template <typename T>
void SetUnder(std::recursive_mutex& mutex, T& field, T value) {
  std::lock_guard<std::recursive_mutex> hold(mutex);
  field = value;
}

// Indexed by level number, so the order must follow LogLevel. Each tag carries the line break that
// ends its entry.
const char* const kLevelTags[kLevelCount] = {
    "  [MSG_BADDATA]\n", "  [MSG_FATAL]\n", "  [MSG_ERROR]\n",   "  [MSG_WARNING]\n",
    "  [MSG_INIT]\n",    "  [MSG_LOAD]\n",  "  [MSG_COMMENT]\n", "  [MSG_SCRIPT]\n",
};

}  // namespace

Log& Log::Instance() {
  // Built on first use, which lets code that runs before main log as well.
  static Log instance;
  return instance;
}

Log::Log() {
  for (int i = 0; i < kLevelCount; ++i) outputs_[i] = kDefaultOutputs;
  // Hook 3 gets only bad-data entries and hook 2 only fatal ones, on top of the default outputs.
  outputs_[MSG_BADDATA] |= LOG_OUT_HOOK3;
  outputs_[MSG_FATAL] |= LOG_OUT_HOOK2;
  std::memset(buffer_, 0, sizeof(buffer_));
}

Log::~Log() { Close(); }

const char* Log::LevelTag(int level) {
  if (level < 0 || level >= kLevelCount) return "  [MSG_UNKNOWN]\n";
  return kLevelTags[level];
}

std::string Log::TimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, so threads share no static result.
  localtime_r(&now, &local);
  char text[64];
  // asctime's layout: "Www Mmm dd hh:mm:ss yyyy\n"
  std::strftime(text, sizeof(text), "%a %b %e %H:%M:%S %Y\n", &local);
  std::string result(text);
  for (char& c : result) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return result;
}

bool Log::IsOpen() const {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  return file_ && file_->IsOpen();
}

void Log::Open(const char* path, bool append) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  // IsOpen locks the mutex again, which works only because it is recursive.
  if (IsOpen()) {
    SetContext(MSG_WARNING, RVL_LOG_SOURCE, __LINE__)
        .Write("Log already open.. why are you trying to open again?")
        .EndEntry();
    return;
  }
  file_ = std::make_unique<util::FileIO>();
  const uint32_t flags = append ? (util::FILE_APPEND | util::FILE_TEXT)
                                : (util::FILE_WRITE | util::FILE_TEXT);
  // If this fails, file_ is still set: queueing ends, entries go to standard error, and Open may
  // be called again because IsOpen stays false.
  file_->Open(path ? path : "", flags);
  fileName_ = path ? path : "";
  SetContext(MSG_INIT, RVL_LOG_SOURCE, __LINE__)
      .Write("--------------------------- SESSION STARTING -------------------------\n")
      .EndEntry();
  SetContext(MSG_INIT, RVL_LOG_SOURCE, __LINE__)
      .Write(" Date : " __DATE__ ", Time : " __TIME__)
      .EndEntry();
}

void Log::Close() {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  // Must come before file_ is released, or the buffered text would miss the file.
  Flush();
  file_.reset();
  listeners_.clear();
  lockEnabled_ = false;

  if (!copyOnClose_ || fileName_.empty()) return;
  std::string stamp = TimeText();
  // Colons are not allowed in file names on some systems: 10:05:09 becomes 10-05-09.
  for (char& c : stamp) {
    if (c == ':') c = '-';
  }
  const size_t dot = fileName_.rfind('.');
  const std::string stem = dot == std::string::npos ? fileName_ : fileName_.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : fileName_.substr(dot);
  // The stamp goes before the extension: "game.log" becomes "game (stamp).log".
  const std::string copy = stem + " (" + stamp + ")" + extension;
  CopyDiskFile(copy.c_str(), fileName_.c_str());
}

Log& Log::SetContext(int level, const char* sourceFile, int line) {
  mutex_.lock();  // given back by EndEntry
  level_ = level;
  if (timestamp_) Write((TimeText() + " ").c_str());
  // Script entries get no source position, though EndEntry still adds their tag.
  if (tags_ && level != MSG_SCRIPT) {
    char prefix[kBufferCapacity];
    std::snprintf(prefix, sizeof(prefix), "%s(%i)> ", sourceFile ? sourceFile : "", line);
    Write(prefix);
  }
  return *this;
}

Log& Log::Write(const char* text) {
  if (!text) return *this;
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  const size_t n = std::strlen(text) + 1;
  // A text longer than 1023 characters cannot fit even an empty buffer and is dropped whole.
  if (n > kBufferCapacity) return *this;
  // An entry too long for the buffer reaches the outputs in several pieces, all with the same
  // level.
  if (bufferLength_ + n >= kBufferCapacity) Flush();
  // The length counts the closing null, which the next text overwrites: "ab" gives 3, then "c" is
  // copied to index 2 and the length becomes 4.
  if (bufferLength_ != 0) --bufferLength_;
  std::memcpy(buffer_ + bufferLength_, text, n);
  bufferLength_ += static_cast<uint32_t>(n);
  return *this;
}

Log& Log::WriteString(const std::string& text) { return Write(text.c_str()); }

Log& Log::WriteInt(int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%i", value);
  return Write(text);
}

Log& Log::WriteFloat(double value) {
  // The largest double prints as 309 digits, a point and 6 decimals, so a small buffer would cut
  // it.
  char text[400];
  std::snprintf(text, sizeof(text), "%f", value);
  return Write(text);
}

void Log::EndEntry() {
  Write(tags_ ? LevelTag(level_) : " \n");
  if (autoFlush_) {
    Flush();
    // Past the stream's buffer too, so that a crash right after the entry keeps it.
    if (file_) file_->Flush();
  }
  // Reset only after the flush, which still needs the entry's level to choose the outputs.
  level_ = MSG_NONE;
  mutex_.unlock();  // taken by SetContext
}

void Log::SendToOutputs(int level, const char* text, uint32_t length) {
  // Levels outside the table, such as MSG_NONE, use the default outputs.
  const uint32_t outputs = (level >= 0 && level < kLevelCount) ? outputs_[level] : kDefaultOutputs;
  const bool hooks = !muteHooks_;
  if ((outputs & LOG_OUT_FILE) && file_) file_->WriteString(text);
  if ((outputs & LOG_OUT_HOOK1) && hook1_ && hooks) hook1_(text);
  // A file that could not be opened keeps nothing: standard error is then the whole log.
  const bool fileKeepsAll = file_ && file_->IsOpen();
  // A lower number is more severe: with MSG_WARNING (3), an error (2) passes and MSG_INIT (4) does
  // not. The standard output echo depends on the same test.
  if ((outputs & LOG_OUT_DEBUGGER) && (!fileKeepsAll || level <= terminalLevel_)) {
    std::fwrite(text, 1, length, stderr);
    if (echoToStdout_) std::fwrite(text, 1, length, stdout);
  }
  if ((outputs & LOG_OUT_HOOK2) && hook2_ && hooks) hook2_(text);
  if ((outputs & LOG_OUT_HOOK3) && hook3_ && hooks) hook3_(text);
  if (hooks) {
    for (const ListenerEntry& listener : listeners_) listener.callback(level, text, listener.userData);
  }
}

void Log::ReplayQueue() {
  g_replaying = true;
  std::vector<QueuedEntry> queued;
  // The loop walks a local list, so calls made from hooks cannot change it underneath.
  queued.swap(queue_);
  for (const QueuedEntry& entry : queued) {
    SendToOutputs(entry.level, entry.text.c_str(), static_cast<uint32_t>(entry.text.size()));
  }
  g_replaying = false;
}

void Log::Flush() {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (bufferLength_ == 0) return;
  const uint32_t textLength = bufferLength_ - 1;
  // Tests for the file object, not for an open file, so a failed Open does not keep entries
  // waiting forever.
  if (!file_ && queueWhileClosed_) {
    queue_.push_back({level_, std::string(buffer_, textLength)});
  } else {
    // Queued entries bypass buffer_, so the current text stays intact and follows them in order.
    if (!queue_.empty() && !g_replaying) ReplayQueue();
    SendToOutputs(level_, buffer_, textLength);
  }
  std::memset(buffer_, 0, sizeof(buffer_));
  bufferLength_ = 0;
}

void Log::EnableLock(bool on) { SetUnder(mutex_, lockEnabled_, on); }

bool Log::HasLock() const {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  return lockEnabled_;
}

void Log::SetTags(bool on) { SetUnder(mutex_, tags_, on); }

bool Log::GetTags() const {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  return tags_;
}

void Log::SetAutoFlush(bool on) { SetUnder(mutex_, autoFlush_, on); }

void Log::SetTimestamp(bool on) { SetUnder(mutex_, timestamp_, on); }

void Log::SetMuteHooks(bool on) { SetUnder(mutex_, muteHooks_, on); }

void Log::SetEchoToStdout(bool on) { SetUnder(mutex_, echoToStdout_, on); }

void Log::SetTerminalLevel(int level) { SetUnder(mutex_, terminalLevel_, level); }

void Log::SetCopyOnClose(bool on) { SetUnder(mutex_, copyOnClose_, on); }

void Log::SetQueueWhileClosed(bool on) { SetUnder(mutex_, queueWhileClosed_, on); }

void Log::SetHook1(Hook hook) { SetUnder(mutex_, hook1_, hook); }

void Log::SetHook2(Hook hook) { SetUnder(mutex_, hook2_, hook); }

void Log::SetHook3(Hook hook) { SetUnder(mutex_, hook3_, hook); }

void Log::AddListener(Listener callback, void* userData) {
  if (!callback) return;
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  // A callback is listed once; adding it again keeps its place and replaces its user data.
  for (ListenerEntry& listener : listeners_) {
    if (listener.callback == callback) {
      listener.userData = userData;
      return;
    }
  }
  listeners_.push_back({callback, userData});
}

std::vector<Log::ListenerEntry> Log::GetListeners() const {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  // Returns a copy, which stays usable after Close clears the list.
  return listeners_;
}

void Log::RemoveListener(Listener callback) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->callback == callback) {
      listeners_.erase(it);
      // Erasing invalidates the iterator, so the loop must end here.
      return;
    }
  }
}

Log& operator<<(Log& log, const char* text) { return log.Write(text); }
Log& operator<<(Log& log, const std::string& text) { return log.WriteString(text); }
Log& operator<<(Log& log, char c) {
  const char text[2] = {c, 0};
  return log.Write(text);
}
Log& operator<<(Log& log, int value) { return log.WriteInt(value); }

namespace {
Log& WriteFormatted(Log& log, const char* format, ...) __attribute__((format(printf, 2, 3)));
Log& WriteFormatted(Log& log, const char* format, ...) {
  // The longest 64-bit value takes 20 characters, sign included.
  char text[32];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  return log.Write(text);
}
}  // namespace

Log& operator<<(Log& log, unsigned value) { return WriteFormatted(log, "%u", value); }
Log& operator<<(Log& log, long value) { return WriteFormatted(log, "%ld", value); }
Log& operator<<(Log& log, unsigned long value) { return WriteFormatted(log, "%lu", value); }
Log& operator<<(Log& log, long long value) { return WriteFormatted(log, "%lld", value); }
Log& operator<<(Log& log, unsigned long long value) { return WriteFormatted(log, "%llu", value); }
Log& operator<<(Log& log, double value) { return log.WriteFloat(value); }
