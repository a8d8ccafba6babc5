#include "ui/dev/console.h"

#include <strings.h>

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace console {

namespace {

// Windows virtual-key codes of the keys the console acts on.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyInsert = 45;

constexpr const char* kBackgroundTexture = "ui_img/blue.png";
constexpr const char* kSettingsTable = "Console";
constexpr int kTextFlags = 0x40;
constexpr uint32_t kLineColour = 0xFFFFFFFFu;
constexpr float kLineX = 0.02f;
constexpr float kInputX = 0.01f;

}  // namespace

Console& Console::Instance() {
  static Console console;
  return console;
}

bool Console::IsConsoleOpen() { return current_ && current_->open_; }

Console::Console() : clipboardReader_(&input::GetClipboardText) {
  current_ = this;
  Log::Instance().SetHook1(&Console::LogHook);
}

Console::~Console() {
  Shutdown();
  // The log outlives the console at exit: what it logs afterwards must not reach a destroyed
  // console.
  if (current_ == this) {
    current_ = nullptr;
    Log::Instance().SetHook1(nullptr);
  }
}

void Console::LogHook(const char* text) {
  if (current_ && text) current_->AddLine(text);
}

void Console::Init(const std::string& scriptFile, const std::string& fontName) {
  if (luaState_) script::DestroyState(luaState_);
  luaState_ = script::CreateState(true);
  if (!luaState_ || !script::DoFile(luaState_, scriptFile)) {
    LOG_WARNING("Unable to open Console file " << scriptFile);
  }
  Graphics* graphics = Graphics::Instance();
  backgroundTexture_.reset(graphics ? graphics->LoadTexture(kBackgroundTexture) : nullptr);
  if (luaState_) {
    textHeight_ = script::GetGlobalFloat(luaState_, kSettingsTable, "TextHeight", textHeight_);
    backgroundHeight_ =
        script::GetGlobalFloat(luaState_, kSettingsTable, "BackgroundHeight", backgroundHeight_);
  }
  fontName_ = fontName;
}

void Console::Shutdown() {
  // A game that locked its console locks it again at its next start; a run in the same process
  // that does not must find it usable.
  disabled_ = false;
  open_ = false;
  backgroundTexture_.reset();
  if (luaState_) script::DestroyState(luaState_);
  luaState_ = nullptr;
}

bool Console::Execute(const std::string& line) {
  if (line.empty()) return false;
  if (!quitCommand_.empty() && strcasecmp(line.c_str(), quitCommand_.c_str()) == 0) {
    open_ = false;
    return false;
  }
  // A handler may add or remove handlers: the list is read afresh at every step.
  for (size_t i = 0; i < commandHandlers_.size(); ++i) {
    const HandlerRecord record = commandHandlers_[i];
    if (record.handler && record.handler(line, record.userData)) return true;
  }
  if (!luaState_) return false;
  luaState_->DoString(line.c_str());
  if (echo_) AddLine(line);
  return false;
}

void Console::AddLine(const std::string& text) {
  if (text.empty()) return;
  if (text.back() == '\n') {
    if (text.size() - 1 >= kMaxLineLength) return;
    lines_.push_back(text.substr(0, text.size() - 1));
  } else {
    lines_.push_back(text);
  }
  if (lines_.size() > kMaxLines) lines_.erase(lines_.begin(), lines_.end() - kMaxLines);
}

void Console::AddCommandHandler(const void* owner, CommandHandler handler, void* userData) {
  for (HandlerRecord& record : commandHandlers_) {
    if (record.owner == owner) {
      record.handler = handler;
      record.userData = userData;
      return;
    }
  }
  commandHandlers_.push_back({owner, handler, userData});
}

void Console::RemoveCommandHandler(const void* owner) {
  for (auto it = commandHandlers_.begin(); it != commandHandlers_.end(); ++it) {
    if (it->owner == owner) {
      commandHandlers_.erase(it);
      return;
    }
  }
}

void Console::OnKeyDown(const input::KeyState& key) {
  // The modifier state at the moment of the key, before anything below can take time.
  const bool shift = input::IsShiftDown();
  if (disabled_) return;
  if (key.code == toggleKey_) open_ = !open_;
  if (!open_) return;
  const int entries = static_cast<int>(history_.size());
  switch (key.code) {
    case kKeyBackspace:
      if (!input_.empty()) input_.pop_back();
      break;
    case kKeyEnter:
      EnterInput();
      break;
    case kKeyUp:
      if (historyIndex_ > 0) input_ = history_[--historyIndex_];
      break;
    case kKeyDown:
      // Never past the newest entry, and the input is kept there.
      if (entries - historyIndex_ >= 2) input_ = history_[++historyIndex_];
      break;
    case kKeyInsert: {
      std::string clipboard;
      if (shift && clipboardReader_ && clipboardReader_(clipboard)) input_ += clipboard;
      break;
    }
    default:
      break;
  }
}

void Console::EnterInput() {
  const std::string line = input_;
  AddLine(line);
  Execute(line);
  history_.push_back(line);
  historyIndex_ = static_cast<int>(history_.size());
  input_.clear();
}

void Console::OnChar(int code) {
  if (disabled_ || !open_) return;
  // The low byte as a signed character: only 32 to 127 are typed.
  const auto byte = static_cast<signed char>(code & 0xFF);
  if (byte >= 32) input_ += static_cast<char>(byte);
}

void Console::Render() {
  if (disabled_ || !open_) return;
  FontManager& fonts = FontManager::Instance();
  Font* font = fontName_.empty() ? nullptr : fonts.GetFont(fontName_);
  if (!font) font = fonts.GetDefaultFont();
  if (!font) return;
  DrawStrip();
  DrawLines(font);
  const Font* measure = fonts.GetDefaultFont() ? fonts.GetDefaultFont() : font;
  const Vec2 inputAt(kInputX, backgroundHeight_ - measure->GetLineHeight());
  // Typed text is never a format.
  fonts.PrintWithFont(font, inputAt, "%s", input_.c_str());
  fonts.RenderPrints();
}

void Console::DrawStrip() const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex quad[6];
  MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, backgroundHeight_), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
           kStripColour, quad);
  graphics->SetTexture(0, nullptr);
  graphics->SetRenderState(kRenderSourceBlend, kBlendSourceAlpha);
  graphics->SetRenderState(kRenderDestBlend, kBlendInverseSourceAlpha);
  graphics->DrawVertices(quad, 6, kPrimitiveTriangles);
}

void Console::DrawLines(Font* font) const {
  // The newest line sits lowest; older ones go up until one has passed the top.
  float y = textHeight_;
  for (auto line = lines_.rbegin(); line != lines_.rend() && y > 0.0f; ++line) {
    Vec2 at(kLineX, y);
    Vec2 size(0.0f, 0.0f);
    int lineCount = 0;
    font->MeasureText(*line, Vec2(1.0f, 1.0f), &at, &size, kTextFlags, &lineCount);
    y -= size.y - g_screen.inverseHeight;
    font->DrawText(*line, Vec2(kLineX, y), Vec2(1.0f, 1.0f), kTextFlags, kLineColour);
  }
}

}  // namespace console
