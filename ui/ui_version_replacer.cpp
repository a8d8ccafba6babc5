/*
 * Adapts a panel's widgets to the active version tags. GameVersionData reads the script table and
 * groups its entries by panel, then version, then widget; UIVersionReplacer holds the tags and, in
 * Apply, looks up the panel by name and lets the entries of matching versions set visibility,
 * images and text. Tags have to be added before Apply, which changes the widgets once and does not
 * follow later tag changes.
 */
#include "ui/ui_version_replacer.h"

#include <algorithm>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kTableName = "UIVersion";
constexpr const char* kVersionSeparators = ",;|+";

bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

UIVersionPanelInfo::Version* FindVersion(UIVersionPanelInfo& panel, const std::string& version) {
  for (const auto& entry : panel.versions) {
    if (SameName(entry->version, version)) return entry.get();
  }
  return nullptr;
}

}  // namespace

// --- GameVersionData ---------------------------------------------------------------------------

GameVersionData::GameVersionData() { Reload(); }

GameVersionData& GameVersionData::Instance() {
  static GameVersionData data;
  return data;
}

void GameVersionData::Reload() {
  Load(kFile, kTableName, true);
  Close();
}

void GameVersionData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<UIVersionInfo>();
  info->panelName = script::GetString(entry, "UIPanel", "");
  info->version = script::GetString(entry, "Version", "");
  info->widgetName = script::GetString(entry, "Widget", "");
  info->imageOff = script::GetString(entry, "ImageOff", "");
  info->imageOver = script::GetString(entry, "ImageOver", "");
  info->text = script::GetString(entry, "Text", "");
  // An entry that leaves out IsVisible hides its widget, and Apply then ignores its images and
  // text.
  info->isVisible = script::GetBool(entry, "IsVisible", false);

  UIVersionPanelInfo* panel = Find(info->panelName);
  if (!panel) {
    auto added = std::make_unique<UIVersionPanelInfo>(UIVersionPanelInfo{info->panelName, {}});
    // The raw pointer is taken before ownership moves to the table; it stays usable only when
    // AddRecord succeeds.
    panel = added.get();
    // A panel without a name cannot be filed (the record is deleted).
    if (!AddRecord(info->panelName, std::move(added))) return;
  }
  UIVersionPanelInfo::Version* version = FindVersion(*panel, info->version);
  if (!version) {
    panel->versions.push_back(std::make_unique<UIVersionPanelInfo::Version>());
    version = panel->versions.back().get();
    version->version = info->version;
  }
  const bool filed = std::any_of(version->widgets.begin(), version->widgets.end(),
                                 [&](const auto& widget) { return SameName(widget->widgetName, info->widgetName); });
  // The first entry for a panel, version and widget wins; a later duplicate is destroyed when info
  // goes out of scope.
  if (!filed) version->widgets.push_back(std::move(info));
}

// --- UIVersionReplacer -------------------------------------------------------------------------

UIVersionReplacer& UIVersionReplacer::Instance() {
  static UIVersionReplacer replacer;
  return replacer;
}

void UIVersionReplacer::AddTag(const std::string& tag, bool replaceAll) {
  if (replaceAll) tags_.Clear();
  if (tags_.HasEntry(tag)) return;
  tags_.Insert(tag, std::make_unique<VersionEntry>(VersionEntry{tag}));
}

bool UIVersionReplacer::HasTag(const std::string& tag) const {
  // A lone "!" is too short to negate anything and is looked up as an ordinary tag.
  if (tag.size() > 1 && tag[0] == '!') return !tags_.HasEntry(tag.substr(1));
  return tags_.HasEntry(tag);
}

bool UIVersionReplacer::MatchVersion(const std::string& versions) const {
  const std::vector<std::string> parts = Tokenize(versions, kVersionSeparators, false);
  // One matching part is enough, whichever separator is used: with A as the only tag, "B+!C" holds
  // because C is absent. No parts at all gives false.
  return std::any_of(parts.begin(), parts.end(), [this](const std::string& part) { return HasTag(part); });
}

void UIVersionReplacer::Apply(ui::UIWidget* panel) const {
  if (!panel) return;
  const UIVersionPanelInfo* info = GameVersionData::Instance().Find(panel->GetName());
  if (!info) return;
  // Versions are applied in the order they were first parsed, so when two match and name the same
  // widget, the later one decides its visibility, while an image or text it leaves empty keeps the
  // earlier one's value.
  for (const auto& version : info->versions) {
    if (!HasTag(version->version)) continue;
    for (const auto& entry : version->widgets) {
      // An entry that names no widget has nothing to apply to: a broken line of the file.
      if (entry->widgetName.empty()) {
        LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
        continue;
      }
      if (!HasTag(entry->version)) continue;
      ui::UIWidget* widget = panel->FindWidget(entry->widgetName);
      if (!widget) continue;
      widget->SetVisible(entry->isVisible);
      if (!entry->isVisible) continue;
      if (!entry->imageOff.empty()) widget->LoadStateImage(ui::UIWidget::kImageOff, entry->imageOff);
      if (!entry->imageOver.empty()) widget->LoadStateImage(ui::UIWidget::kImageOver, entry->imageOver);
      if (!entry->text.empty()) widget->SetText(entry->text);
    }
  }
}
