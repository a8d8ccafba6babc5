#pragma once

#include <cstdint>
#include <memory>
#include <string>

class MessageBoxSink;
namespace util {
class MemoryFile;
}
namespace vfs {
class FileData;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the save block is the file's little-endian image");

// The save store: the player's settings and up to seven profiles in one fixed block that is the
// first part of the save file byte for byte, followed by the chunks a subclass appends.
class GameRMS {
 public:
  static constexpr uint32_t kBlockSize = 285696;
  static constexpr int kMaxProfiles = 7;
  static constexpr int kTextSize = 250;
  static constexpr int kRecordCount = 2000;
  static constexpr int kValueCount = 3000;
  static constexpr uint32_t kDefaultMagic = 0x64666C74;
  static constexpr uint32_t kDefaultVersion = 134;

  enum SettingsFlags : uint32_t {
    SETTING_SYSTEM_CURSOR = 0x01,
    SETTING_FULLSCREEN = 0x02,
    SETTING_HINTS = 0x04,
    SETTING_NOTIFICATIONS = 0x08,
  };
  enum ProfileFlags : uint32_t {
    PROFILE_CHEAT = 0x01,
    PROFILE_FULLSCREEN = 0x02,
  };

#pragma pack(push, 1)
  struct PROFILE_DATA {
    char name[kTextSize];
    char language[kTextSize];
    char locText[kTextSize];
    int32_t records[kRecordCount][3];
    int32_t values[kValueCount];
    int32_t reservedInts[1000];
    uint32_t flags;
    uint8_t reserved[16];
  };
  struct HEADER {
    uint32_t magic;
    uint32_t version;
    uint32_t reserved0;
    uint32_t checksum;
    uint32_t flags;
    uint8_t reserved1[16];
    float soundVolume;
    float musicVolume;
    float voiceVolume;
    char language[kTextSize];
    int32_t profileCount;
    int32_t currentProfile;
    PROFILE_DATA profiles[kMaxProfiles];
  };
#pragma pack(pop)
  static_assert(sizeof(PROFILE_DATA) == 40770, "profile slot layout");
  static_assert(sizeof(HEADER) == kBlockSize, "save block layout");

  // saveFileName is joined to the user folder to form the save path. An empty user folder means
  // there is none: the store then reads and writes no file (the path would name one in the
  // working folder, the game's own).
  GameRMS(const std::string& userFolder, const std::string& saveFileName);
  virtual ~GameRMS();
  GameRMS(const GameRMS&) = delete;
  GameRMS& operator=(const GameRMS&) = delete;

  // The application's store, or null while there is none.
  static GameRMS* Instance();

  virtual void Load();
  // False when nothing was written; the file on disk is then the previous save. The new file is
  // synced to the device before it replaces the old one. A disk that fails the save (full, a
  // folder or a link where the temporary file goes, a name the system refuses) is told in one
  // box; the next failure is told again only after a save in between worked.
  virtual bool Save();
  virtual void ReportError(int code);
  virtual bool UsesProfileSettings() { return false; }
  virtual bool AddProfile(const std::string& name, const std::string& language,
                          const std::string& locText);
  virtual bool CheckProfileName(const std::string& name);
  virtual bool CheckProfileNameWide(const std::wstring& name);
  virtual bool SetCheatFlag(bool on);
  virtual bool CanToggleCheat() { return false; }
  virtual bool OnProfileAdded(int index);
  virtual void OnProfileSelected(int index);
  virtual void OnProfileCleared(int index);
  // The file data's read position is at the first chunk.
  virtual bool LoadChunks(vfs::FileData& data);
  virtual bool SaveChunks(util::MemoryFile& file);
  virtual void OnProfileDeleted(int index);
  virtual void OnReset();
  virtual uint32_t GetMagic() { return kDefaultMagic; }
  virtual uint32_t GetVersion() { return kDefaultVersion; }
  virtual bool UsesBackup() { return true; }
  // Replaces the destination in one step; false when the file was not moved.
  virtual bool MoveFile(const std::string& source, const std::string& destination);
  virtual bool FileExists(const std::string& path);
  virtual std::string GetBackupName() { return savePath_ + "_"; }
  virtual float GetDefaultMusicVolume() { return 100.0f; }
  virtual float GetDefaultSoundVolume() { return 100.0f; }
  virtual float GetDefaultVoiceVolume() { return 100.0f; }

  void Reset();
  // The slot's fixed per-profile records as the full reset leaves them.
  void ResetProfileRecords(int index);
  // A snapshot: saves to the first free "<save path>_<n>", then the save path is the save's own
  // again (the save itself is not written). The name used goes to outName when given.
  bool SaveSnapshot(std::string* outName);
  void SelectProfile(int index);
  void DeleteProfile(int index);

  PROFILE_DATA* GetCurrentProfile();
  std::string GetCurrentProfileName();
  std::string GetProfileName(int index);
  bool IsCheatProfile();
  int GetProfileValue(int index);
  void SetProfileValue(int index, int value);
  std::string GetLanguage() const;
  void SetLanguage(const std::string& name);
  bool IsFullscreen();
  void SetFullscreen(bool on);
  bool UsesSystemCursor() const;
  void SetMusicVolume(float volume);

  // The fixed block, read and written directly by the settings screens and per-profile stores.
  HEADER& GetHeader() { return *block_; }
  int GetProfileCount() const { return block_->profileCount; }
  int GetCurrentProfileIndex() const { return block_->currentProfile; }

  const std::string& GetSavePath() const { return savePath_; }
  const std::string& GetUserFolder() const { return userFolder_; }
  bool IsLoaded() const { return loaded_; }
  bool IsRestoring() const { return restoring_; }
  bool WasRecreated() const { return recreated_; }

  // Message boxes go to the sink when one is given (not owned), else to the application's
  // window handler, else straight to the platform's box.
  void SetMessageBoxSink(MessageBoxSink* sink) { messageSink_ = sink; }

 private:
  enum class FileState { Valid, Missing, Damaged, OtherVersion };
  enum class Box {
    Restored,
    Interrupted,
    Reset,
    OtherVersion,
    OtherVersionRestored,
    OtherVersionKept,
    OtherVersionInPlace,
    SaveFailed,
  };

  // Resets the block, then reads the save file into it.
  FileState ReadSave();
  // Loads the backup in the save's place; a backup that loads is told with the box given.
  void RestoreBackup(Box restored);
  void RestoreAfterOtherVersion();
  void KeepOtherVersionBackup();
  // The version of a whole save of another version (or another magic) at the path; 0 for a save
  // of this version, a damaged file or none.
  uint32_t OtherVersionAt(const std::string& path);
  // Writes the save through its temporary file; on a failure of the disk, *failure says where
  // and why ("<path>: <reason>"); it stays empty for a failure of the store itself.
  bool WriteSave(std::string* failure);
  // The window handler told the player the user folder keeps nothing of this session.
  static bool FolderProblemTold();
  bool ValidateBlock();
  void StartAfresh();
  // Moves a damaged save to ".crc", one of another version to nameBase + ".v<version>"; answers
  // the name, or empty when it could not be moved. A save of another version that stays in place
  // stops every save of this run.
  std::string KeepAside(FileState state, const std::string& nameBase);
  // Moves the file to base, or to base + "_<n>" when base is taken; answers the name.
  std::string KeepAsAvailable(const std::string& source, const std::string& base);
  std::string SiblingPath(const char* extension) const;
  void ShowBox(Box box, const std::string& detail = std::string());

  std::unique_ptr<HEADER> block_;
  std::string userFolder_;
  std::string savePath_;
  MessageBoxSink* messageSink_ = nullptr;
  uint32_t foreignVersion_ = 0;
  // A save of another version could not be moved aside: it stays at the save path, and this run
  // writes nothing that could rotate or replace it.
  bool otherVersionInPlace_ = false;
  // The failed save was told; cleared by the next save that worked.
  bool saveFailureShown_ = false;
  int copyCounter_ = 0;
  bool loaded_ = false;
  bool restoring_ = false;
  bool recreated_ = false;
};
