/*
 * Hooks a lambda into the graphics object that builds a stream per request, reading the test's
 * settings at that moment, so later changes leave existing streams alone.
 */
#include "tests/support/fake_stream_maker.h"

#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"

FakeStreamMaker::FakeStreamMaker(RecordingGraphics& graphics) : graphics_(graphics) {
  graphics_.SetTheoraStreamMaker([this](const std::string& file) -> Image* {
    asked.push_back(file);
    Frame frame{640, 360, Vec2(0.625f, 0.703125f)};
    const auto found = frames_.find(file);
    if (found != frames_.end()) frame = found->second;
    auto* stream = new FakeTheoraStream(file, frame.width, frame.height, frame.scale);
    if (frameless.count(file)) stream->hasFrame = false;
    // Clears both flags, so a file in both sets has no clip either.
    if (unplayable.count(file)) stream->hasClip = stream->hasFrame = false;
    if (onMade) onMade(*stream);
    return stream;
  });
}

// The lambda captures this, so it must be unhooked here; the graphics object has to outlive the
// maker.
FakeStreamMaker::~FakeStreamMaker() { graphics_.SetTheoraStreamMaker(nullptr); }

void FakeStreamMaker::SetFrame(const std::string& file, uint32_t width, uint32_t height, Vec2 scale) {
  frames_[file] = Frame{width, height, scale};
}
