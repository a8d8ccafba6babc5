// Encodes a generated Ogg Theora clip (moving pattern, frame-number markers, optional tone):
//   make_theora_clip OUT.ogv [--size WxH] [--fps N] [--frames N] [--keyframe N]
//                    [--quality Q] [--tone CHANNELS RATE HZ]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/theora/theora_encoder.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: make_theora_clip OUT.ogv [--size WxH] [--fps N] [--frames N] "
               "[--keyframe N] [--quality Q] [--tone CHANNELS RATE HZ]\n");
  return 2;
}

// Succeeds only if strtol consumes the whole text: "30" passes, while "", "abc" and "30fps" fail
// and leave *value as it was.
bool ParseInt(const char* text, int* value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0') return false;
  *value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The output name must come first; an option in its place gets the usage text instead of
  // becoming a file name.
  if (argc < 2 || argv[1][0] == '-') return Usage();
  theora::TheoraEncodeSettings settings;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    // Counts the arguments after the option. Each branch checks it before reading, so a trailing
    // "--fps" matches no branch and ok stays false.
    const int left = argc - i - 1;
    bool ok = false;
    if (option == "--size" && left >= 1) {
      ok = std::sscanf(argv[++i], "%dx%d", &settings.width, &settings.height) == 2;
    } else if (option == "--fps" && left >= 1) {
      ok = ParseInt(argv[++i], &settings.framesPerSecond);
    } else if (option == "--frames" && left >= 1) {
      ok = ParseInt(argv[++i], &settings.frameCount);
    } else if (option == "--keyframe" && left >= 1) {
      ok = ParseInt(argv[++i], &settings.keyframeInterval);
    } else if (option == "--quality" && left >= 1) {
      ok = ParseInt(argv[++i], &settings.quality);
    } else if (option == "--tone" && left >= 3) {
      // Reads its three values relative to i and then skips them together, whereas the other
      // options step i while reading.
      ok = ParseInt(argv[i + 1], &settings.audioChannels) &&
           ParseInt(argv[i + 2], &settings.audioRate);
      settings.toneHz = std::strtof(argv[i + 3], nullptr);
      i += 3;
    }
    // Catches unknown options, missing values and malformed numbers alike.
    if (!ok) return Usage();
  }
  std::string error;
  if (!theora::EncodeTheoraClip(argv[1], settings, &error)) {
    std::fprintf(stderr, "make_theora_clip: %s\n", error.c_str());
    // Status 1 means that encoding failed; wrong arguments give 2.
    return 1;
  }
  return 0;
}
