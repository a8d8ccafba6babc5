/*
 * Plays a Theora video inside a widget's rectangle. Load hands the script's "Clip" to SetClip,
 * which creates and drops the stream; Update advances it and Render draws its current frame as one
 * textured quad, with the children on top. A null stream_ means no video, so Load, Update, Render
 * and SaveExtra test it before use.
 */
#include "ui/widgets/ui_moviewidget.h"

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/theora_stream.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// The line the log names for a clip set twice, as the game's log has always shown it.
constexpr int kResetClipLine = 92;

}  // namespace

void DrawStreamFrame(TheoraStream& stream, Vec2 position, Vec2 size, Vec2 uv1, Vec2 uv2,
                     uint32_t colour) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(position, size, uv1, uv2, colour, vertices);
  graphics->SetTexture(0, &stream);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

UIMovieWidget::UIMovieWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindMovie);
}

UIMovieWidget::~UIMovieWidget() = default;

bool UIMovieWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  SetClip(script::GetString(table, "Clip", ""));
  // Looping is a property of the stream, so it can be set only after SetClip; without a stream the
  // key has no effect.
  if (stream_) stream_->SetLooping(script::GetBool(table, "Looping", true));
  return true;
}

bool UIMovieWidget::SaveExtra(WriteLua& writer) const {
  if (!stream_) return true;
  writer.WriteString("Clip", stream_->GetName());
  writer.WriteInt("Looping", stream_->IsLooping() ? 1 : 0);
  return true;
}

std::unique_ptr<UIWidget> UIMovieWidget::Clone() const {
  auto copy = std::make_unique<UIMovieWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  return copy;
}

void UIMovieWidget::SetClip(const std::string& name) {
  // Returning before the reset keeps the playing stream and its position.
  if (stream_ && stream_->GetName() == name) {
    Log& log = Log::Instance().SetContext(MSG_WARNING, RVL_LOG_SOURCE, kResetClipLine);
    log << "Trying to re-set the file. Reset instead?";
    log.EndEntry();
    return;
  }
  // The old stream is destroyed before the new one is created, so a pointer taken earlier from
  // GetStream must not be used after this.
  stream_.reset();
  if (!name.empty()) stream_ = CreateTheoraStream(name);
}

bool UIMovieWidget::Update(float dt) {
  const bool shown = UIWidget::Update(dt);
  // Runs whatever the base update returned, so a hidden widget's stream is still updated.
  if (stream_) stream_->Update();
  return shown;
}

bool UIMovieWidget::Render(bool force) {
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return false;
  if (stream_) DrawStreamFrame(*stream_, GetAbsolutePos(), GetSize(), GetUV1(), GetUV2(), GetColor());
  RenderChildren(force);
  return true;
}

}  // namespace ui
