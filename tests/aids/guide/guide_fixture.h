#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aids/guide/guide_manager.h"
#include "aids/guide/guide_pages.h"
#include "aids/run_state.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

// A widget written as a Lua table constructor, with its children.
inline std::string GuideWidget(const std::string& name, const std::string& children = "",
                               const std::string& extra = "") {
  return "{ Name = '" + name + "', Pos = { 0, 0 }, Size = { 0.2, 0.1 }" + extra + ", Children = { " + children +
         " } },";
}

// A panel file's text.
inline std::string GuidePanel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { " + children + " } }";
}

// The chapter buttons with the numbers given, each with its text and image.
inline std::string ChapterButtons(const std::vector<int>& numbers) {
  std::string buttons;
  for (int n : numbers) {
    const std::string name = "chapter_" + std::to_string(n);
    buttons += GuideWidget(name, GuideWidget(name + "_text") + GuideWidget(name + "_image"));
  }
  return buttons;
}

// The guide's three panels and two layouts, written by the test into its working folder, and the
// guide's tables:
// - chapters Intro, Hall and Tower (Tower without entries);
// - entries intro_1, intro_2, intro_3 (Intro), hall_1 and hall_2 (Hall), broken (Hall, a layout
//   whose panel is missing); intro_1 shows the set "maps", intro_2 the set "dup", hall_1's body
//   links to intro_2 and to the picture "cellar" of "maps";
// - sets "maps" (attic, cellar, tower pictures) and "dup" (one picture listed twice, after
//   another).
// The table of contents has five chapter buttons, the content page three thumbnails. The test's
// guide (made by MakeGuide) goes before the run reset.
class GuideTest : public WidgetTest {
 protected:
  GuideTest() {
    dir_.Write("ui/guide_toc.ui", GuidePanel("guide_toc", GuideWidget("exit_btn") + ChapterButtons({1, 2, 3, 4, 5})));
    std::string thumbs;
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "thumbnail_" + std::to_string(i);
      thumbs += GuideWidget(name, GuideWidget(name + "_image") + GuideWidget(name + "_caption"));
    }
    dir_.Write("ui/guide_page.ui",
               GuidePanel("guide_page", GuideWidget("exit_btn") + GuideWidget("scroll_up") + GuideWidget("scroll_down") +
                                            GuideWidget("next_btn") + GuideWidget("prev_btn") +
                                            GuideWidget("shutdown_btn") + GuideWidget("layouts") + thumbs));
    dir_.Write("ui/guide_popup.ui",
               GuidePanel("guide_popup", GuideWidget("exit_btn") + GuideWidget("title") + GuideWidget("image") +
                                             GuideWidget("caption") + GuideWidget("next_btn") +
                                             GuideWidget("prev_btn")));
    for (const char* layout : {"plain", "framed"}) {
      const std::string name = layout;
      dir_.Write("ui/" + name + ".ui",
                 GuidePanel(name, GuideWidget(name + "_title") + GuideWidget(name + "_image") +
                                      GuideWidget(name + "_caption") +
                                      GuideWidget(name + "_body", "", ", Type = 'list', Size = { 0.5, 0.2 }")));
    }
    dir_.Write("infos/guide_chapters.lua", R"(GuideChapters = {
      { Name = 'Intro', Image = 'intro.png' }, { Name = 'Hall', Image = 'hall.png' }, { Name = 'Tower' } })");
    dir_.Write("infos/guide_entries.lua", R"(GuideEntries = {
      { Name = 'intro_1', Chapter = 'Intro', Layout = 'plain', Title = 'Arrival', Text = 'first', Thumbnails = 'maps' },
      { Name = 'intro_2', Chapter = 'Intro', Layout = 'framed', Title = 'Gate', Text = 'second', Thumbnails = 'dup' },
      { Name = 'intro_3', Chapter = 'Intro', Layout = 'plain', Title = 'Yard', Text = 'third' },
      { Name = 'hall_1', Chapter = 'Hall', Layout = 'plain', Title = 'Hall', LocationInfo = 'Hall',
        Text = 'back[page:intro_2], map[set:maps[cellar]], plain' },
      { Name = 'hall_2', Chapter = 'Hall', Layout = 'plain', Title = 'Hall again', Text = 'more' },
      { Name = 'broken', Chapter = 'Hall', Layout = 'missing', Title = 'Broken', Thumbnails = 'maps' },
    })");
    dir_.Write("infos/guide_images.lua", R"(GuideImages = {
      { Image = 'attic.png', Caption = 'The attic', Sets = 'maps' },
      { Image = 'cellar', Caption = 'The cellar', Sets = 'maps' },
      { Image = 'tower.png', Caption = 'The tower', Sets = 'maps' },
      { Image = 'first.png', Caption = 'Once', Sets = 'dup' },
      { Image = 'twice.png', Caption = 'Twice', Sets = 'dup; dup' },
    })");
    for (const char* image : {"intro.png", "hall.png", "attic.png", "tower.png", "first.png", "twice.png"}) {
      graphics_.AddImage(image, 4, 4);
    }
  }
  ~GuideTest() override {
    guide_.reset();
    aids::ResetAidsState();
  }

  // A guide of the class, started.
  template <typename Guide = guide::GuideManager>
  Guide& MakeGuide() {
    auto made = std::make_unique<Guide>();
    Guide& guide = *made;
    guide_ = std::move(made);
    guide.Init();
    return guide;
  }

  guide::GuideTocPage* Toc() const { return dynamic_cast<guide::GuideTocPage*>(guide_->FindPage("guide_toc")); }
  guide::GuideContentPage* Content() const {
    return dynamic_cast<guide::GuideContentPage*>(guide_->FindPage("guide_page"));
  }
  guide::GuideImagePopup* Popup() const {
    return dynamic_cast<guide::GuideImagePopup*>(guide_->FindPage("guide_popup"));
  }
  // A widget of a page's panel.
  static ui::UIWidget* In(const guide::GuidePage* page, const std::string& name) {
    return page ? page->GetPanel()->FindWidget(name) : nullptr;
  }
  static void Click(const guide::GuidePage* page, const std::string& name) {
    In(page, name)->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  // The type names of the open pages, in order.
  std::vector<std::string> OpenKinds() const {
    std::vector<std::string> kinds;
    for (const guide::GuidePage* page : guide_->GetOpenPages()) kinds.push_back(page->GetTypeName());
    return kinds;
  }
  // The widget's grey: its red channel, and its text's.
  static float Shade(const ui::UIWidget* widget) { return static_cast<float>((widget->GetColor() >> 16) & 0xFF) / 255.0f; }
  static float TextShade(ui::UIWidget* widget) {
    return static_cast<float>((widget->GetTextBox().GetColour() >> 16) & 0xFF) / 255.0f;
  }

  std::unique_ptr<guide::GuideManager> guide_;
};
