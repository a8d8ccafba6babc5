#pragma once

// Named system error codes with one pending code that the game flow checks every frame.
class SystemError {
 public:
  // Returns whether the error was dealt with.
  using Handler = bool (*)(int code, const char* name, int errorClass, void* userData);
  static constexpr int kNonePending = 19;

  static SystemError& Instance();
  SystemError(const SystemError&) = delete;
  SystemError& operator=(const SystemError&) = delete;

  // "unknown" and class 0 for codes outside the table.
  static const char* GetName(int code);
  static int GetClass(int code);

  // Logs the code at FATAL and hands it to the handler; without one the code becomes pending.
  // A report made while one is running returns true at once.
  bool Report(int code);
  // Reports the pending code again, if any; always true.
  bool CheckPending();

  void SetHandler(Handler handler, void* userData) {
    handler_ = handler;
    userData_ = userData;
  }
  int GetPending() const { return pending_; }
  void ClearPending() { pending_ = kNonePending; }

 private:
  SystemError() = default;

  bool reporting_ = false;
  Handler handler_ = nullptr;
  void* userData_ = nullptr;
  int pending_ = kNonePending;
};
