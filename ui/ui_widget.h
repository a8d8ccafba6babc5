#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/named_list.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/text/ui_text_box.h"
#include "ui/widget_ref.h"

class ImageCache;
class WriteLua;
namespace luaplus {
class LuaObject;
}

namespace ui {

class UIManager;
class UIMover;
class UISkinElement;

// The base of every element of the user interface: a node of a tree of named children (at most
// one per name, ignoring case; the list owns them and its order is the drawing order) with ten
// state images, an embedded text element, a queue of movers, an optional skin and an optional
// render cache. A widget reads its keys from a panel-file table (Load), writes them back
// (Save), draws itself and then its children, offers input to its children from the last to the
// first before itself, and fires numbered events to bound callbacks or to Lua handler texts.
//
// Geometry is in normalised screen units: the position is absolute (screen) and the top-left
// corner; SetPos takes it relative to the parent. Angles are degrees.
//
// Life cycle: built by the widget factory (UIManager::CreateWidget) or by code (constructor and
// Init), Load with its table, PostLoad once the whole panel exists; it lives until its parent or
// the UI manager deletes it. Code outside its tree holds it through a WidgetRef. Main thread only.
class UIWidget : public num::NamedList<UIWidget>, public UITextBoxOwner {
 public:
  // Called with the event id and the widget that fired it.
  using EventCallback = std::function<void(int event, UIWidget* widget)>;

  // Event ids; a panel file gives the handler of each under its name (GetEventName).
  enum Event : int {
    kEventOnLoad = 0,
    kEventGainFocus = 1,
    kEventLooseFocus = 2,
    kEventDrag = 3,
    kEventDrop = 4,
    kEventMouseOver = 5,
    kEventMouseOff = 6,
    kEventHoover = 7,
    kEventLmbClick = 8,
    kEventLmbDblClick = 9,
    kEventLmbRepeat = 10,
    kEventRmbClick = 11,
    kEventRmbDblClick = 12,
    kEventRmbRepeat = 13,
    kEventLmbRelease = 14,
    kEventRmbRelease = 15,
    kEventLmbHold = 16,
    kEventRmbHold = 17,
    kEventSliderChange = 18,
    kEventClipStarted = 20,
    kEventClipEnded = 21,
    kEventTextEnter = 22,
    kEventTextInput = 23,
    kEventSelected = 24,
    kEventUpKey = 25,
    kEventDownKey = 26,
    kEventLeftKey = 27,
    kEventRightKey = 28,
    kEventTabKey = 29,
    kEventGraphRisen = 30,
    kEventGraphDropped = 31,
    kEventMoversDone = 32,
  };
  static constexpr int kEventCount = 33;

  // Widget kind ids (GetTypeName gives their names).
  enum Kind : int {
    kKindWidget = 0,
    kKindProgress = 1,
    kKindSlider = 2,
    kKindVerSlider = 3,
    kKindDropDown = 4,
    kKindMultiLine = 5,
    kKindCheckBox = 6,
    kKindFlash = 7,
    kKindVideo = 8,
    kKindMovie = 9,
    kKindPartSys = 10,
    kKindPart2D = 11,
    kKindBanner = 12,
    kKindCalendar = 13,
    kKindGraph = 14,
    kKindPolyLine = 15,
    kKindFlexEffect = 16,
    kKindList = 17,
    kKindBiped = 18,
    kKindDrag = 19,
    kKindRoller = 20,
    kKindScrollList = 21,
    kKindTouchScroll = 22,
    kKindDial = 23,
    kKindCoverflow = 24,
    kKindAutoArrange = 25,
    kKindStream = 26,
  };

  // State images: 0 normal ("MouseOff"), 1 mouse over ("MouseOver"), 2 pressed ("MouseClick"),
  // 9 disabled ("DisabledImg"); 3 to 8 belong to the kinds.
  static constexpr int kImageCount = 10;
  static constexpr int kImageOff = 0;
  static constexpr int kImageOver = 1;
  static constexpr int kImageClick = 2;
  static constexpr int kImageDisabled = 9;
  // Mouse states.
  static constexpr int kMouseOff = 0;
  static constexpr int kMouseOver = 1;
  static constexpr int kMousePressed = 2;
  // Snap ids: none, then left/top, centre, right/bottom.
  static constexpr int kSnapNone = 0;

  // One image file of a catalogue: its uses by visible and by hidden widgets.
  struct UIWidgetAssetCatalog {
    std::string name;
    int visible = 0;
    int hidden = 0;
  };
  using AssetCatalog = num::NamedSet<UIWidgetAssetCatalog>;

  // What an editor attaches to a widget.
  class ToolData {
   public:
    virtual ~ToolData() = default;
  };

  // The name of an event id: "unknown" outside 0–31 and for 16, 17 and 19.
  static const char* GetEventName(int event);
  // The name of a kind id; "widget" for any other id.
  static const char* GetKindName(int kind);
  // Restarts the process-wide counts behind "Noname_widget%i" (from 1) and "Clone_%i" (from 0),
  // for tests and tools that start over in one process.
  static void ResetCounters();

  // Every field at its default; the UI manager is taken (and built) here.
  explicit UIWidget(UIWidget* parent = nullptr, const std::string& name = "");
  // Every WidgetRef to the widget or its descendants (and to their text elements) reads null
  // from here on; fires the manager's widget-destroyed notifier, deletes the children, movers,
  // skin and owned tool data and gives the render cache back.
  ~UIWidget() override;
  UIWidget(const UIWidget&) = delete;
  UIWidget& operator=(const UIWidget&) = delete;

  // --- Virtual operations ----------------------------------------------------------------------

  // Places and names a widget built by code: UVs (0,0)–(1,1), opaque white, no rotation, the
  // manager's default font, an empty text, active, source file "unknown". True.
  virtual bool Init(const std::string& name, Vec2 position, Vec2 size);
  // Reads the panel keys of the table and builds the children of its "Children" entries through
  // the widget factory; fires "on_load". True.
  virtual bool Load(const luaplus::LuaObject& table);
  // Registers with the localisation table, runs over the children, then links the widget named
  // by "Next" back to this one.
  virtual void PostLoad();
  virtual void OnChildAdded(UIWidget* /*child*/) {}
  virtual void OnChildRemoved() {}
  // Writes the widget's keys, its SaveExtra keys, its handlers and its children. True.
  virtual bool Save(WriteLua& writer) const;
  // Runs the mover queue, then (when visible) the state image's animation, the text element and
  // the children; false when hidden.
  virtual bool Update(float dt);
  // Restarts the animation of every loaded state image.
  virtual void ResetImages(bool recursive);
  // Draws the state image (or skin), the text and the children unless hidden or dragged (force
  // draws anyway); false when nothing was drawn.
  virtual bool Render(bool force);
  // The second drawing pass after all panels: passed to the children while visible and active.
  virtual void RenderOverlay();
  // Draws the current state image (image 0 when that has none) at the position with the
  // widget's size, clipped to from–to; all transformed by the render origin and scale.
  virtual void DrawImage(Vec2 position, Vec2 from, Vec2 to);
  // Called at the end of every FireEvent.
  virtual void OnEvent(int /*event*/, bool /*handled*/) {}
  // Gives the render cache's texture up and frees the images' textures (they load again when
  // next drawn), recursively.
  virtual void Unload();
  // drop: the render cache goes back to the pool; otherwise only its texture is released.
  // Recursive.
  virtual void ReleaseCache(bool drop);
  // Counts the image files of the tree into the catalogue: as hidden when asked or when the
  // widget is hidden, else as visible.
  virtual void CollectAssets(AssetCatalog& catalogue, bool hidden) const;
  // The mouse handlers: each answers false at once for an inactive or hidden widget and whether
  // the input was taken otherwise. Children are offered input from the last to the first before
  // the widget itself; a widget with block all takes whatever hits it. While a mover blocks
  // input the presses, releases and double clicks only block.
  //
  // Updates the mouse state (no events: ProcessMouseEnter and ProcessMouseLeave fire them after
  // the move), hovered and the entered and left flags.
  virtual bool OnMouseMove(Vec2 from, Vec2 to);
  // A draggable widget hit at the start (or already dragged) follows the pointer with its
  // top-left at position − 10 % of its size and becomes the dragged widget.
  virtual bool OnDrag(Vec2 start, Vec2 position);
  virtual bool OnDrop(Vec2 start, Vec2 position, UIWidget* dragged);
  // Every child; a widget with a tip is hovered and takes the hover.
  virtual bool OnHover(Vec2 position);
  // Button 0 is pressed on the widget (pointer 0's pressed list) and fires "lmb_click"; other
  // buttons fire "rmb_click".
  virtual bool OnButtonDown(Vec2 position, int button);
  virtual bool OnDoubleClick(Vec2 position, int button);
  // "lmb_release" only on the widget pointer 0 pressed (with its click sound), and the text
  // focus for an editable text; other buttons fire "rmb_release" unless block all.
  virtual bool OnButtonUp(Vec2 position, int button);
  // While a button is held: the pressed widget with a pressed image shows it.
  virtual bool OnButtonHeld(Vec2 position, int button);
  virtual bool OnButtonRepeat(Vec2 position, int button);
  virtual bool OnButtonHold(Vec2 position, int button);
  virtual bool OnWheel(int step, Vec2 position);
  // Passed to every child while active; false.
  virtual bool PropagateValue(int value);
  // Passed to every child.
  virtual void PropagateRefresh();
  // The press and release of pointers 1 to 10 (above 10 count as 10), as button 0 with that
  // pointer's pressed list.
  virtual bool OnButtonDownN(Vec2 position, int pointer);
  virtual bool OnButtonUpN(Vec2 position, int pointer);
  // Inside the rectangle (bounds included; the cache rectangle in cache mode); with use mask,
  // the alpha mask of the state image (or image 0) decides.
  bool HitTest(const Vec2& point) override;
  virtual bool HasStateImage(int index) const;
  // Relative to the parent: moves the text and every child that is not floating along.
  virtual void SetPos(Vec2 relative);
  virtual void SetAbsolutePos(Vec2 position);
  virtual void SetColor(uint32_t argb) { colour_ = argb; }
  virtual void SetColorRGBA(float red, float green, float blue, float alpha);
  // A skin, or the current state image, or image 0 is loaded.
  virtual bool HasImage() const;
  // UTF-8.
  virtual void SetText(const std::string& text);
  // The text rectangle becomes the widget's; with fit text the font scale shrinks to fit (not
  // below 0.25).
  virtual void SetTextW(const std::wstring& text);
  virtual void AppendText(const std::string& text);
  virtual void AppendTextW(const std::wstring& text);
  // Lays the text out again, recursively.
  virtual void RefreshText();
  // A plain widget named "Clone_N" (a process-wide count from 0) with this widget's parent (not
  // listed there) and the copied fields of CopyTo; kinds that copy themselves override it.
  virtual std::unique_ptr<UIWidget> Clone() const;
  // Clone, with a CloneTree of every child under the child's own name.
  virtual std::unique_ptr<UIWidget> CloneTree() const;
  // Loads the ten images again from their names, recursively.
  virtual void LoadImages();
  // Resolves the text element's font name again, recursively.
  virtual void ApplyFont();
  virtual void OnUseMaskChanged() {}
  // Restarts every image's animation and binds the textures again while the renderer is in a
  // scene, recursively.
  virtual void RebindImages();
  // Snaps the widget inside min–max, then aligns the children in the overlap of min–max with
  // this widget.
  virtual void Align(Vec2 min, Vec2 max);
  // The kind's own keys; the base writes "Tip" when set. True.
  virtual bool SaveExtra(WriteLua& writer) const;
  // The image slot of a mouse state: outside loading 9 when inactive and 1 when forced over;
  // else 0, 1 or 2 (0 for any other state).
  virtual int GetImageState(int state) const;
  // Fires "mouse_off" for 0 and "mouse_over" for 1 when the state changes.
  virtual void SetMouseState(int state);
  virtual void OnChildVisibilityChanged(UIWidget* /*child*/) {}
  // Passed to every child.
  virtual void OnVisibilityChanged(UIWidget* widget);
  virtual void BeginImageDraw() {}
  virtual void EndImageDraw() {}

  // --- Tree ------------------------------------------------------------------------------------

  // AddChildAt(child, false, "").
  bool AddChild(UIWidget* child);
  // Inserts before the sibling named before (when present), else at the front when asked, else
  // at the end; the child's parent becomes this widget and OnChildAdded runs. False for no child,
  // an unnamed child or a name a sibling already has (ignoring case): the caller keeps the child.
  // The list owns the child when the answer is true.
  bool AddChildAt(UIWidget* child, bool front, const std::string& before);
  // Takes the child out of the list, deleting it when asked; OnChildRemoved runs. False for no
  // child, an unnamed child or one that is not listed. The child's parent link stays.
  bool RemoveChild(UIWidget* child, bool deleteChild);
  // Renames; a listed widget moves to the end of its parent's list. False (nothing changes) when
  // a sibling has the new name.
  bool Rename(const std::string& name);
  // Depth first, this widget first, names ignoring case; null when absent.
  UIWidget* FindWidget(const std::string& name);
  UIWidget* FindWidgetF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The direct child of that name, or null.
  UIWidget* FindChild(const std::string& name) const;
  // FindWidget, answering only a widget of that kind.
  UIWidget* FindWidgetOfKind(const std::string& name, int kind);
  UIWidget* FindSlider(const std::string& name) { return FindWidgetOfKind(name, kKindSlider); }
  UIWidget* FindVerSlider(const std::string& name) { return FindWidgetOfKind(name, kKindVerSlider); }
  UIWidget* FindProgress(const std::string& name) { return FindWidgetOfKind(name, kKindProgress); }
  UIWidget* FindCheckBox(const std::string& name) { return FindWidgetOfKind(name, kKindCheckBox); }
  UIWidget* FindList(const std::string& name) { return FindWidgetOfKind(name, kKindList); }
  UIWidget* FindScrollList(const std::string& name) { return FindWidgetOfKind(name, kKindScrollList); }
  UIWidget* FindRoller(const std::string& name) { return FindWidgetOfKind(name, kKindRoller); }
  UIWidget* FindVideo(const std::string& name) { return FindWidgetOfKind(name, kKindVideo); }
  UIWidget* FindPart2D(const std::string& name) { return FindWidgetOfKind(name, kKindPart2D); }
  UIWidget* FindStream(const std::string& name) { return FindWidgetOfKind(name, kKindStream); }
  // The children's subtrees from the last child to the first, then this widget when hit (and,
  // with interactiveOnly, interactive); null for a hidden widget.
  UIWidget* FindWidgetAt(Vec2 position, bool interactiveOnly);
  // Block all, a handler or callback for "lmb_click" or "lmb_release", editable text or a cursor.
  bool IsInteractive() const;
  // This widget and every ancestor are active and visible.
  bool IsEnabledInTree() const;
  bool IsVisibleInTree() const;
  UIWidget* GetRoot();
  UIWidget* GetParent() const { return parent_; }
  void GetChildren(std::vector<UIWidget*>& out) const;
  // Widens min–max to this widget's rectangle and its children's, recursively.
  void GrowBounds(Vec2* min, Vec2* max) const;

  // --- Geometry and look -----------------------------------------------------------------------

  // Relative to the parent.
  Vec2 GetPos() const;
  Vec2 GetAbsolutePos() const { return position_; }
  Vec2 GetSize() const { return size_; }
  // Negative components set the flips and are stored positive; a render cache is dropped when
  // the size changes.
  void SetSize(Vec2 size);
  // The loaded position, plus the parent's position when absolute (the parent's loaded absolute
  // position when recursive).
  Vec2 GetLoadedPos(bool absolute, bool recursive) const;
  Vec2 GetLoadedSize() const { return loadedSize_; }
  float GetRotation() const { return rotation_; }
  // Kept in [0, 360); the text turns with it.
  void SetRotation(float degrees);
  uint32_t GetColor() const { return colour_; }
  Vec2 GetUV1() const { return uv1_; }
  Vec2 GetUV2() const { return uv2_; }
  void SetUV(Vec2 uv1, Vec2 uv2) {
    uv1_ = uv1;
    uv2_ = uv2;
  }
  bool IsFlippedH() const { return flipH_; }
  bool IsFlippedV() const { return flipV_; }
  bool IsTiled() const { return tiled_; }
  void SetTiled(bool on) { tiled_ = on; }
  int GetSnapH() const { return snapH_; }
  int GetSnapV() const { return snapV_; }
  void SetSnap(int horizontal, int vertical) {
    snapH_ = horizontal;
    snapV_ = vertical;
  }
  void SetRenderOrigin(Vec2 origin, float scale) {
    renderOrigin_ = origin;
    renderScale_ = scale;
  }
  Vec2 GetRenderOrigin() const { return renderOrigin_; }
  float GetRenderScale() const { return renderScale_; }

  // --- State -----------------------------------------------------------------------------------

  const std::string& GetName() const { return name_; }
  int GetType() const { return kind_; }
  const char* GetTypeName() const { return GetKindName(kind_); }
  bool IsActive() const { return active_; }
  // Deactivating a widget under the pointer sets its mouse state to 0.
  void SetActive(bool on);
  bool IsVisible() const { return visible_; }
  // Hiding drops the render cache, showing refreshes the mouse-over state; a change is announced
  // to the widget and its parent.
  void SetVisible(bool on);
  bool IsFloating() const { return floating_; }
  void SetFloating(bool on) { floating_ = on; }
  bool IsForcedOver() const { return forcedOver_; }
  void SetForcedOver(bool on) { forcedOver_ = on; }
  bool IsDraggable() const { return draggable_; }
  void SetDraggable(bool on) { draggable_ = on; }
  bool GetBlockAll() const { return blockAll_; }
  void SetBlockAll(bool on) { blockAll_ = on; }
  int GetMouseState() const { return mouseState_; }
  // Sets the mouse state without events or sounds (popup keyboard navigation shows its focus so).
  void SetMouseStateSilently(int state) { mouseState_ = state; }
  bool IsHovered() const { return hovered_; }
  // After a move: a hovered widget with a tip names it to the UI manager; an entered one fires
  // "mouse_over" and plays its over sound when the event was handled or it has an over image;
  // then the children. Whether an over sound was due.
  bool ProcessMouseEnter();
  // After a move: a left widget fires "mouse_off"; then the children.
  bool ProcessMouseLeave();
  // The topmost interactive widget of the subtree under the pointer (mouse state above 0).
  UIWidget* FindCursorWidget();
  // The first widget of the enabled subtree that names a "Next".
  UIWidget* FindFirstNavigable();
  // Hit and interactive (or with an image), this widget or a descendant; false when hidden.
  bool IsOverInteractive(Vec2 position);
  bool IsOverImage(Vec2 position);
  // For a visible, active widget: mouse state 1 when pointer 0 is over it (and it is not
  // blocked, unless forced over), else 0; then the children from the last to the first with the
  // same flag. Answers block all and hit.
  bool RefreshMouseOver(bool blocked);
  bool IsLoading() const { return loading_; }
  const std::string& GetTip() const { return tip_; }
  void SetTip(const std::string& tip) { tip_ = tip; }
  // The auto-resize rule the panel file gives the widget ("AutoResize": the direction a framed
  // text grows in, "down", "up", "right" or "left"); "" when it has none.
  const std::string& GetAutoResize() const { return autoResize_; }
  void SetAutoResize(const std::string& rule) { autoResize_ = rule; }
  const std::string& GetSourceFile() const { return sourceFile_; }
  void SetSourceFile(const std::string& file) { sourceFile_ = file; }
  const std::string& GetNext() const { return next_; }
  void SetNext(const std::string& name) { next_ = name; }
  const std::string& GetPrevious() const { return previous_; }
  const std::string& GetCursor() const { return cursor_; }
  void SetCursor(const std::string& name) { cursor_ = name; }
  bool GetPlaySounds() const { return playSounds_; }
  void SetPlaySounds(bool on) { playSounds_ = on; }
  bool GetDisableClickSound() const { return disableClickSound_; }
  void SetDisableClickSound(bool on) { disableClickSound_ = on; }
  const std::string& GetClickSound() const { return clickSound_; }
  void SetClickSound(const std::string& name) { clickSound_ = name; }
  const std::string& GetOverSound() const { return overSound_; }
  void SetOverSound(const std::string& name) { overSound_ = name; }
  bool GetFitText() const { return fitText_; }
  void SetFitText(bool on) { fitText_ = on; }
  bool GetUseMask() const { return useMask_; }
  // Builds the masks of the loaded images 0–2 when switched on; OnUseMaskChanged.
  void SetUseMask(bool on);
  // The editors' data; deleted with the widget when owned.
  ToolData* GetToolData() const { return toolData_; }
  void SetToolData(ToolData* data, bool owns);

  // --- Images ----------------------------------------------------------------------------------

  UISprite& GetImage(int index) { return images_[index]; }
  const UISprite& GetImage(int index) const { return images_[index]; }
  // The name an image was loaded with (its sprite-set entry or its file); "" when none.
  static std::string GetImageName(const UISprite& image);
  // Loads the file into the slot with the widget's UVs, builds its mask with use mask on and
  // restarts its animation.
  void LoadStateImage(int index, const std::string& file);
  // LoadStateImage into the slot GetImageState gives for the state.
  void SetStateImageForState(int state, const std::string& file);
  // A name loaded into the slot when the slot's current animation ends.
  void SetPendingImage(int index, const std::string& file) { pendingImages_[index] = file; }
  const std::string& GetTextAnimation(int state) const { return textAnimations_[state]; }
  void SetTextAnimation(int state, const std::string& animation) { textAnimations_[state] = animation; }

  // --- Skin ------------------------------------------------------------------------------------

  // Replaces the skin element; an empty name leaves none.
  void SetSkinElement(const std::string& name);
  std::string GetSkinElementName() const;
  UISkinElement* GetSkinElement() const { return skin_.get(); }

  // --- Text ------------------------------------------------------------------------------------

  UITextBox& GetTextBox() { return text_; }
  const UITextBox& GetTextBox() const { return text_; }
  // The shown and the source text, UTF-8.
  std::string GetText() const;
  std::string GetSourceText() const;
  void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetTextColor(float red, float green, float blue, float alpha);
  void SetTextColorPacked(uint32_t argb) { text_.SetColour(argb); }
  void SetFont(const std::string& name) { text_.SetFont(name); }
  const std::string& GetFontName() const { return text_.GetFontName(); }
  void SetFontScale(float scale) { text_.SetFontScale(scale); }
  float GetFontScale() const { return text_.GetFontScale(); }
  void SetEditable(bool on) { text_.SetEditable(on); }
  // Fits the height (vertical) or the width to the laid-out text plus the margins; nothing for
  // a text without lines.
  void FitText(bool vertical);
  // The font scale at which the text fits the widget, at least minimum (when above 0) and
  // within 0.01–1; applied and answered. 1 for a text without lines or one that fits.
  float FitTextScale(float minimum);

  // --- Events ----------------------------------------------------------------------------------

  // Binds the event's callback, replacing the one bound before; an empty callback unbinds. Ids
  // outside 0 to 32 are ignored.
  void SetEventCallback(int event, EventCallback callback);
  bool HasEventCallback(int event) const;
  const std::string& GetHandler(int event) const;
  void SetHandler(int event, const std::string& text);
  // The bound callback (then the UI manager's notifier 1 + event); else for "tab_key" and
  // "right_key" the focus moves to the widget named by Next, for "left_key" to the previous one
  // (handled when the name is set, found or not); "text_enter" releases button 0 at the
  // widget's centre; any other event runs its handler text through the console. Then the text
  // animation of the event starts (or all stop) and OnEvent runs. Whether it was handled.
  bool FireEvent(int event) override;

  // --- Movers ----------------------------------------------------------------------------------

  // Appends to the queue, which owns it; null is ignored.
  void AddMover(UIMover* mover);
  // Deletes every mover.
  void ClearMovers();
  // Every queued mover runs out without its finish actions.
  void StopMovers();
  bool IsAnimating() const override { return !movers_.empty(); }
  // Some queued mover blocks input.
  bool IsBlockedByMover() const;
  size_t GetMoverCount() const { return movers_.size(); }
  UIMover* GetMover(size_t index) const;

  // --- Render cache ------------------------------------------------------------------------------

  // The part of the widget (fractions of its area) that a cache-mode draw shows; a rectangle
  // narrower or lower than 0.00001 is empty and draws nothing.
  void SetCacheRect(Vec2 min, Vec2 max);
  bool IsCacheRectNonEmpty() const { return cacheRectNonEmpty_; }
  // The cache rectangle's corners, fractions of the widget's area.
  Vec2 GetCacheMin() const { return cacheMin_; }
  Vec2 GetCacheMax() const { return cacheMax_; }
  bool GetCacheMode() const { return cacheMode_; }
  void SetCacheMode(bool on) { cacheMode_ = on; }
  ImageCache* GetRenderCache() const { return renderCache_; }
  bool IsRenderingIntoCache() const { return renderingIntoCache_; }
  // Draws the subtree at (0, 0) into the render cache, taken from the renderer's pool at the
  // widget's pixel size rounded up to powers of two.
  void RenderToCache();
  // In cache mode with a cache: the cache rectangle's part of the cached picture.
  void DrawCache();

 protected:
  // The fields a clone shares with its source, copied into target (kinds copy their own after).
  void CopyTo(UIWidget& target) const;
  // The name of the next clone of any kind: "Clone_N" from a process-wide count.
  static std::string NextCloneName();
  void SetKind(int kind) { kind_ = kind; }
  // Places an image over the widget's rectangle (moved to position) through the render origin
  // and scale, swapping its UVs to the widget's flips.
  void PlaceImage(UISprite& image, Vec2 position);
  // Places an image at a position and size through the render origin and scale, with the
  // widget's rotation and the colour.
  void PlaceImageAt(UISprite& image, Vec2 position, Vec2 size, uint32_t colour) const;
  // Draws a placed image, turned about its centre when it has a rotation.
  static bool DrawPlacedImage(UISprite& image);
  // Every child, in list order, draws with this widget's render origin and scale.
  void RenderChildren(bool force);
  // Offers a call to the children in list order; true when one took it.
  bool OfferChildrenInOrder(const std::function<bool(UIWidget*)>& offer) const;

  UIManager* manager_;
  UITextBox text_;

 private:
  void SetNameField(const std::string& name);
  // The image a draw or hit test uses for the mouse state: the state's, or image 0 when that
  // one has no texture.
  UISprite& CurrentImage();
  const UISprite& CurrentImage() const;
  // Loads an image slot the way Load and the clones do.
  void LoadImageSlot(int index, const std::string& file, bool additive);
  void LoadChildren(const luaplus::LuaObject& children);
  void UpdateMovers(float dt);
  void UpdateImage(float dt);
  void DrawStateImage();
  bool IsInCacheRendering() const;
  // A visible widget of the subtree has text.
  bool SubtreeHasText() const;
  void DrawAncestorImageIntoCache();
  bool EnsureRenderCache();
  // Pointer 0's position, for the mouse-state refreshes.
  static Vec2 PointerPosition();
  // Offers a handler to the children from the last to the first; true when one took it.
  template <typename Offer>
  bool OfferChildrenReversed(Offer offer) {
    for (auto it = rbegin(); it != rend(); ++it) {
      if (offer(*it)) return true;
    }
    return false;
  }
  bool HasBinding(int event) const;
  // The press of button 0 by a pointer on this widget, after the children.
  bool PressPrimary(Vec2 position, int pointer);
  // The release of button 0 by a pointer on this widget, after the children.
  bool ReleasePrimary(int pointer);
  void PlayClickSound();
  void MoveFocusTo(UIWidget* widget);
  // Starts the text animation an event selects, or stops them all.
  void AnimateText(int event);
  // Severs the weak references to the subtree (once: a subtree severed with an ancestor stops).
  void SeverTree();

  friend num::WeakLife* LifeOf(UIWidget* widget);

  UIWidget* parent_ = nullptr;
  UISprite images_[kImageCount];
  std::string pendingImages_[kImageCount];
  std::string textAnimations_[kImageCount];
  int mouseState_ = kMouseOff;
  int kind_ = kKindWidget;
  std::string handlers_[kEventCount];
  EventCallback callbacks_[kEventCount];
  std::string name_;
  uint32_t nameHash_;
  std::string tip_;
  std::string autoResize_;
  std::string sourceFile_;
  bool hovered_ = false;
  bool active_ = true;
  bool visible_ = true;
  bool floating_ = false;
  bool forcedOver_ = false;
  bool draggable_ = false;
  bool playSounds_ = true;
  bool disableOverSound_ = false;
  bool disableClickSound_ = false;
  std::string clickSound_;
  std::string overSound_;
  std::string cursor_;
  Vec2 position_;
  Vec2 size_;
  Vec2 uv1_{0.0f, 0.0f};
  Vec2 uv2_{1.0f, 1.0f};
  Vec2 loadedPos_;
  Vec2 loadedSize_;
  float rotation_ = 0.0f;
  uint32_t colour_ = 0xFFFFFFFFu;
  bool fitText_ = false;
  bool flipH_ = false;
  bool flipV_ = false;
  bool tiled_ = false;
  ToolData* toolData_ = nullptr;
  bool ownsToolData_ = true;
  bool entered_ = false;
  bool left_ = false;
  bool blockAll_ = false;
  std::vector<std::unique_ptr<UIMover>> movers_;
  std::string next_;
  std::string previous_;
  bool password_ = false;
  std::unique_ptr<UISkinElement> skin_;
  bool useMask_ = false;
  bool renderingIntoCache_ = false;
  bool cacheMode_ = false;
  bool cacheRectNonEmpty_ = true;
  Vec2 cacheMin_;
  Vec2 cacheMax_;
  ImageCache* renderCache_ = nullptr;
  Vec2 renderOrigin_;
  float renderScale_ = 1.0f;
  int snapH_ = kSnapNone;
  int snapV_ = kSnapNone;
  bool loading_ = false;
  WeakAnchor anchor_;
};

// A packed colour as the four channels a panel file stores: each byte ÷ 255 rounded up to the six
// decimals of the file, so that reading it back (which truncates × 255) gives the same byte.
// Rounded to the nearest, 127 ÷ 255 would be written 0.498039 and read back as 126.
Vec4 SavedColour(uint32_t argb);

}  // namespace ui
