/*
 * Turns numeric error codes into a name and a class by table position, and routes a report to the
 * handler or, without one, into a single pending slot that CheckPending reports again.
 */
#include "core/system_error.h"

#include <iterator>

#include "core/hash_name.h"
#include "core/log.h"

namespace {

struct ErrorEntry {
  const char* name;
  int errorClass;
};

// A code is the index here, so reordering entries changes what codes mean: 0 is DISC_NO_DISC, 17
// is ONLINE_NO_SERVER. kNonePending, 19, must stay past the end.
const ErrorEntry kErrors[] = {
    {"DISC_NO_DISC", 2},
    {"DISC_WRONG_DISC", 2},
    {"DISC_RETRY_ERROR", 2},
    {"DISC_FATAL_ERROR", 3},
    {"WIIMOTE_ERROR", 0},
    {"WIIMOTE_BATTERY_LOW", 0},
    {"WIIMOTE_CONNECTION_LOST", 0},
    {"WIIMOTE_SIMPLE_PAIRING", 0},
    {"WIISAVE_INSUFFICIENT_SPACE", 1},
    {"WIISAVE_INSUFFICIENT_INODE", 1},
    {"WIISAVE_DATA_CORRUPT", 1},
    {"WIISAVE_BANNER_CORRUPT", 1},
    {"WIISAVE_MEMORY_CORRUPT", 4},
    {"WIISAVE_ERROR_UNKNOWN", 3},
    {"WIISAVE_UPDATE", 0},
    {"WIISAVE_NO_ACCESS", 0},
    {"WIISAVE_INVALID_ACCESS", 0},
    {"ONLINE_NO_SERVER", 0},
};

const ErrorEntry* Lookup(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kErrors))) return nullptr;
  return &kErrors[code];
}

}  // namespace

SystemError& SystemError::Instance() {
  static SystemError instance;
  return instance;
}

const char* SystemError::GetName(int code) {
  const ErrorEntry* entry = Lookup(code);
  return entry ? entry->name : "unknown";
}

int SystemError::GetClass(int code) {
  const ErrorEntry* entry = Lookup(code);
  return entry ? entry->errorClass : 0;
}

bool SystemError::Report(int code) {
  if (reporting_) return true;
  // Covers the handler call below, so a handler that reports again gets true at once instead of
  // recursing.
  ScopedRestore<bool> running(&reporting_, true);
  LOG_FATAL("Error encountered : (" << code << ") " << GetName(code));
  if (handler_) return handler_(code, GetName(code), GetClass(code), userData_);
  pending_ = code;
  return true;
}

bool SystemError::CheckPending() {
  // Report leaves the slot filled, so a handler gets the code on each call until ClearPending.
  if (pending_ != kNonePending) Report(pending_);
  return true;
}
