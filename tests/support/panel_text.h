#pragma once

#include <string>

// A panel file's text for a test: the given Lua after a helper `W(name, x, y, w, h, extra)` that
// makes a widget record of that name, place and size (extra holds its other keys, children
// among them), so that a test's panel reads as its layout.
std::string PanelText(const std::string& body);
