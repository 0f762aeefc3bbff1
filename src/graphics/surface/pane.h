#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "graphics/geometry/rect.h"
#include "values/color/color.h"

typedef struct _GdkWindow GdkWindow;
typedef struct _GtkWidget GtkWidget;

namespace vell {

class Graphics;
using GraphicsRef = std::shared_ptr<Graphics>;

// Anything that can be drawn on: a control or window (SubPane), a picture's Drawable, a printed
// page. It has a rectangle and the text attributes that its Graphics start with.
class Pane {
 public:
  explicit Pane(const Rect& bounds);
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;
  virtual ~Pane();

  // Inside a window, in the window's coordinates.
  const Rect& GetBounds() const { return mBounds; }
  Points Width() const { return mBounds.Width(); }
  Points Height() const { return mBounds.Height(); }

  // The text attributes that the pane's Graphics start with. The style is a word of kTextBold,
  // kTextItalic and kTextUnderline.
  const string& GetTextFont() const { return mFontName; }
  void SetTextFont(const string& name) { mFontName = name; }
  uint8_t GetTextStyle() const { return mTextStyle; }
  void SetTextStyle(uint8_t style) { mTextStyle = style; }
  float GetTextSize() const { return mTextSize; }
  FontUnit GetTextUnit() const { return mTextUnit; }
  virtual void SetTextSize(float size) { mTextSize = size; }
  virtual void SetTextUnit(FontUnit unit) { mTextUnit = unit; }

  virtual bool isSubPane() const { return false; }
  virtual bool IsDrawablePane() const { return false; }

  // A Graphics that starts with the pane's text attributes. It may outlive the pane, and then
  // draws nothing.
  virtual GraphicsRef NewGraphics();

  // Clears the pane to its background; on a printer, ends the page.
  virtual void EraseBounds();

  virtual void Validate() {}
  virtual void ValidateRect(const Rect& /*rect*/) {}

  // What drawing needs to know about a pane on the screen. SubPane overrides them all (it may
  // narrow the Pane* results to SubPane*); the answers here are those of a pane in no window.
  virtual GdkWindow* GetGdkWindow() const { return nullptr; }
  virtual GtkWidget* GetWidget() const { return nullptr; }
  virtual Pane* GetParent() const { return nullptr; }
  virtual Pane* FindContainerAncestor() const { return nullptr; }
  virtual bool IsWindow() const { return false; }
  virtual bool IsTransparent() const { return false; }
  virtual double GetScaleFactor() const { return 1.0; }
  virtual double GetWidgetScaleFactor() const { return 1.0; }

  // Of a window: the colour it was given in place of the theme's. Clearing paints with it.
  virtual std::optional<RGBAColor> CustomBackgroundColor() const { return std::nullopt; }

  // Expires when the pane is destroyed.
  std::weak_ptr<Pane> WeakPointer() const { return mSelf; }

 protected:
  // Gives a new Graphics the pane's font, size, style and unit.
  void CopyTextAttributesTo(Graphics& graphics) const;

  Rect mBounds;
  Rect mPreviousBounds;  // as of the last layout of the pane's children
  string mFontName;
  uint8_t mTextStyle = 0;  // kTextBold, kTextItalic, kTextUnderline

 private:
  float mTextSize = 12;
  FontUnit mTextUnit = FontUnit::kDefault;
  std::shared_ptr<Pane> mSelf;  // owns nothing; only its weak pointers matter
};

}  // namespace vell
