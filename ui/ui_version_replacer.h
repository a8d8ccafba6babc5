#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "script/state_data_abstract.h"

namespace ui {
class UIWidget;
}

// One widget entry of "infos/ui_version.lua": what a panel's widget looks like in an edition.
struct UIVersionInfo {
  std::string panelName;
  std::string version;
  std::string widgetName;
  std::string imageOff;
  std::string imageOver;
  std::string text;
  bool isVisible = false;
};

// The entries of one panel, by version string and then by widget name (ignoring case), in the
// order the file first names them.
struct UIVersionPanelInfo {
  struct Version {
    std::string version;
    std::vector<std::unique_ptr<UIVersionInfo>> widgets;
  };

  std::string name;
  std::vector<std::unique_ptr<Version>> versions;
};

// The table "UIVersion" of "infos/ui_version.lua", by panel name (ignoring case); an entry for a
// panel, version and widget already filed is discarded. Its Lua state is closed after loading.
// Main thread only.
class GameVersionData : public script::StateDataAbstract<UIVersionPanelInfo> {
 public:
  static constexpr const char* kFile = "infos/ui_version.lua";

  // The process's table, read on first use.
  static GameVersionData& Instance();
  // Reads the file again in place of what was read before; a missing file leaves it empty.
  void Reload();

  void ParseEntry(const script::LuaObject& entry) override;

 private:
  GameVersionData();
};

// The edition tags the application sets at start-up ("ce", "deluxe" or "se", then "arc" and
// "pc"), asked by the panels' version replacement and by whatever depends on the edition.
// Tags ignore case. Main thread only.
class UIVersionReplacer {
 public:
  static UIVersionReplacer& Instance();

  // With replaceAll the tags are emptied first; a tag already present is not added again.
  void AddTag(const std::string& tag, bool replaceAll);
  // "!tag" (longer than "!") answers whether the tag is absent; any other text whether it is
  // present.
  bool HasTag(const std::string& tag) const;
  // Splits at ',', ';', '|' and '+' (each means "or"): whether any part passes HasTag. False for
  // no parts.
  bool MatchVersion(const std::string& versions) const;
  // For each version of the panel's entries whose tag is set, in file order: each named widget
  // found in the panel gets the entry's visibility and, only when visible, its non-empty normal
  // and mouse-over images and text. Nothing for a null panel or a panel without entries.
  void Apply(ui::UIWidget* panel) const;

 private:
  struct VersionEntry {
    std::string tag;
  };

  UIVersionReplacer() = default;

  num::NamedSet<VersionEntry> tags_;
};
