/*
 * Keeps settings and profile slots in one fixed-size block, which is followed in the save file by
 * the chunks a subclass writes. Load sorts the file into valid, missing, damaged or other version,
 * and whatever is not valid leads to the backup or to a fresh start. Save builds the complete
 * image in memory, writes it to a temporary file, moves the old save into the backup's place and
 * renames the new file to the save path. The setters and profile methods change the block, so a
 * Save is needed to make their changes last.
 */
#include "app/save/game_rms.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/shell/game_app.h"
#include "app/shell/message_box_sink.h"
#include "app/shell/window_handler.h"
#include "app/shell/window_handler_win32.h"
#include "core/checksum.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "core/vfs.h"
#include "platform/win32/win32_message_box.h"
#include "ui/text/lang_rules.h"

namespace {

// Bytes 12 to 15 of the file. The writer and both readers share this position, so moving it makes
// existing saves fail their checksum.
constexpr uint32_t kChecksumOffset = 12;

// The checksum of a whole file image, computed as if its four checksum bytes were zero; the
// image itself is left as it is.
uint32_t ImageChecksum(const uint8_t* image, size_t size) {
  // The image must reach past the checksum bytes, or the clearing below would write outside the
  // copy. The readers compare the size with kBlockSize first, and WriteSave's image starts with a
  // whole block.
  std::vector<uint8_t> copy(image, image + size);
  std::memset(copy.data() + kChecksumOffset, 0, 4);
  return HashBytes(copy.data(), copy.size());
}

bool IsFieldTerminated(char (&field)[GameRMS::kTextSize]) {
  return IsTerminated(field, GameRMS::kTextSize, false);
}

uint32_t WithBit(uint32_t flags, uint32_t bit, bool on) { return on ? (flags | bit) : (flags & ~bit); }

// Copies a text that is known to fit into a zeroed fixed field.
void CopyField(char (&field)[GameRMS::kTextSize], const std::string& text) {
  // Clearing the whole field keeps remains of an older, longer text out of the save file. At most
  // size minus one bytes are copied, so the last byte stays zero and ends the text.
  std::memset(field, 0, sizeof(field));
  std::memcpy(field, text.data(), std::min(text.size(), sizeof(field) - 1));
}

// Gives a volume from 0 to 100: 150 becomes 100, -3 becomes 0 and 40 stays 40.
float ClampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;  // also NaN
  return volume > 100.0f ? 100.0f : volume;
}

// The parameter is unsigned so that the comparison with 255 can match; a signed char would hold
// that byte as -1.
bool IsBlankByte(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 255;
}

// The localised text of the first key that has one, else the fallback.
std::wstring LookupText(std::initializer_list<const char*> keys, const std::wstring& fallback) {
  // The order of the keys is their priority, and a key whose text is empty counts as missing. The
  // box for a restored save thus asks for its own header before the general corruption header.
  for (const char* key : keys) {
    std::wstring text = lang::StrMan::Instance().GetText(key, L"");
    if (!text.empty()) return text;
  }
  return fallback;
}

}  // namespace

GameRMS::GameRMS(const std::string& userFolder, const std::string& saveFileName)
    : block_(new HEADER()), userFolder_(userFolder) {
  // Adds a slash only where the folder has no separator at its end: "saves" and "a.dat" give
  // "saves/a.dat", and so does "saves/".
  const bool separated =
      userFolder.empty() || userFolder.back() == '/' || userFolder.back() == '\\';
  savePath_ = separated ? userFolder + saveFileName : userFolder + "/" + saveFileName;
}

GameRMS::~GameRMS() = default;

// Null without an application and also before the application has made its store, so callers have
// to test the result.
GameRMS* GameRMS::Instance() { return GameApp::Current ? GameApp::Current->GetGameRMS() : nullptr; }

// Default hooks for a subclass. A false from OnProfileAdded undoes the new profile, one from
// LoadChunks marks the file as damaged, and one from SaveChunks abandons the save before the disk
// is touched.
void GameRMS::ReportError(int) {}
bool GameRMS::OnProfileAdded(int) { return true; }
void GameRMS::OnProfileSelected(int) {}
void GameRMS::OnProfileCleared(int) {}
bool GameRMS::LoadChunks(vfs::FileData&) { return true; }
bool GameRMS::SaveChunks(util::MemoryFile&) { return true; }
void GameRMS::OnProfileDeleted(int) {}
void GameRMS::OnReset() {}

bool GameRMS::MoveFile(const std::string& source, const std::string& destination) {
  return std::rename(source.c_str(), destination.c_str()) == 0;
}

// Anything at the path counts, readable or not, so that no name in use is ever saved over.
bool GameRMS::FileExists(const std::string& path) { return DiskPathExists(path); }

void GameRMS::Reset() {
  // Clearing comes first, since the defaults below are written into the zeroed block. The profile
  // count becomes 0, so no profile is current afterwards. OnReset runs last and finds the finished
  // defaults. The disk is not touched.
  std::memset(block_.get(), 0, sizeof(HEADER));
  block_->magic = GetMagic();
  block_->version = GetVersion();
  block_->flags |= SETTING_FULLSCREEN | SETTING_NOTIFICATIONS;
  block_->musicVolume = GetDefaultMusicVolume();
  block_->soundVolume = GetDefaultSoundVolume();
  block_->voiceVolume = GetDefaultVoiceVolume();
  for (int i = 0; i < kMaxProfiles; ++i) ResetProfileRecords(i);
  OnReset();
}

// Sets one element in each record and leaves the others as they are, so the full defaults need a
// slot that was cleared beforehand.
void GameRMS::ResetProfileRecords(int index) {
  if (index < 0 || index >= kMaxProfiles) return;
  for (int r = 0; r < kRecordCount; ++r) block_->profiles[index].records[r][2] = 10000;
}

// ---- loading ----

void GameRMS::Load() {
  // The game can still run on defaults in memory. The loaded flag is set all the same, because
  // GetCurrentProfile returns null until it is.
  if (userFolder_.empty()) {
    LOG_ERROR("No user folder: the savegame is neither loaded nor saved");
    Reset();
    loaded_ = true;
    recreated_ = true;
    return;
  }
  const FileState state = ReadSave();
  switch (state) {
    case FileState::Valid:
      recreated_ = false;
      KeepOtherVersionBackup();
      return;
    case FileState::OtherVersion:
      RestoreAfterOtherVersion();
      return;
    case FileState::Missing:
      if (!UsesBackup() || !FileExists(GetBackupName())) {
        LOG_ERROR("Savegame doesn't exist. Recreating!: " << savePath_);
        StartAfresh();
        return;
      }
      // An interrupted save can leave the backup without the file it was rotated from.
      LOG_ERROR("Savegame doesn't exist. Restoring from backup: " << savePath_);
      RestoreBackup(Box::Interrupted);
      return;
    case FileState::Damaged:
      // Moved away before RestoreBackup gives the backup this same path.
      KeepAside(state, savePath_);
      if (!UsesBackup()) {
        StartAfresh();
        return;
      }
      break;
  }
  // Only a damaged save with backups in use gets here; the other cases have returned.
  RestoreBackup(Box::Restored);
}

// The save is of another version: it is kept under a name of its own, and so is a backup of
// another version; a backup of this version is loaded. Nothing of another version is ever saved
// over, and the player is told once of all that was kept.
void GameRMS::RestoreAfterOtherVersion() {
  const std::string keptAs = KeepAside(FileState::OtherVersion, savePath_);
  // KeepAside has already set the flag that makes Save refuse, so StartAfresh resets the block in
  // memory and leaves the file where it is.
  if (keptAs.empty()) {
    ShowBox(Box::OtherVersionInPlace);
    StartAfresh();
    return;
  }
  std::string kept = GetFileName(keptAs);
  const std::string backup = GetBackupName();
  if (UsesBackup() && FileExists(backup)) {
    restoring_ = true;
    // The backup is moved to the save path because ReadSave reads only there. A failed move counts
    // as Missing, which leaves nothing to keep aside further down.
    const FileState state = MoveFile(backup, savePath_) ? ReadSave() : FileState::Missing;
    if (state == FileState::Valid) {
      LOG_ERROR("Savegame restored from the backup of this version");
      ShowBox(Box::OtherVersionRestored, kept);
      recreated_ = false;
      return;
    }
    // The rejected backup now lies at the save path, but one of another version is still named
    // after the backup. ReadSave has meanwhile put the backup's version number into
    // foreignVersion_. If it cannot be moved away, Save is blocked before StartAfresh runs.
    const std::string backupKeptAs = state == FileState::Missing ? std::string() : KeepAside(state, backup);
    if (!backupKeptAs.empty()) kept += ", " + GetFileName(backupKeptAs);
  }
  ShowBox(Box::OtherVersion, kept);
  StartAfresh();
}

// The next save rotates the save into the backup's place: a backup of another version there
// would be lost. It is kept under a name of its own first, and the player told.
void GameRMS::KeepOtherVersionBackup() {
  const std::string backup = GetBackupName();
  const uint32_t version = UsesBackup() ? OtherVersionAt(backup) : 0;
  // Zero means that there is nothing to keep: backups are off, or the file is absent, unusable or
  // of this version.
  if (version == 0) return;
  const std::string keptAs = KeepAsAvailable(backup, backup + ".v" + std::to_string(version));
  if (keptAs.empty()) {
    LOG_ERROR("Backup of another version left at " << backup << "; nothing is saved in this session");
    otherVersionInPlace_ = true;
    ShowBox(Box::OtherVersionInPlace);
    return;
  }
  ShowBox(Box::OtherVersionKept, GetFileName(keptAs));
}

// Examines a file without changing the block, unlike ReadSave. A file that is unreadable, too
// short or fails its checksum gives 0, because its version number cannot be relied on.
uint32_t GameRMS::OtherVersionAt(const std::string& path) {
  vfs::FileData data;
  if (!FileExists(path) || !vfs::ReadDiskFile(path, data, util::FILE_READ | util::FILE_BINARY)) return 0;
  if (data.size < kBlockSize) return 0;
  uint32_t stored, magic, version;
  std::memcpy(&stored, data.data + kChecksumOffset, 4);
  std::memcpy(&magic, data.data, 4);
  std::memcpy(&version, data.data + 4, 4);
  if (ImageChecksum(data.data, data.size) != stored) return 0;
  // Both values must match: a file with this version number but a different magic is still treated
  // as foreign.
  if (magic == GetMagic() && version == GetVersion()) return 0;
  return version;
}

// The argument selects the message for a successful restore only; each failure shows the reset
// message.
void GameRMS::RestoreBackup(Box restored) {
  const std::string backup = GetBackupName();
  if (!FileExists(backup)) {
    LOG_ERROR("Cannot find backup file");
    ShowBox(Box::Reset);
    StartAfresh();
    return;
  }
  restoring_ = true;
  // The backup itself becomes the save, so no file remains under the backup's name until a later
  // save rotates one there.
  const FileState state = MoveFile(backup, savePath_) ? ReadSave() : FileState::Missing;
  if (state == FileState::Valid) {
    LOG_ERROR("Savegame successfully restored from backup");
    ShowBox(restored);
    recreated_ = false;
    return;
  }
  // Does nothing when the move failed. A damaged backup gets the next free name: if the damaged
  // save became "game.crc", the backup becomes "game.crc_1".
  KeepAside(state, savePath_);
  LOG_ERROR("Restoring savegame from backup failed");
  ShowBox(Box::Reset);
  StartAfresh();
}

GameRMS::FileState GameRMS::ReadSave() {
  // The block holds defaults unless the result is Valid: it is reset here and again on each
  // failure that comes after the file was copied into it.
  Reset();
  vfs::FileData data;
  if (!vfs::ReadDiskFile(savePath_, data, util::FILE_READ | util::FILE_BINARY)) {
    if (!FileExists(savePath_)) return FileState::Missing;
    // A save that is there but cannot be read is kept aside like a damaged one, never replaced.
    LOG_ERROR("Unable to read savegame " << savePath_ << "! Trying to restore from backup");
    return FileState::Damaged;
  }
  // The size is tested before the checksum is read, since a short file may not contain those
  // bytes. A longer file is normal, as the chunks follow the block.
  bool valid = data.size >= kBlockSize;
  if (valid) {
    uint32_t stored;
    std::memcpy(&stored, data.data + kChecksumOffset, 4);
    valid = ImageChecksum(data.data, data.size) == stored;
  }
  if (!valid) {
    ReportError(6);
    LOG_ERROR("Invalid CRC32! Trying to restore from backup");
    return FileState::Damaged;
  }
  // Set before the chunks are read, so that LoadChunks can already use GetCurrentProfile. It stays
  // set when a later test rejects the file.
  loaded_ = true;
  std::memcpy(block_.get(), data.data, kBlockSize);
  block_->checksum = 0;  // the store holds no checksum; each save computes its own
  // LoadChunks starts at the first byte after the block.
  data.position = kBlockSize;
  if (block_->version != GetVersion() || block_->magic != GetMagic()) {
    // Remembered before Reset puts this version's number into the block; KeepAside builds the file
    // name from it.
    foreignVersion_ = block_->version;
    ReportError(5);
    LOG_ERROR("Unable to load RMS.. invalid version# or Magic#");
    Reset();
    return FileState::OtherVersion;
  }
  // Done before LoadChunks, so that a subclass meets a profile count and texts that have been
  // tested.
  if (!ValidateBlock()) {
    ReportError(6);
    LOG_ERROR("Invalid profile data in savegame! Trying to restore from backup");
    Reset();
    return FileState::Damaged;
  }
  if (!LoadChunks(data)) {
    ReportError(5);
    LOG_ERROR("Unable to load savegame chunks! Trying to restore from backup");
    Reset();
    return FileState::Damaged;
  }
  return FileState::Valid;
}

// A checksum only proves the file is as written; these are the fields the store indexes or reads
// as text, so a file that breaks them counts as damaged.
bool GameRMS::ValidateBlock() {
  HEADER& header = *block_;
  // The count limits the loop below, so it has to be within the array first. Slots beyond the
  // count are not examined, because AddProfile clears a slot before using it.
  if (header.profileCount < 0 || header.profileCount > kMaxProfiles) return false;
  if (!IsFieldTerminated(header.language)) return false;
  for (int i = 0; i < header.profileCount; ++i) {
    PROFILE_DATA& slot = header.profiles[i];
    if (!IsFieldTerminated(slot.name) || !IsFieldTerminated(slot.language) ||
        !IsFieldTerminated(slot.locText)) {
      return false;
    }
  }
  // A volume out of range is corrected and does not cost the player the save.
  header.soundVolume = ClampVolume(header.soundVolume);
  header.musicVolume = ClampVolume(header.musicVolume);
  header.voiceVolume = ClampVolume(header.voiceVolume);
  return true;
}

void GameRMS::StartAfresh() {
  Reset();
  // The result is not used: if the write fails or is refused, the game goes on with the fresh
  // block in memory.
  Save();
  loaded_ = true;
  recreated_ = true;
}

// The file moved is the one at the save path in both cases; nameBase affects only the name given
// to another version. An empty result means that nothing was moved. Version 7 of "game.dat"
// becomes "game.dat.v7".
std::string GameRMS::KeepAside(FileState state, const std::string& nameBase) {
  if (state == FileState::Damaged) return KeepAsAvailable(savePath_, SiblingPath(".crc"));
  if (state != FileState::OtherVersion) return std::string();
  const std::string keptAs = KeepAsAvailable(savePath_, nameBase + ".v" + std::to_string(foreignVersion_));
  if (keptAs.empty()) {
    // Saving over it would first rotate it into the backup, where the save after overwrites it.
    LOG_ERROR("Savegame of another version left at " << savePath_
              << "; nothing is saved in this session");
    otherVersionInPlace_ = true;
  }
  return keptAs;
}

std::string GameRMS::KeepAsAvailable(const std::string& source, const std::string& base) {
  std::string name = base;
  // Tries the plain name, then adds numbers: with "game.crc" and "game.crc_1" taken, the result is
  // "game.crc_2".
  for (int n = 1; FileExists(name); ++n) name = base + "_" + std::to_string(n);
  if (!MoveFile(source, name)) {
    LOG_ERROR("Unable to keep " << source << " as " << name);
    return std::string();
  }
  LOG_ERROR("Savegame kept as " << name);
  return name;
}

// The save path with its extension replaced. Only the file name's extension goes: the folder is
// kept as it is, since folder names on disk keep their case.
std::string GameRMS::SiblingPath(const char* extension) const {
  const size_t nameStart = savePath_.find_last_of("/\\");
  const size_t dot = savePath_.find_last_of('.');
  // A dot in a folder name is not an extension. "saves/game.dat" with ".tmp" gives
  // "saves/game.tmp", while "my.saves/game" gives "my.saves/game.tmp".
  const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
  return (hasExtension ? savePath_.substr(0, dot) : savePath_) + extension;
}

void GameRMS::ShowBox(Box box, const std::string& detail) {
  // Every text has an English fallback, so the box is readable even when the string table has no
  // entry for it. The detail appears only in the boxes that name a file or a write error.
  std::wstring title;
  std::wstring text;
  switch (box) {
    case Box::Restored:
      title = LookupText({"CORRUPT_SAVE_RECOVERED_HEADER", "CORRUPT_SAVE_HEADER"},
                         L"Saved Game Corrupted");
      text = LookupText({"CORRUPT_SAVE_RECOVERED_MSG", "CORRUPT_SAVE_MSG"},
                        L"Your profile has been corrupted and successfully restored from backup.");
      break;
    case Box::Reset:
      title = LookupText({"CORRUPT_SAVE_HEADER"}, L"Saved Game Corrupted");
      text = LookupText({"CORRUPT_SAVE_MSG"},
                        L"Your profile has been corrupted, and is being reset.");
      break;
    case Box::Interrupted:
      title = LookupText({"INTERRUPTED_SAVE_HEADER"}, L"Saved Game Restored");
      text = LookupText({"INTERRUPTED_SAVE_MSG"},
                        L"The last save was interrupted before it was complete. Your game has been "
                        L"restored from its backup.");
      break;
    case Box::OtherVersion:
    case Box::OtherVersionRestored:
      title = LookupText({"OTHER_VERSION_SAVE_HEADER"}, L"Saved Game From Another Version");
      text = LookupText({"OTHER_VERSION_SAVE_MSG"},
                        L"Your saved game was made by another version of the game. It has been kept "
                        L"as it was, as:") +
             L"\n" + Utf8ToWide(detail) + L"\n" +
             (box == Box::OtherVersion
                  ? LookupText({"OTHER_VERSION_SAVE_NEW_MSG"}, L"A new game is started.")
                  : LookupText({"OTHER_VERSION_SAVE_BACKUP_MSG"}, L"Your game continues from its backup of this version."));
      break;
    case Box::OtherVersionKept:
      title = LookupText({"OTHER_VERSION_SAVE_HEADER"}, L"Saved Game From Another Version");
      text = LookupText({"OTHER_VERSION_BACKUP_MSG"},
                        L"The backup of your saved game was made by another version of the game. It "
                        L"has been kept as it was, as:") +
             L"\n" + Utf8ToWide(detail);
      break;
    case Box::OtherVersionInPlace:
      title = LookupText({"OTHER_VERSION_SAVE_HEADER"}, L"Saved Game From Another Version");
      text = LookupText({"OTHER_VERSION_SAVE_IN_PLACE_MSG"},
                        L"Your saved game was made by another version of the game and could "
                        L"not be moved aside. It is left as it is, and nothing is saved in "
                        L"this session.");
      break;
    case Box::SaveFailed:
      title = LookupText({"SAVE_GAME_ERROR_HEADER"}, L"Savegame Error");
      text = LookupText({"SAVE_GAME_FAILED_MSG"}, L"Your progress could not be saved!") + L"\n" +
             Utf8ToWide(detail) + L"\n" +
             LookupText({"SAVE_GAME_RETRY_MSG"},
                        L"The game tries again at every save; until one works, the last good save is kept.");
      break;
  }
  // A sink set on this object comes first, then the application's window handler, and the system's
  // own box is used when neither exists.
  MessageBoxSink* sink = messageSink_;
  if (!sink && GameApp::Current) sink = GameApp::Current->GetWindowHandler();
  if (sink) {
    sink->ShowMessageBox(title, text);
  } else {
    Win32MessageBox(WideToUtf8(text), WideToUtf8(title));
  }
}

// ---- saving ----

bool GameRMS::Save() {
  // Both refusals come before any file is touched, and neither opens a box.
  if (userFolder_.empty()) {
    LOG_ERROR("Savegame not written: there is no user folder");
    return false;
  }
  if (otherVersionInPlace_) {
    LOG_ERROR("Savegame not written: " << savePath_ << " holds a save of another version");
    return false;
  }
  std::string failure;
  if (WriteSave(&failure)) {
    saveFailureShown_ = false;
    return true;
  }
  // Each save point tries again; the player hears of a failing disk once, and again only when
  // it failed anew after a save that worked.
  if (!failure.empty() && !saveFailureShown_) {
    saveFailureShown_ = true;
    if (!FolderProblemTold()) ShowBox(Box::SaveFailed, failure);
  }
  return false;
}

bool GameRMS::FolderProblemTold() {
  WindowHandler* handler = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  // Casting a null handler gives null, so a missing handler and one of another kind both answer
  // false.
  const auto* window = dynamic_cast<const WindowHandlerWin32*>(handler);
  return window && window->HasReportedUnsavedProgress();
}

bool GameRMS::WriteSave(std::string* failure) {
  util::MemoryFile image;
  // The block goes first because ReadSave expects it at the start of the file, with the chunks
  // directly behind it.
  if (!image.Open() || !image.Write(block_.get(), kBlockSize)) {
    ReportError(10);
    LOG_ERROR("Unable to build the savegame image");
    return false;
  }
  // A save whose chunks are incomplete would load as damaged: keep the previous file instead.
  if (!SaveChunks(image)) {
    ReportError(10);
    LOG_ERROR("Unable to save savegame chunks; the previous savegame is kept");
    return false;
  }
  std::vector<uint8_t> bytes(image.GetBuffer(), image.GetBuffer() + image.GetSize());
  // ImageChecksum counts the checksum's own bytes as zero, so storing the value there does not
  // alter what ReadSave computes later.
  const uint32_t checksum = ImageChecksum(bytes.data(), bytes.size());
  std::memcpy(bytes.data() + kChecksumOffset, &checksum, 4);

  // Placed in the folder of the save, so that the final step is a rename within one folder and not
  // a copy.
  const std::string tmp = SiblingPath(".tmp");
  const auto fail = [failure](const std::string& path) {
    // Read before the text is built, since building it may change errno.
    const int error = errno;
    *failure = path + ": " + (error != 0 ? std::strerror(error) : "the system did not take the bytes");
  };
  util::FileIO file;
  // Cleared so that an error left by an earlier call is not reported as the cause. If it is still
  // 0 on failure, the general wording is used.
  errno = 0;
  if (!file.Open(tmp.c_str(), util::FILE_WRITE | util::FILE_BINARY)) {
    fail(tmp);
    ReportError(9);
    LOG_ERROR("Unable to open " << *failure);
    return false;
  }
  // Synced before the rename: after a power loss the save path must not name a file whose
  // bytes never reached the device.
  const bool written = file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) &&
                       file.Sync() && file.CloseChecked();
  if (!written) {
    // The cause is recorded before closing and deleting, which may overwrite errno. The plain
    // Close is needed because a failed write or sync skips CloseChecked.
    fail(tmp);
    file.Close();
    DeleteDiskFile(tmp.c_str());
    ReportError(10);
    LOG_ERROR("Unable to write " << *failure);
    return false;
  }
  // Only a complete new file displaces the old save, which then becomes the backup.
  if (UsesBackup() && FileExists(savePath_) && !MoveFile(savePath_, GetBackupName())) {
    LOG_WARNING("Unable to move " << savePath_ << " to " << GetBackupName());
  }
  // When this fails after the rotation, the previous save is still held under the backup's name.
  if (!MoveFile(tmp, savePath_)) {
    fail(savePath_);
    DeleteDiskFile(tmp.c_str());
    ReportError(10);
    LOG_ERROR("Unable to move " << tmp << " to " << *failure);
    return false;
  }
  // The renames are entries of the folder, which is synced for the same reason.
  const std::string folder = GetFileDirectory(savePath_);
  // The new file already has its final name, so a failure here does not turn the save into a
  // failed one.
  if (!SyncDiskDirectory(folder.c_str())) LOG_WARNING("Unable to sync the folder " << folder);
  return true;
}

bool GameRMS::SaveSnapshot(std::string* outName) {
  std::string name;
  do {
    // The counter goes on from the last snapshot and skips names in use: after "_1", with "_2"
    // taken, the next is "_3".
    name = savePath_ + "_" + std::to_string(++copyCounter_);
  } while (FileExists(name));
  const std::string savePath = savePath_;
  // Save works on savePath_, so the path is exchanged for the duration of the call and put back
  // afterwards. The new name is free, hence there is no old file to rotate and the real backup is
  // left alone.
  savePath_ = name;
  const bool saved = Save();
  savePath_ = savePath;
  // The name is handed out even when saving failed, so the return value has to be checked before
  // using it.
  if (outName) *outName = name;
  return saved;
}

// ---- profiles ----

bool GameRMS::AddProfile(const std::string& name, const std::string& language,
                         const std::string& locText) {
  HEADER& header = *block_;
  if (header.profileCount >= kMaxProfiles) {
    LOG_WARNING("Unable to add a profile.. delete one first!");
    return false;
  }
  const size_t longest = kTextSize - 1;
  // Lengths are in bytes, with one kept for the terminating zero. Empty and duplicate names are
  // not tested here; that is CheckProfileName's work.
  if (name.size() > longest || language.size() > longest || locText.size() > longest) {
    LOG_WARNING("Unable to add a profile.. text too long");
    return false;
  }
  const int index = header.profileCount;
  const int previousProfile = header.currentProfile;
  // The slot is current from here on, but the count rises only once it is filled. With two
  // profiles the index is 2 and the count still 2, so GetCurrentProfile gives null during
  // OnProfileCleared and finds the new profile in OnProfileAdded.
  header.currentProfile = index;
  PROFILE_DATA& slot = header.profiles[index];
  std::memset(&slot, 0, sizeof(slot));
  OnProfileCleared(index);

  // Without an application nobody has configured a developer profile.
  const std::string cheatName = GameApp::Current ? GameApp::Current->GetCheatProfileName() : "";
  const bool cheat =
      !cheatName.empty() && strncasecmp(name.c_str(), cheatName.c_str(), cheatName.size()) == 0;
  slot.flags = WithBit(slot.flags, PROFILE_CHEAT, cheat);
  CopyField(slot.name, name);
  CopyField(slot.language, language);
  CopyField(slot.locText, locText);
  LOG_COMMENT("Adding profile " << name << " [ " << language << "] to index " << index);
  ++header.profileCount;
  if (OnProfileAdded(index)) return true;
  // A subclass that refused the profile holds nothing for the slot: keeping it would leave every
  // later slot one place out of step with the subclass's per-profile stores.
  std::memset(&slot, 0, sizeof(slot));
  --header.profileCount;
  header.currentProfile = previousProfile;
  return false;
}

bool GameRMS::CheckProfileName(const std::string& name) {
  if (name.empty()) {
    ReportError(11);
    return false;
  }
  // One byte stricter than AddProfile: the longest name accepted here has kTextSize minus 2 bytes.
  if (name.size() >= kTextSize - 1) {
    ReportError(12);
    return false;
  }
  bool blank = true;
  for (unsigned char c : name) blank = blank && IsBlankByte(c);
  if (blank) {
    ReportError(13);
    return false;
  }
  // Trimmed for the comparison only, so " Bob " clashes with a stored "bob". The caller's own text
  // keeps its blanks.
  const std::string trimmed = Trim(name);
  for (int i = 0; i < block_->profileCount; ++i) {
    if (strcasecmp(trimmed.c_str(), block_->profiles[i].name) == 0) {
      ReportError(14);
      return false;
    }
  }
  return true;
}

bool GameRMS::CheckProfileNameWide(const std::wstring& name) {
  // The length limit therefore applies to UTF-8 bytes: 20 letters of two bytes each count as 40.
  return CheckProfileName(WideToUtf8(name));
}

bool GameRMS::SetCheatFlag(bool on) {
  PROFILE_DATA* profile = CanToggleCheat() ? GetCurrentProfile() : nullptr;
  if (!profile) return false;
  profile->flags = WithBit(profile->flags, PROFILE_CHEAT, on);
  return true;
}

void GameRMS::SelectProfile(int index) {
  if (index < 0 || index >= block_->profileCount) {
    LOG_WARNING("Invalid profile ID " << index);
    return;
  }
  // Set before the hook, so that OnProfileSelected already finds the new profile as the current
  // one.
  block_->currentProfile = index;
  OnProfileSelected(index);
  LOG_COMMENT("Setting profile " << index);
}

void GameRMS::DeleteProfile(int index) {
  HEADER& header = *block_;
  if (index < 0 || index >= header.profileCount) {
    LOG_WARNING("Invalid profile ID " << index);
    return;
  }
  std::memset(&header.profiles[index], 0, sizeof(PROFILE_DATA));
  // Closes the gap by moving later slots down: deleting 1 from A, B, C leaves A, C. The old last
  // slot keeps a stale copy beyond the count, which AddProfile clears before reuse.
  for (int i = index + 1; i < header.profileCount; ++i) {
    std::memcpy(&header.profiles[i - 1], &header.profiles[i], sizeof(PROFILE_DATA));
  }
  // The hook sees the slots already moved, but the count not yet lowered.
  OnProfileDeleted(index);
  --header.profileCount;
  LOG_COMMENT("Deleting profile " << index << ", " << header.profileCount << " profiles left");
  // Follows a current profile that moved down: with 2 current, deleting 1 makes it 1. Deleting the
  // current profile selects the one before it, and deleting a current profile 0 gives -1, meaning
  // none. OnProfileSelected is not called for this change.
  if (header.currentProfile >= index) --header.currentProfile;
}

// The pointer leads into the block, where deleting a profile or loading again can put other data
// in the same slot, so fetch it anew after such calls. A current index out of range gives null.
GameRMS::PROFILE_DATA* GameRMS::GetCurrentProfile() {
  const int index = block_->currentProfile;
  if (!loaded_ || index < 0 || index >= block_->profileCount) return nullptr;
  return &block_->profiles[index];
}

std::string GameRMS::GetCurrentProfileName() {
  const PROFILE_DATA* profile = GetCurrentProfile();
  return profile ? std::string(profile->name) : std::string();
}

std::string GameRMS::GetProfileName(int index) {
  if (index < 0 || index >= block_->profileCount) return std::string();
  return block_->profiles[index].name;
}

bool GameRMS::IsCheatProfile() {
  const PROFILE_DATA* profile = GetCurrentProfile();
  return profile && (profile->flags & PROFILE_CHEAT) != 0;
}

int GameRMS::GetProfileValue(int index) {
  const PROFILE_DATA* profile = GetCurrentProfile();
  // The 0 returned here looks the same as a stored 0, so it does not tell the caller whether a
  // profile is selected.
  if (!profile || index < 0 || index >= kValueCount) return 0;
  return profile->values[index];
}

void GameRMS::SetProfileValue(int index, int value) {
  PROFILE_DATA* profile = GetCurrentProfile();
  if (!profile || index < 0 || index >= kValueCount) return;
  profile->values[index] = value;
}

// ---- settings ----

std::string GameRMS::GetLanguage() const { return block_->language; }

void GameRMS::SetLanguage(const std::string& name) {
  CopyField(block_->language, name);
  // The text rules change at once, while the name in the block reaches the disk with the next
  // save.
  lang::Rules::Instance().SetLanguage(name);
}

bool GameRMS::IsFullscreen() {
  // The current profile's own flag wins where profile settings are in use; without a current
  // profile the general flag decides.
  const PROFILE_DATA* profile = UsesProfileSettings() ? GetCurrentProfile() : nullptr;
  if (profile) return (profile->flags & PROFILE_FULLSCREEN) != 0;
  return (block_->flags & SETTING_FULLSCREEN) != 0;
}

void GameRMS::SetFullscreen(bool on) {
  // The general flag is written in both cases, so the latest choice also holds while no profile is
  // selected.
  block_->flags = WithBit(block_->flags, SETTING_FULLSCREEN, on);
  PROFILE_DATA* profile = UsesProfileSettings() ? GetCurrentProfile() : nullptr;
  if (profile) profile->flags = WithBit(profile->flags, PROFILE_FULLSCREEN, on);
}

bool GameRMS::UsesSystemCursor() const { return (block_->flags & SETTING_SYSTEM_CURSOR) != 0; }

// Clamped on the way in, as ValidateBlock does for loaded values, so the block keeps to the range
// 0 to 100.
void GameRMS::SetMusicVolume(float volume) { block_->musicVolume = ClampVolume(volume); }
