/*
 * Only root reaches unshare, since the user id is tested first.
 */
#include "tests/support/without_root_rights.h"

#include <sched.h>
#include <unistd.h>

bool DropRootFileRights() { return geteuid() != 0 || unshare(CLONE_NEWUSER) == 0; }
