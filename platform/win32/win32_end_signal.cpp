/*
 * Keeps the latest end signal in one flag, which the handler writes and ordinary code polls and
 * clears. The handler does nothing but that store, since very little may be done inside a signal
 * handler.
 */
#include "platform/win32/win32_end_signal.h"

#include <signal.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_endSignal = 0;

// A later signal overwrites an earlier one: SIGINT then SIGTERM before a poll is reported as
// SIGTERM.
void NoteEndSignal(int signal) { g_endSignal = signal; }

struct EndSignal {
  int signal;
  const char* text;
};

const EndSignal kEndSignals[] = {
    {SIGHUP, "SIGHUP (the terminal that started the game was closed)"},
    {SIGINT, "SIGINT (interrupted from the terminal)"},
    {SIGQUIT, "SIGQUIT (quit from the terminal)"},
    {SIGTERM, "SIGTERM (asked to end)"},
};

}  // namespace

void Win32CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = &NoteEndSignal;
  sigemptyset(&action.sa_mask);
  // A system call the signal interrupts goes on: the pump asks for the signal between frames.
  action.sa_flags = SA_RESTART;
  for (const EndSignal& end : kEndSignals) sigaction(end.signal, &action, nullptr);
}

int Win32TakeEndSignal() {
  const int signal = g_endSignal;
  if (signal != 0) g_endSignal = 0;
  return signal;
}

const char* Win32EndSignalText(int signal) {
  for (const EndSignal& end : kEndSignals) {
    if (end.signal == signal) return end.text;
  }
  return "an end signal";
}
