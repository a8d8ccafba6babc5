#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class GameApp;

// A developer task the program runs unattended and then quits with a status saying how it went
// (the command line's "-developer -devtask <name>"; CI runs both). It plays a developer the way
// the tests' players do: at the main menu it takes the player "runallrooms" (added when missing),
// starts the game and waits for the game screen with a room and no change pending; then
//   "datatest": the room test, the asset check and the keyword check, every finding written to
//     "dev_checks.txt" in the user folder; status 0, or 2 when the tests could not run (no
//     developer tools, no findings file, no game screen within 120 s);
//   "soak": the rand() source seeded with 22109, then the run of every room, round after round
//     (at most 40) while a room the run travels to was not entered or a mini-game it plays was not
//     acted on (a round ended in another screen, such as the end scene, goes back through the
//     main menu into the game); status 0 when every such room was entered, every such mini-game acted on and the
//     log since the start holds no ERROR or FATAL line (the first start's "Savegame doesn't
//     exist. Recreating!" aside); otherwise 1, with a COMMENT line (also on standard error) naming
//     what was missing and the first ERROR line; 600 s of real time end it with 1.
// An unknown task logs an ERROR and ends with 2. The application owns the runner and ticks it
// once loading is over; there is one at a time (it watches the log). Main thread only.
class MF2DevRun {
 public:
  static constexpr const char* kDataTestTask = "datatest";
  static constexpr const char* kSoakTask = "soak";
  static constexpr const char* kPlayerName = "runallrooms";
  static constexpr const char* kFindingsFile = "dev_checks.txt";
  static constexpr uint32_t kSoakSeed = 22109;
  static constexpr int kMaxRounds = 40;
  static constexpr double kGameScreenSeconds = 120.0;
  static constexpr double kSoakSeconds = 600.0;
  enum Status : int { kPassed = 0, kFailed = 1, kNotRun = 2 };

  // Seconds of real time from any fixed point: the program's clock, or a test's.
  using Clock = std::function<double()>;

  // What the runner drives of the game: the application's own (MakeAppGame) in the program, a
  // fake in tests.
  class Game {
   public:
    virtual ~Game() = default;
    // The main menu is the current state, with no change under way.
    virtual bool AtMainMenu() = 0;
    // The player of that name made current, added when there is none; false when it cannot be.
    virtual bool SelectPlayer(const std::string& name) = 0;
    // The main game from the menu: the saved place, else a new game at the start room.
    virtual void Play() = 0;
    // The room the game screen shows while it is current; empty without one.
    virtual std::string GetRoom() = 0;
    // The game screen is current with a room and no change pending.
    virtual bool IsRoomSettled() = 0;
    // Another screen than the menu and the game screen is current, with no change under way (a
    // round that completed the game ends in the end scene); back to the main menu from it.
    virtual bool InOtherScreen() = 0;
    virtual void LeaveToMenu() = 0;
    // The user folder, ending in '/'.
    virtual std::string GetUserFolder() = 0;
    // The run of every room started; whether it still runs.
    virtual void StartRunAllRooms() = 0;
    virtual bool IsRunAllRoomsRunning() = 0;
    // The rooms the run travels to (those no mini-game carries the name of) and the mini-games
    // it plays (those a room carries the name of).
    virtual std::vector<std::string> GetTravelledRooms() = 0;
    virtual std::vector<std::string> GetPlayedMinigames() = 0;
    // The mini-games won or skipped since the last call.
    virtual std::vector<std::string> TakeEndedMinigames() = 0;
    // The program ends after this frame with the status.
    virtual void Quit(int status) = 0;
  };

  // The application's game: its main menu and game screen, its save store's players, its
  // developer task host, the data tables and the mini-game registry's ends.
  static std::unique_ptr<Game> MakeAppGame(GameApp& app);
  // The frame timer's real time.
  static Clock MakeRealClock();

  MF2DevRun(const std::string& task, std::unique_ptr<Game> game, Clock clock);
  ~MF2DevRun();
  MF2DevRun(const MF2DevRun&) = delete;
  MF2DevRun& operator=(const MF2DevRun&) = delete;

  // One step, once per frame after loading.
  void Tick();

  const std::string& GetTask() const { return task_; }
  bool IsDone() const { return phase_ == Phase::kDone; }
  // The status the program quits with; meaningful once done.
  int GetStatus() const { return status_; }
  int GetRounds() const { return rounds_; }
  // What the task said when it ended (also its COMMENT line); empty before.
  const std::string& GetVerdict() const { return verdict_; }

 private:
  enum class Phase { kToMenu, kToRoom, kSoaking, kBetweenRounds, kDone };

  static void OnLogLine(int level, const char* line, void* runner);
  void StartTask();
  void RunDataTests();
  void StartRound();
  void Soak();
  void WaitForNextRound();
  // Rooms entered and mini-games ended since the last look.
  void Note();
  std::vector<std::string> MissingRooms() const;
  std::vector<std::string> MissingMinigames() const;
  // The verdict of the soak, said in a COMMENT line and on standard error.
  void EndSoak(bool timedOut);
  // Says why, then quits with the status.
  void Finish(int status, const std::string& why);
  double Elapsed() const { return clock_() - started_; }
  std::string GetFirstError() const;

  std::string task_;
  std::unique_ptr<Game> game_;
  Clock clock_;
  double started_ = 0.0;
  double soakStarted_ = 0.0;
  Phase phase_ = Phase::kToMenu;
  int status_ = kPassed;
  int rounds_ = 0;
  std::string verdict_;
  std::set<std::string> enteredRooms_;
  std::set<std::string> endedMinigames_;
  // Written by whichever thread logs it (the loading state's workers among them).
  mutable std::mutex errorMutex_;
  std::string firstError_;
  bool watchingLog_ = false;
  bool ticked_ = false;
};
