#pragma once

// Gives up root's power over files for the rest of this process, so that a folder's mode bits
// bind it as they bind a player: the process moves into a user namespace of its own, where it
// keeps its user id (and so owns what it owned) but can no longer override modes. Nothing to
// do for another user. False when the system refuses user namespaces. Only in a process of one
// thread, such as a forked child.
bool DropRootFileRights();
