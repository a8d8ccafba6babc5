/*
 * Writes the sample game's generated files to disk and packs them with the hand-written data.
 * MakeMedia runs the drawing and synthesising functions, encodes each result in memory or straight
 * to a clip, and sorts the files between the media folder, which is packed, and the game folder,
 * which is read loose. PackGame has to run after it on the same folders, since it packs whatever
 * the media folder then holds. Every step returns a bool, and the first false ends the run,
 * leaving the files written so far in place.
 */
#include "tools/sample_content/sample_content.h"

#include <cstdio>
#include <iterator>

#include "core/archive_writer.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/vfs.h"
#include "platform/bass/vorbis_encoder.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/d3dx9/d3dx9_pixels.h"
#include "platform/theora/theora_encoder.h"
#include "platform/win32/cursor_file.h"
#include "tools/sample_content/achievement_list_artwork.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/icon_artwork.h"
#include "tools/sample_content/bead_artwork.h"
#include "tools/sample_content/bell_night_artwork.h"
#include "tools/sample_content/bell_scene_artwork.h"
#include "tools/sample_content/bell_scene_sounds.h"
#include "tools/sample_content/bonus_artwork.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "tools/sample_content/card_artwork.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/editor_artwork.h"
#include "tools/sample_content/feedback_artwork.h"
#include "tools/sample_content/game_layer_artwork.h"
#include "tools/sample_content/guide_artwork.h"
#include "tools/sample_content/hearth_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/level_list_artwork.h"
#include "tools/sample_content/minigame_sounds.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/peaks_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/sample_end_artwork.h"
#include "tools/sample_content/pet_artwork.h"
#include "tools/sample_content/scales_artwork.h"
#include "tools/sample_content/signal_artwork.h"
#include "tools/sample_content/sounds.h"
#include "tools/sample_content/tangram_artwork.h"
#include "tools/sample_content/tapestry_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"
#include "tools/sample_content/thunder_sound.h"
#include "tools/sample_content/tower_effects_artwork.h"
#include "tools/sample_content/voices.h"
#include "tools/sample_content/study_artwork.h"
#include "tools/sample_content/study_sounds.h"

namespace sample {
namespace {

// The boot video: the emblem kindling, 2.5 s at 24 pictures a second, with a low swell.
constexpr int kBootVideoWidth = 640;
constexpr int kBootVideoHeight = 360;
constexpr int kBootVideoFps = 24;
// The length is not stored: WriteBootVideo derives it as 60 / 24 = 2.5 s, so changing either count
// also changes the time over which the sound is shaped.
constexpr int kBootVideoFrames = 60;
constexpr int kBootVideoRate = 44100;

// The tower's clip, played by its window: the bell swinging, 2 s at 24 pictures a second, silent.
constexpr const char* kTowerClipPath = "video/tower_bells.ogv";
constexpr int kTowerClipWidth = 320;
constexpr int kTowerClipHeight = 180;
constexpr int kTowerClipFps = 24;
constexpr int kTowerClipFrames = 48;

// The tower lantern's clip, played inside the room by its stream item: 2 s, silent, looping.
constexpr const char* kLanternClipPath = "video/tower_lantern.ogv";

// Qualities handed to the Vorbis encoder through WriteSound: effects get a higher one than the
// music and the spoken lines.
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.4f;
constexpr float kVoiceQuality = 0.4f;

// The fonts the engine asks for by name, and the DejaVu files that stand in for them.
struct FontCopy {
  const char* from;
  const char* to;
};
// One source may serve several names: DejaVuSans.ttf is copied as both arial.ttf and verdana.ttf.
constexpr FontCopy kFonts[] = {
    {"DejaVuSans.ttf", "fonts/arial.ttf"},
    {"DejaVuSans-Bold.ttf", "fonts/arialbd.ttf"},
    {"DejaVuSans.ttf", "fonts/verdana.ttf"},
};

// Copies the file over the copy an earlier build left (CopyDiskFile never overwrites).
bool ReplaceDiskFile(const std::string& to, const std::string& from) {
  // The result is ignored because on a first build there is nothing to remove. If the copy then
  // fails, the earlier file is already gone.
  std::remove(to.c_str());
  return CopyDiskFile(to.c_str(), from.c_str());
}

// Creates the folders of the path's directory part, one after another.
bool MakeFolders(const std::string& path, std::string* error) {
  // The search starts at index 1, so the leading slash of an absolute path does not give an empty
  // folder name. "out/video/a.ogv" makes "out" and then "out/video"; what follows the last slash
  // is taken for a file name and is not created.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    // A folder that already exists is accepted, so a build can run again over its own output.
    if (!IsDiskDirectory(folder) && !CreateDiskDirectory(folder.c_str())) {
      *error = "cannot create the folder " + folder;
      return false;
    }
  }
  return true;
}

// Replaces the whole file, making the folders above it first. Zero bytes count as success and
// leave an empty file.
bool WriteBytes(const std::string& path, const void* data, size_t size, std::string* error) {
  if (!MakeFolders(path, error)) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(data, 1, size, file) == size;
  // fclose stands first in the condition so that the file is closed even after a short write. Its
  // result counts too, because buffered bytes may reach the disk, and fail there, only at closing.
  if (file) written = std::fclose(file) == 0 && written;
  if (!written) *error = "cannot write " + path;
  return written;
}

// A picture is written as PNG, or as JPEG (without its alpha) when its name says ".jpg".
bool WritePicture(const std::string& folder, const Picture& picture, std::string* error) {
  std::string bytes;
  // The encoder is chosen from the name alone: whatever is not "jpg" gets PNG bytes with alpha,
  // even under another extension.
  const bool jpeg = GetFileExtension(picture.path) == "jpg";
  if (!D3DXEncodeImageFile(jpeg ? D3DXIFF_JPG : D3DXIFF_PNG, picture.canvas.ToBgra(), !jpeg, &bytes)) {
    *error = "cannot encode " + picture.path;
    return false;
  }
  return WriteBytes(folder + "/" + picture.path, bytes.data(), bytes.size(), error);
}

// The sound is encoded completely in memory before the file is opened, so a failed encoding leaves
// an earlier file as it was.
bool WriteSound(const std::string& folder, const Sound& sound, float quality, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!bass::EncodeOggVorbis(sound.samples, sound.rate, sound.channels, quality, &bytes, error)) return false;
  return WriteBytes(folder + "/" + sound.path, bytes.data(), bytes.size(), error);
}

bool WritePictures(const std::string& folder, const std::vector<Picture>& pictures, std::string* error) {
  for (const Picture& picture : pictures) {
    if (!WritePicture(folder, picture, error)) return false;
  }
  return true;
}

// The spoken lines in the game folder's "vo/": the audio manager lists and streams voice-over
// lines from the disk, like music.
bool WriteVoiceLines(const std::string& gameFolder, std::string* error) {
  // All lines are spoken before the first is written, so a failure in the speech leaves the folder
  // untouched.
  std::vector<Sound> lines;
  if (!SpeakVoiceLines(&lines, error)) return false;
  for (const Sound& line : lines) {
    if (!WriteSound(gameFolder, line, kVoiceQuality, error)) return false;
  }
  return true;
}

// The cursor files: the cursors' pictures as .cur files with their hot spots.
bool WriteCursorFiles(const std::string& gameFolder, const std::vector<Picture>& cursors, std::string* error) {
  // Paired with the cursors by position, not by name: the three pictures of DrawCursorPictures
  // come first and the no-click cursor, which MakeMedia appends, is fourth. Reordering either list
  // moves the hot spots to the wrong cursors.
  const int* hotSpots[] = {kArrowHotSpot, kHandHotSpot, kTakeHotSpot, kNoClickHotSpot};
  // Stops at the shorter list, so a fifth cursor would need its hot spot added above to get a .cur
  // file.
  for (size_t i = 0; i < cursors.size() && i < std::size(hotSpots); ++i) {
    const Canvas& canvas = cursors[i].canvas;
    win32::CursorImage image{canvas.Width(), canvas.Height(), hotSpots[i][0], hotSpots[i][1], canvas.ToArgb()};
    const std::vector<uint8_t> bytes = win32::WriteCursorFile(image);
    // Swaps the last three characters, turning "name.png" into "name.cur"; this relies on a
    // three-letter extension.
    const std::string path = cursors[i].path.substr(0, cursors[i].path.size() - 3) + "cur";
    if (bytes.empty() || !WriteBytes(gameFolder + "/" + path, bytes.data(), bytes.size(), error)) return false;
  }
  return true;
}

// A clip's picture settings: a key frame every second, at the quality every sample clip uses.
theora::TheoraEncodeSettings ClipSettings(int width, int height, int framesPerSecond, int frameCount) {
  // The sound fields keep their defaults here. WriteBootVideo sets them afterwards, while the
  // silent clips leave them alone.
  theora::TheoraEncodeSettings settings;
  settings.width = width;
  settings.height = height;
  settings.framesPerSecond = framesPerSecond;
  settings.frameCount = frameCount;
  settings.keyframeInterval = framesPerSecond;
  settings.quality = 40;
  return settings;
}

bool WriteBootVideo(const std::string& gameFolder, std::string* error) {
  theora::TheoraEncodeSettings settings =
      ClipSettings(kBootVideoWidth, kBootVideoHeight, kBootVideoFps, kBootVideoFrames);
  settings.audioChannels = 2;
  settings.audioRate = kBootVideoRate;
  // The encoder asks for one picture at a time through this callback, so the 60 frames need not be
  // held in memory together.
  settings.drawFrame = [](int frame, std::vector<uint32_t>* pixels) {
    *pixels = DrawBootFrame(frame, kBootVideoFrames, kBootVideoWidth, kBootVideoHeight).ToArgb();
  };
  // The cast comes before the division: in whole numbers 60 / 24 would give 2 and cut half a
  // second off the swell.
  const float seconds = static_cast<float>(kBootVideoFrames) / kBootVideoFps;
  // Samples are computed on demand from their index; 2.5 s at 44100 a second come to 110250 in
  // each channel.
  settings.soundSample = [seconds](int channel, int64_t index) {
    return BootSoundSample(channel, index, kBootVideoRate, seconds);
  };
  const std::string path = gameFolder + "/video/boot_intro.ogv";
  // The folder has to exist before the clip is written, and the && keeps the encoder from starting
  // when it could not be made.
  return MakeFolders(path, error) && theora::EncodeTheoraClip(path, settings, error);
}

// A silent clip of the game folder, its pictures drawn by `draw` (frame, frame count).
bool WriteSilentClip(const std::string& gameFolder, const char* clipPath, int width, int height, int framesPerSecond,
                     int frameCount, Canvas (*draw)(int, int), std::string* error) {
  theora::TheoraEncodeSettings settings = ClipSettings(width, height, framesPerSecond, frameCount);
  // Both values are captured by copy, so the callback does not depend on this function's
  // parameters.
  settings.drawFrame = [draw, frameCount](int frame, std::vector<uint32_t>* pixels) {
    *pixels = draw(frame, frameCount).ToArgb();
  };
  const std::string path = gameFolder + "/" + clipPath;
  return MakeFolders(path, error) && theora::EncodeTheoraClip(path, settings, error);
}

// Binds the tower clip's size, giving DrawTowerClipFrame the two-argument form that
// WriteSilentClip's plain function pointer needs; a lambda with captures would not convert to it.
Canvas DrawTowerClipPicture(int frame, int frameCount) {
  return DrawTowerClipFrame(frame, frameCount, kTowerClipWidth, kTowerClipHeight);
}

bool WriteRoomClips(const std::string& gameFolder, std::string* error) {
  // The tower clip has a size of its own, while the lantern clip takes its size from the item's
  // place in the room, so the two stay equal when the place is changed.
  return WriteSilentClip(gameFolder, kTowerClipPath, kTowerClipWidth, kTowerClipHeight, kTowerClipFps,
                         kTowerClipFrames, &DrawTowerClipPicture, error) &&
         WriteSilentClip(gameFolder, kLanternClipPath, kLanternPlace.width, kLanternPlace.height, kLanternClipFps,
                         kLanternClipFrames, &DrawLanternClipFrame, error);
}

bool CopyFonts(const std::string& fontFolder, const std::string& gameFolder, std::string* error) {
  for (const FontCopy& font : kFonts) {
    const std::string from = fontFolder + "/" + font.from, to = gameFolder + "/" + font.to;
    // Repeated for each font so that the table may name targets in different folders.
    if (!MakeFolders(to, error)) return false;
    if (!ReplaceDiskFile(to, from)) {
      *error = "cannot copy the font " + from + " (is fonts-dejavu-core installed?)";
      return false;
    }
  }
  return true;
}

// Wraps the single sound in a list so that it fits the SoundSet signature.
std::vector<Sound> ThunderSounds() { return {SynthesiseThunder()}; }

// The pictures and effects below the archive, by the part of the game they belong to.
using PictureSet = std::vector<Picture> (*)();
// A new artwork source is hooked in by adding its function here; MakeMedia then writes its
// pictures below the media folder and shows them to the guide. Paths must differ between sets: a
// later picture with the same path replaces the earlier one on disk without an error, and the
// packing would see just one file.
constexpr PictureSet kPictureSets[] = {
    &DrawMenuPictures,    &DrawRoomPictures,   &DrawChapterPictures,     &DrawStoryPictures,
    &DrawFeedbackPictures, &DrawCabinetPictures, &DrawCardPictures,       &DrawHearthPictures,
    &DrawTowerEffectPictures, &DrawBellScenePictures, &DrawDialogPictures, &DrawBellNightPictures,
    &DrawStudyPictures,   &DrawEditorPictures, &DrawTapestryPictures, &DrawPanePictures,
    &DrawBeadPictures,    &DrawLevelListPictures, &DrawAchievementListPictures, &DrawStrongboxPictures,
    &DrawChimesPictures,  &DrawLetterRackPictures, &DrawPeaksPictures, &DrawTangramPictures,
    &DrawSignalPictures,  &DrawScalesPictures, &DrawClockworkPictures, &DrawSampleEndPictures,
    &DrawPetPictures,     &DrawBonusPictures, &DrawGuideButtonPictures, &DrawGameLayerPictures,
};
using SoundSet = std::vector<Sound> (*)();
// These go into the archive at effect quality. Music and spoken lines are streamed from disk, so
// MakeMedia writes them separately to the game folder.
constexpr SoundSet kEffectSets[] = {
    &SynthesiseEffects, &SynthesiseRoomSounds, &SynthesiseMinigameSounds, &ThunderSounds, &SynthesiseBellSceneSounds,
    &SynthesiseStudySounds,
};

// The collector's edition's own archive, from the "ce" folders of the data and the media. Without
// either folder the game is a standard edition, and an archive an earlier build left goes.
bool PackCollectorsEdition(const std::string& dataFolder, const std::string& mediaFolder,
                           const std::string& gameFolder, std::string* error) {
  const std::string archive = gameFolder + "/" + kCollectorsArchive;
  std::vector<std::string> folders;
  // Either folder is enough on its own, so a collector's edition can consist of data alone or of
  // media alone.
  for (const std::string& folder : {dataFolder, mediaFolder}) {
    const std::string collectors = folder + "/" + kCollectorsFolder;
    if (IsDiskDirectory(collectors)) folders.push_back(collectors);
  }
  if (folders.empty()) {
    // Without this, going back to a standard edition would leave the old archive beside the game.
    // The result is ignored because there is usually nothing to remove.
    std::remove(archive.c_str());
    return true;
  }
  // A negative result means failure. The empty list keeps nothing out, unlike the packing of
  // "mf.arc".
  if (vfs::PackFolders(folders, archive, {}) < 0) {
    *error = "cannot pack " + archive + " (see the log lines above)";
    return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& LooseDataPaths() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The collector's folder is listed because PackCollectorsEdition packs it by itself.
  static const std::vector<std::string> paths = {"config.ini", "localization", kCollectorsFolder};
  return paths;
}

bool MakeMedia(const std::string& mediaFolder, const std::string& gameFolder, const std::string& fontFolder,
               std::string* error) {
  // The guide's pictures are made of the rooms' pictures, kept as they pass.
  GuideArtwork guide;
  for (const PictureSet draw : kPictureSets) {
    const std::vector<Picture> drawn = draw();
    // Kept before the pictures are written and dropped; the guide has no other source for them.
    guide.Keep(drawn);
    if (!WritePictures(mediaFolder, drawn, error)) return false;
  }
  // Has to follow the loop, since the guide can draw from the rooms only once every set has passed
  // through Keep.
  if (!WritePictures(mediaFolder, guide.DrawPictures(), error)) return false;
  for (const SoundSet synthesise : kEffectSets) {
    for (const Sound& sound : synthesise()) {
      if (!WriteSound(mediaFolder, sound, kEffectQuality, error)) return false;
    }
  }
  const std::string petAnimations = mediaFolder + "/" + kPetAnimationPack;
  // Makes the folders above the pack's path; writing the pack itself is left to
  // WritePetAnimations.
  if (!MakeFolders(petAnimations, error) || !WritePetAnimations(petAnimations, error)) return false;
  std::vector<Picture> cursors = DrawCursorPictures();
  // Appended last to match the fourth hot spot in WriteCursorFiles.
  cursors.push_back(DrawNoClickCursor());
  // The cursors go out twice, as pictures and as .cur files. The chain stops at its first failure,
  // and the fonts come last, so a missing font package shows only after everything else has been
  // made.
  return WritePictures(gameFolder, cursors, error) && WriteCursorFiles(gameFolder, cursors, error) &&
         WritePictures(gameFolder, {DrawGameIcon()}, error) &&
         WriteVoiceLines(gameFolder, error) && WriteSound(gameFolder, SynthesiseTheme(), kMusicQuality, error) &&
         WriteSound(gameFolder, SynthesiseHallAirMusic(), kMusicQuality, error) &&
         WritePictures(gameFolder, DrawWallpaperFiles(), error) &&
         WriteBootVideo(gameFolder, error) && WriteRoomClips(gameFolder, error) &&
         CopyFonts(fontFolder, gameFolder, error);
}

bool PackGame(const std::string& dataFolder, const std::string& mediaFolder, const std::string& gameFolder,
              std::string* error) {
  const std::string archive = gameFolder + "/mf.arc";
  // The archive lies directly in the game folder, so this makes that folder itself.
  // PackCollectorsEdition and the copy of the settings below rely on it.
  if (!MakeFolders(archive, error)) return false;
  if (vfs::PackFolders({dataFolder, mediaFolder}, archive, LooseDataPaths()) < 0) {
    *error = "cannot pack " + archive + " (see the log lines above)";
    return false;
  }
  if (!PackCollectorsEdition(dataFolder, mediaFolder, gameFolder, error)) return false;
  const std::string config = gameFolder + "/config.ini";
  // Each packing replaces the game folder's settings file, so changes made to that copy are lost;
  // lasting ones belong in the data folder.
  if (!ReplaceDiskFile(config, dataFolder + "/config.ini")) {
    *error = "cannot copy " + dataFolder + "/config.ini";
    return false;
  }
  return true;
}

}  // namespace sample
