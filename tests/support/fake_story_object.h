#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cutscene/story_player.h"
#include "ui/widget_ref.h"

// A story of the cutscene library played from a list of pages, for the story manager's players.
// Every call is written into the journal as "<call>" or "<call> <argument>"; the test sets the
// pages, the panel, the caption and the skipped flag. Skip jumps past the last page.
template <typename Kind>
class FakeStoryObject : public Kind {
 public:
  explicit FakeStoryObject(std::vector<std::string>* journal) : journal_(journal) {}
  ~FakeStoryObject() override { Note("deleted"); }

  void Start(const std::string& name) override { Note("start " + name); }
  void ShowPanel(bool show) override { Note(show ? "show panel" : "hide panel"); }
  void Skip() override {
    Note("skip");
    skipped = true;
    index = static_cast<int>(pages.size());
  }
  void Update(float /*dt*/) override { Note(paused ? "update paused" : "update"); }
  void PreviousPage() override {
    Note("previous");
    if (index > 0) --index;
  }
  void NextPage() override {
    Note("next");
    ++index;
  }
  void SetPaused(bool on) override { paused = on; }
  bool Render(const Vec2& /*position*/, float /*scale*/) override {
    Note("render");
    return true;
  }
  void RenderDebug() override { Note("debug"); }
  int GetPageCount() const override { return static_cast<int>(pages.size()); }
  int GetCurrentPageIndex() const override { return index; }
  const cutscene::StoryPage* GetCurrentPage() const override {
    return index >= 0 && index < GetPageCount() ? &pages[static_cast<size_t>(index)] : nullptr;
  }
  bool WasSkipped() const override { return skipped; }
  ui::UIWidget* GetPanel() const override { return panel.Get(); }

  std::vector<cutscene::StoryPage> pages;
  int index = 0;
  bool skipped = false;
  bool paused = false;
  ui::WidgetRef panel;

 private:
  void Note(const std::string& what) {
    if (journal_) journal_->push_back(what);
  }
  std::vector<std::string>* journal_;
};

class FakeVideoStory : public FakeStoryObject<cutscene::VideoStory> {
 public:
  using FakeStoryObject::FakeStoryObject;
};

class FakeVideoStoryboard : public FakeStoryObject<cutscene::VideoStoryboard> {
 public:
  using FakeStoryObject::FakeStoryObject;
  std::string GetCaption() const override { return caption; }
  std::string caption;
};

// Installs makers of the two fakes for a scope: each made object is set up by the test's
// function and remembered as the last one made. The makers are removed afterwards.
class ScopedFakeStoryObjects {
 public:
  ScopedFakeStoryObjects() {
    current_ = this;
    cutscene::StoryPlayerMakers::Install(&MakeVideo, &MakeStoryboard);
  }
  ~ScopedFakeStoryObjects() {
    cutscene::StoryPlayerMakers::Install(nullptr, nullptr);
    current_ = nullptr;
  }
  ScopedFakeStoryObjects(const ScopedFakeStoryObjects&) = delete;
  ScopedFakeStoryObjects& operator=(const ScopedFakeStoryObjects&) = delete;

  // Pages given to every object made from now on: a caption each, the last marked last.
  std::vector<cutscene::StoryPage> pages{{"first", false, false}, {"second", true, false}, {"third", false, true}};
  ui::WidgetRef panel;
  std::vector<std::string> journal;
  FakeVideoStory* lastVideo = nullptr;
  FakeVideoStoryboard* lastStoryboard = nullptr;

 private:
  static std::unique_ptr<cutscene::VideoStory> MakeVideo() {
    auto story = std::make_unique<FakeVideoStory>(&current_->journal);
    story->pages = current_->pages;
    story->panel = current_->panel;
    current_->journal.push_back("made video");
    current_->lastVideo = story.get();
    return story;
  }
  static std::unique_ptr<cutscene::VideoStoryboard> MakeStoryboard() {
    auto story = std::make_unique<FakeVideoStoryboard>(&current_->journal);
    story->pages = current_->pages;
    story->panel = current_->panel;
    current_->journal.push_back("made stream");
    current_->lastStoryboard = story.get();
    return story;
  }

  inline static ScopedFakeStoryObjects* current_ = nullptr;
};
