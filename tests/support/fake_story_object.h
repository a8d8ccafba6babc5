#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cutscene/story/story_player.h"
#include "cutscene/story/storyboard_data.h"
#include "ui/widget_ref.h"

// A story of the cutscene library played from a list of pages, for the story manager's players.
// Every call is written into the journal as "<call>" or "<call> <argument>"; the test sets the
// pages, the panel and the skipped flag. Skip jumps past the last page.
class FakeStoryObject : public cutscene::StoryPlayer {
 public:
  explicit FakeStoryObject(std::vector<std::string>* journal) : journal_(journal) {}
  ~FakeStoryObject() override { Note("deleted"); }

  bool Start(const std::string& name) override {
    Note("start " + name);
    return true;
  }
  void ShowPanel(bool show) override { Note(show ? "show panel" : "hide panel"); }
  void Skip() override {
    Note("skip");
    skipped = true;
    index = static_cast<int>(pages.size());
  }
  bool Tick(float /*dt*/) override {
    Note(paused ? "update paused" : "update");
    return true;
  }
  bool Prev() override {
    Note("previous");
    if (index > 0) --index;
    return true;
  }
  bool Next() override {
    Note("next");
    ++index;
    return true;
  }
  void SetPaused(bool on) override { paused = on; }
  void Render(const Vec2& /*origin*/, float /*scale*/) override { Note("render"); }
  void RenderDebug(const Vec2& /*origin*/, float /*scale*/) override { Note("debug"); }
  bool IsFinished() const override { return index >= GetPageCount(); }
  bool IsSkipped() const override { return skipped; }
  int GetPageCount() const override { return static_cast<int>(pages.size()); }
  int GetCurrentPageIndex() const override { return index; }
  const cutscene::StoryPageInfo* GetCurrentPage() const override {
    return index >= 0 && index < GetPageCount() ? &pages[static_cast<size_t>(index)] : nullptr;
  }
  ui::UIWidget* GetPanel() const override { return panel.Get(); }

  std::vector<cutscene::StoryPageInfo> pages;
  int index = 0;
  bool skipped = false;
  bool paused = false;
  ui::WidgetRef panel;

 protected:
  std::string GetTypeName() const override { return "fake"; }
  float GetTime() const override { return 0.0f; }
  const cutscene::StoryPageInfo* FindPage(const std::string& /*name*/) const override { return nullptr; }
  bool LoadMedia(const std::string& /*name*/) override { return false; }
  bool Update(float /*dt*/) override { return true; }

 private:
  void Note(const std::string& what) {
    if (journal_) journal_->push_back(what);
  }
  std::vector<std::string>* journal_;
};

// A page with that caption and text; a text shows the text frame.
inline cutscene::StoryPageInfo FakeStoryPage(const std::string& caption, const std::string& text = std::string()) {
  cutscene::StoryPageInfo page;
  page.caption = caption;
  page.text = text;
  return page;
}

// Installs makers of fake video and stream stories for a scope: each made object is set up by
// the test's pages and panel and remembered as the last one of its kind. The makers are removed
// afterwards.
class ScopedFakeStoryObjects {
 public:
  ScopedFakeStoryObjects() {
    current_ = this;
    cutscene::StoryPlayerMakers::Install(&MakeVideo, &MakeStream);
  }
  ~ScopedFakeStoryObjects() {
    cutscene::StoryPlayerMakers::Install(nullptr, nullptr);
    current_ = nullptr;
  }
  ScopedFakeStoryObjects(const ScopedFakeStoryObjects&) = delete;
  ScopedFakeStoryObjects& operator=(const ScopedFakeStoryObjects&) = delete;

  // Pages given to every object made from now on: a caption each, the second with a text.
  std::vector<cutscene::StoryPageInfo> pages{FakeStoryPage("first"), FakeStoryPage("second", "words"),
                                             FakeStoryPage("third")};
  ui::WidgetRef panel;
  std::vector<std::string> journal;
  FakeStoryObject* lastVideo = nullptr;
  FakeStoryObject* lastStream = nullptr;

 private:
  static std::unique_ptr<FakeStoryObject> Make(const char* note) {
    auto story = std::make_unique<FakeStoryObject>(&current_->journal);
    story->pages = current_->pages;
    story->panel = current_->panel;
    current_->journal.push_back(note);
    return story;
  }
  static std::unique_ptr<cutscene::StoryPlayer> MakeVideo() {
    std::unique_ptr<FakeStoryObject> story = Make("made video");
    current_->lastVideo = story.get();
    return story;
  }
  static std::unique_ptr<cutscene::StoryPlayer> MakeStream() {
    std::unique_ptr<FakeStoryObject> story = Make("made stream");
    current_->lastStream = story.get();
    return story;
  }

  inline static ScopedFakeStoryObjects* current_ = nullptr;
};
