#pragma once

// The signals that ask a program to end (the terminal closed, quit or interrupt typed there, a
// plain kill, log-out) end the game the way its close box does, so that it saves first. Their
// handler only notes the signal; the message pump turns it into a close on the main thread.

// Installs the handler for SIGHUP, SIGINT, SIGQUIT and SIGTERM. Before the video system opens,
// so that it leaves the handlers as they are.
void Win32CatchEndSignals();

// The end signal caught since the last call, or 0; it is taken only once.
int Win32TakeEndSignal();

// The signal's name and what usually sends it, for the log ("SIGHUP (the terminal that started
// the game was closed)").
const char* Win32EndSignalText(int signal);
