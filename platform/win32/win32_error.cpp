#include "platform/win32/win32_error.h"

#include <cerrno>
#include <cstring>

int Win32GetLastError() { return errno; }

std::string Win32GetErrorText(int code) {
  char buffer[256];
  // The GNU strerror_r answers its own text or one written into the buffer.
  const char* text = strerror_r(code, buffer, sizeof(buffer));
  return text ? text : "Unknown error " + std::to_string(code);
}
