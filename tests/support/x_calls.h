#pragma once

#include <dlfcn.h>

// Tests that reach into the X server look its calls up at run time in the library SDL loaded: its
// headers are not included, because their short names clash with the engine's.
inline void* OpenXLibrary() { return dlopen("libX11.so.6", RTLD_NOW); }

// Sets *function to the library's symbol of that name; false when there is none.
template <typename Function>
bool FindXCall(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  return *function != nullptr;
}
