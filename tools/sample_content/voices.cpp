#include "tools/sample_content/voices.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/bass/decoder.h"
#include "platform/win32/win32_spawn.h"

namespace sample {
namespace {

constexpr const char* kSpeechProgram = "espeak-ng";
// A spoken line is a few seconds long: anything beyond a minute is not what was asked for.
constexpr size_t kMaxVoiceValues = 60 * 48000;
constexpr float kNarrationPause = 0.35f;

// How a speaker sounds: espeak-ng's voice, pitch (0..99) and words per minute.
struct Speaker {
  const char* voice;
  const char* pitch;
  const char* speed;
};
constexpr Speaker kSteward{"en", "35", "150"};
constexpr Speaker kNarrator{"en", "50", "160"};

// A file of its own in the temporary folder, removed when done with.
class TemporaryWav {
 public:
  TemporaryWav() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/sample_voice_XXXXXX.wav";
    const int descriptor = mkstemps(path_.data(), 4);
    if (descriptor < 0) {
      path_.clear();
      return;
    }
    close(descriptor);
  }
  ~TemporaryWav() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TemporaryWav(const TemporaryWav&) = delete;
  TemporaryWav& operator=(const TemporaryWav&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The words said by the speaker, as mono samples at espeak-ng's rate. The words go to the
// program as one argument of its argument vector: no shell reads them.
bool Say(const std::string& program, const Speaker& speaker, const char* words, bass::PcmData* speech,
         std::string* error) {
  TemporaryWav file;
  if (file.Path().empty()) {
    *error = "cannot make a temporary file for the voice lines";
    return false;
  }
  const std::vector<std::string> arguments = {kSpeechProgram, "-v", speaker.voice, "-p", speaker.pitch,
                                              "-s", speaker.speed, "-w", file.Path(), words};
  const pid_t pid = win32::SpawnProgram(program, arguments);
  if (pid == 0 || win32::WaitForProgram(pid) != 0) {
    *error = std::string(kSpeechProgram) + " could not say \"" + words + "\" (is the package espeak-ng installed?)";
    return false;
  }
  std::ifstream in(file.Path(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    *error = "cannot read the voice line " + file.Path();
    return false;
  }
  bass::DecodeError decodeError;
  std::unique_ptr<bass::PcmSource> source =
      bass::OpenWav(bass::MakeMemorySource(bytes.data(), bytes.size()), &decodeError);
  if (!source || !bass::DecodeAll(*source, kMaxVoiceValues, speech, &decodeError) || speech->channels != 1) {
    *error = std::string(kSpeechProgram) + " gave no mono speech for \"" + words + "\": " + decodeError.text;
    return false;
  }
  return true;
}

bool SpeakLine(const std::string& program, const Speaker& speaker, const VoiceLine& line, Sound* sound,
               std::string* error) {
  bass::PcmData speech;
  if (!Say(program, speaker, line.words, &speech, error)) return false;
  *sound = Sound{std::string("vo/") + line.name + ".ogg", speech.rate, 1, std::move(speech.frames)};
  return true;
}

// The narrator's lines one after another, a short pause between them.
bool SpeakNarration(const std::string& program, Sound* sound, std::string* error) {
  for (const VoiceLine& line : kNarrationLines) {
    bass::PcmData speech;
    if (!Say(program, kNarrator, line.words, &speech, error)) return false;
    if (sound->samples.empty()) {
      *sound = Sound{std::string("vo/") + line.name + ".ogg", speech.rate, 1, {}};
    } else {
      sound->samples.resize(sound->samples.size() + static_cast<size_t>(kNarrationPause * sound->rate), 0.0f);
    }
    sound->samples.insert(sound->samples.end(), speech.frames.begin(), speech.frames.end());
  }
  return true;
}

}  // namespace

bool SpeakVoiceLines(std::vector<Sound>* lines, std::string* error) {
  const std::string program = win32::FindProgram(kSpeechProgram);
  if (program.empty()) {
    *error = "the voice lines need espeak-ng: install the package espeak-ng (tools/install_deps.sh)";
    return false;
  }
  for (const VoiceLine& line : kStewardLines) {
    Sound sound;
    if (!SpeakLine(program, kSteward, line, &sound, error)) return false;
    lines->push_back(std::move(sound));
  }
  Sound narration;
  if (!SpeakNarration(program, &narration, error)) return false;
  lines->push_back(std::move(narration));
  return true;
}

}  // namespace sample
