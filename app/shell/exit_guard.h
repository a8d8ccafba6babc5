#pragma once

namespace app {

// A run of the application ends through GameApp::Shutdown, which empties the process-wide
// registries in the run reset's order. A call to exit() before that (the X library's answer to a
// lost display, a library's fatal error, a script) would instead destroy the function-local
// singletons in the reverse order of their making, and one that reaches another in its
// destructor (a stored state's popup reaching the popup manager) would reach it dead.
//
// While armed, exit() on the armed thread leaves through EndRunAbruptly instead: C++ destroys
// the exiting thread's thread-local objects before any object of static storage, so a
// thread-local guard runs first. The process-wide objects are left to the operating system.
// GameApp::Init arms the calling (main) thread; GameApp::Shutdown and the application's
// destruction disarm it. exit() on another thread is not caught.
void ArmExitGuard();
void DisarmExitGuard();
bool IsExitGuardArmed();

// Ends the process at once with status 1: the save store written (as the shutdown writes it),
// the reason logged at ERROR as the log's last line, the log flushed, and no destructor run. A
// second call while the first is under way (the save failing the same way) ends it at once.
[[noreturn]] void EndRunAbruptly(const char* reason);

// The reason an unexpected exit() is logged with.
constexpr const char* kExitBeforeShutdownReason = "The game was told to exit before its shutdown; the game ends.";

}  // namespace app
