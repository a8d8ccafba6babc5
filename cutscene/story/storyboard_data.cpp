/*
 * Turns the video and stream storyboard scripts into tables of pages that players look up by name.
 * Each table is filled on the first Instance() call and kept until ResetInstance, after which the
 * next Instance() reads it again. Both kinds share ReadStoryPage for their common fields and add
 * their own on top.
 */
#include "cutscene/story/storyboard_data.h"

#include <memory>
#include <utility>

#include "script/scripthelper.h"

namespace cutscene {
namespace {

void ReadStoryPage(const script::LuaObject& entry, StoryPageInfo& page) {
  page.name = script::GetString(entry, "Name", "");
  page.next = script::GetString(entry, "Next", "");
  page.video = script::GetString(entry, "Video", "");
  page.text = script::GetString(entry, "Text", "");
  page.title = script::GetString(entry, "Title", "");
  page.caption = script::GetString(entry, "Caption", "");
  page.voiceover = script::GetString(entry, "Voiceover", "");
  page.sound = script::GetString(entry, "Sound", "");
  page.music = script::GetString(entry, "Music", "");
  page.syncSound = script::GetString(entry, "SyncSound", "");
  // From here on the field's own value is the fallback, so a missing key keeps the default of the
  // page type. The strings above fall back to empty, which the player treats as nothing to show or
  // play.
  page.uiPanel = script::GetString(entry, "UIPanel", page.uiPanel);
  page.navDelay = script::GetFloat(entry, "NavDelay", page.navDelay);
  page.showUI = script::GetBool(entry, "ShowUI", page.showUI);
  page.loopSound = script::GetBool(entry, "LoopSound", page.loopSound);
}

std::unique_ptr<VideoPageInfo> ReadVideoPage(const script::LuaObject& entry) {
  auto page = std::make_unique<VideoPageInfo>();
  ReadStoryPage(entry, *page);
  page->fadeIn = script::GetFloat(entry, "FadeIn", page->fadeIn);
  page->fadeOut = script::GetFloat(entry, "FadeOut", page->fadeOut);
  page->duration = script::GetFloat(entry, "Duration", page->duration);
  page->autoAdvance = script::GetBool(entry, "AutoAdvance", page->autoAdvance);
  return page;
}

std::unique_ptr<StreamPageInfo> ReadStreamPage(const script::LuaObject& entry) {
  auto page = std::make_unique<StreamPageInfo>();
  ReadStoryPage(entry, *page);
  page->fadeTime = script::GetFloat(entry, "FadeTime", page->fadeTime);
  page->fitToScreen = script::GetBool(entry, "FitToScreen", page->fitToScreen);
  // These two are flags, with the length in "FadeTime"; a video page stores lengths under the same
  // two keys.
  page->fadeIn = script::GetBool(entry, "FadeIn", page->fadeIn);
  page->fadeOut = script::GetBool(entry, "FadeOut", page->fadeOut);
  // "Voice" and "Subtitle" are second names, read only when the first is empty: an entry with both
  // "Voiceover" and "Voice" keeps "Voiceover".
  if (page->voiceover.empty()) page->voiceover = script::GetString(entry, "Voice", "");
  if (page->text.empty()) page->text = script::GetString(entry, "Subtitle", "");
  return page;
}

// Kept apart from Instance() so that ResetInstance can reach the table without causing a read.
VideoStoryboardData& VideoStoryboardStorage() {
  static VideoStoryboardData table;
  return table;
}

StreamStoryboardData& StreamStoryboardStorage() {
  static StreamStoryboardData table;
  return table;
}

}  // namespace

VideoStoryboardData& VideoStoryboardData::Instance() {
  VideoStoryboardData& table = VideoStoryboardStorage();
  if (!table.read_) table.Read();
  return table;
}

void VideoStoryboardData::ResetInstance() {
  VideoStoryboardData& table = VideoStoryboardStorage();
  // This drops the pages, so no player may still hold a chain built from this table.
  table.records_.Clear();
  table.read_ = false;
}

bool VideoStoryboardData::Read(const std::string& file) {
  records_.Clear();
  // Set before loading and whatever the result, so a file that fails is not read again at each
  // Instance() call.
  read_ = true;
  const bool loaded = script::ForEachEntry(*this, file, kTable, [this](const script::LuaObject& entry) {
    std::unique_ptr<VideoPageInfo> page = ReadVideoPage(entry);
    const std::string name = page->name;
    AddRecord(name, std::move(page));
  });
  Close();
  return loaded;
}

StreamStoryboardData& StreamStoryboardData::Instance() {
  StreamStoryboardData& table = StreamStoryboardStorage();
  if (!table.read_) table.Read();
  return table;
}

void StreamStoryboardData::ResetInstance() {
  StreamStoryboardData& table = StreamStoryboardStorage();
  table.records_.Clear();
  table.read_ = false;
}

bool StreamStoryboardData::Read(const std::string& file) {
  records_.Clear();
  read_ = true;
  const bool loaded = script::ForEachEntry(*this, file, kTable, [this](const script::LuaObject& entry) {
    std::unique_ptr<StreamPageInfo> page = ReadStreamPage(entry);
    // Copied first, because the name cannot be reached through page once it has been moved from.
    const std::string name = page->name;
    AddRecord(name, std::move(page));
  });
  Close();
  return loaded;
}

}  // namespace cutscene
