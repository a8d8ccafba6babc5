#pragma once

namespace hom {

class FindingSink;
class HOMRoomTestHook;

// The developers' room test: loads every room and every mini-game of the tables once, without
// textures or media, with the process's data verifier installed, runs its whole-table checks
// and writes its report to "test_room.log" beside the game's log file; the hook's own step runs
// after the report. The game's log file, its tags, and the texture, light-loading and verifier
// switches are as they were afterwards. Answers the number of findings reported. Main thread
// only; the frame loop waits while it runs. Each finding of the report also goes to the sink when
// one is given.
int RunRoomTest(HOMRoomTestHook& hook, FindingSink* sink = nullptr);

}  // namespace hom
