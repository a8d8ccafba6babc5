#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace util {
class FileIO;
}

// Levels in order of severity; the number is what callers pass to Log::SetContext.
enum LogLevel {
  MSG_BADDATA = 0,
  MSG_FATAL = 1,
  MSG_ERROR = 2,
  MSG_WARNING = 3,
  MSG_INIT = 4,
  MSG_LOAD = 5,
  MSG_COMMENT = 6,
  MSG_SCRIPT = 7,
  MSG_NONE = 9,
};

// Output bits of the per-level outputs table.
enum LogOutput : uint32_t {
  LOG_OUT_FILE = 0x02,
  LOG_OUT_HOOK1 = 0x04,
  LOG_OUT_DEBUGGER = 0x08,
  LOG_OUT_HOOK2 = 0x20,
  LOG_OUT_HOOK3 = 0x40,
};

// The process-wide log. An entry is one SetContext, any number of appends and one EndEntry;
// use the LOG_* macros below, which pass the caller's source position.
//
// Start-up and shutdown, in order:
//   1. Lines logged before the file is open are queued (from any thread, even before main).
//   2. The application opens the file (Open), which replays the queue before the session banner
//      at the first flush, then switches tags and auto-flush on.
//   3. The loading state and the video objects switch EnableLock on while their threads run and
//      the loading state switches it off after the last unit.
//   4. Close flushes and closes the file and drops the listeners; the log may be opened again.
//
// Threads: any thread may log at any time, before and after EnableLock. One recursive mutex,
// which always exists, covers every field: SetContext takes it and EndEntry gives it back, so a
// whole entry is written under it and entries of two threads never interleave. Open, Close,
// Flush, the setters and the listener list take it too. Hooks and listeners run on the logging
// thread inside the mutex; they may log themselves, but must not wait for another thread that
// logs. EnableLock keeps the engine's calling order (it records the switch that HasLock reports);
// switching it off never removes the mutex while other threads run.
class Log {
 public:
  using Hook = void (*)(const char* line);
  using Listener = void (*)(int level, const char* line, void* userData);
  struct ListenerEntry {
    Listener callback;
    void* userData;
  };

  static constexpr uint32_t kBufferCapacity = 1024;

  static Log& Instance();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Open(const char* path, bool append);
  void Close();
  bool IsOpen() const;
  const std::string& GetFileName() const { return fileName_; }

  Log& SetContext(int level, const char* sourceFile, int line);
  Log& Write(const char* text);
  Log& WriteString(const std::string& text);
  Log& WriteInt(int value);
  Log& WriteFloat(double value);
  // Ends the entry; with autoFlush on, the line reaches the outputs and the file's stream is
  // flushed to the system.
  void EndEntry();
  void Flush();

  void EnableLock(bool on);
  bool HasLock() const;

  void AddListener(Listener callback, void* userData);
  void RemoveListener(Listener callback);
  // The listeners in their order: Close drops them, so that a caller which closes the log and
  // opens it again (the room test) gives them back with AddListener.
  std::vector<ListenerEntry> GetListeners() const;

  void SetTags(bool on);
  bool GetTags() const;
  void SetAutoFlush(bool on);
  void SetTimestamp(bool on);
  void SetMuteHooks(bool on);
  void SetEchoToStdout(bool on);
  // While a log file is open (opened, not only asked for), standard error (the terminal) gets only the entries of this level
  // or more severe (MSG_WARNING: warnings and errors); the file keeps every entry. MSG_NONE, the
  // default, sends every entry. Without a file standard error is the log and gets them all.
  void SetTerminalLevel(int level);
  void SetCopyOnClose(bool on);
  // Lines logged while no file is open wait for Open (on, the default), or go straight to the
  // other outputs, standard error among them (off: a run that has nowhere to keep a log file).
  // Lines already waiting go out with the next line.
  void SetQueueWhileClosed(bool on);
  void SetHook1(Hook hook);
  void SetHook2(Hook hook);
  void SetHook3(Hook hook);

  // The tag that ends a line of the level, e.g. "  [MSG_ERROR]\n".
  static const char* LevelTag(int level);
  // The local time as asctime formats it, with line breaks turned into blanks.
  static std::string TimeText();

 private:
  Log();
  void SendToOutputs(int level, const char* text, uint32_t length);
  void ReplayQueue();

  std::unique_ptr<util::FileIO> file_;
  uint32_t outputs_[8];
  bool tags_ = true;
  bool autoFlush_ = true;
  int level_ = MSG_NONE;
  char buffer_[kBufferCapacity];
  uint32_t bufferLength_ = 0;
  std::string fileName_;
  Hook hook1_ = nullptr;
  Hook hook2_ = nullptr;
  Hook hook3_ = nullptr;
  std::vector<ListenerEntry> listeners_;
  bool echoToStdout_ = false;
  bool copyOnClose_ = false;
  bool muteHooks_ = false;
  bool timestamp_ = false;
  bool queueWhileClosed_ = true;
  int terminalLevel_ = MSG_NONE;
  struct QueuedEntry {
    int level;
    std::string text;
  };
  std::vector<QueuedEntry> queue_;
  bool lockEnabled_ = false;
  // Held from SetContext to EndEntry; recursive, so that a hook or listener may log.
  mutable std::recursive_mutex mutex_;
};

// Stream-style appends so that an entry reads as one expression.
Log& operator<<(Log& log, const char* text);
Log& operator<<(Log& log, const std::string& text);
Log& operator<<(Log& log, char c);
Log& operator<<(Log& log, int value);
Log& operator<<(Log& log, unsigned value);
Log& operator<<(Log& log, long value);
Log& operator<<(Log& log, unsigned long value);
Log& operator<<(Log& log, long long value);
Log& operator<<(Log& log, unsigned long long value);
Log& operator<<(Log& log, double value);

// Callers name their own source file as ".\" followed by its file name.
#define RVL_LOG_SOURCE ".\\" __FILE_NAME__

#define LOG_MSG(level, expr)                                                 \
  do {                                                                       \
    ::Log& rvlLog_ = ::Log::Instance().SetContext((level), RVL_LOG_SOURCE, __LINE__); \
    rvlLog_ << expr;                                                         \
    rvlLog_.EndEntry();                                                      \
  } while (0)

#define LOG_BADDATA(expr) LOG_MSG(MSG_BADDATA, expr)
#define LOG_FATAL(expr) LOG_MSG(MSG_FATAL, expr)
#define LOG_ERROR(expr) LOG_MSG(MSG_ERROR, expr)
#define LOG_WARNING(expr) LOG_MSG(MSG_WARNING, expr)
#define LOG_INIT(expr) LOG_MSG(MSG_INIT, expr)
#define LOG_LOAD(expr) LOG_MSG(MSG_LOAD, expr)
#define LOG_COMMENT(expr) LOG_MSG(MSG_COMMENT, expr)
#define LOG_SCRIPT(expr) LOG_MSG(MSG_SCRIPT, expr)
