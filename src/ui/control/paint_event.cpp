/*
 * Draws a picture behind a pane, and gives a paint handler its graphics and its areas. FirePaint
 * has AreasFor turn the areas into language objects, whose class depends on the object that
 * paints. Each of the two rectangle classes is looked up at its first use, and the result, found
 * or not, serves all later paints.
 */
#include "ui/control/paint_event.h"

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/code.h"
#include "graphics/picture/picture.h"
#include "ui/control/coordinates.h"
#include "ui/window/runtime_view.h"
#include "values/array/array.h"

namespace vell {
namespace {

// A language class of rectangles whose constructor takes left, top, width and height as Numbers.
template <typename Number>
class RectClass {
 public:
  RectClass(const char* name, std::string_view signature)
      : mClass(RuntimeFindClass(name)),
        mConstructor(VELL_CHECK_AS(mClass, "sRectClass") ? FindConstructor(signature) : nullptr) {}

  ObjectHandle New(Number left, Number top, Number width, Number height) const {
    // Without the class or its constructor there is no rectangle, and the caller gets a null
    // handle.
    if (!mConstructor) return nullptr;
    auto rect = ObjectHandle::Adopt(RuntimeNewObject(mClass));
    if (rect) mConstructor(rect.Get(), left, top, width, height);
    return rect;
  }

 private:
  using Constructor = void(RuntimeObject*, Number, Number, Number, Number);

  Constructor* FindConstructor(std::string_view signature) const {
    const auto methods = MethodsOf(*mClass);
    for (auto method = methods.rbegin(); method != methods.rend(); ++method) {
      // The signature has to match as well as the name, because the code is then called through
      // the fixed Constructor type. Of several matches the last one counts.
      if (!IsNamed(method->name, "Constructor") || !IsNamed(method->signature, signature)) continue;
      VELL_CHECK_AS(method->flags & kMethodPublicFlag,
                    "method->flags & RuntimeClassMember::kScopePublic");
      return CodeAs<Constructor>(method->code);
    }
    VELL_FAIL("sRectConstructor");
    return nullptr;
  }

  // Must stay declared before mConstructor: fields are initialized in this order, and the search
  // for the constructor reads the class.
  RuntimeClass* const mClass;
  Constructor* const mConstructor;
};

ObjectHandle NewerRect(const Rect& area) {
  static const RectClass<double> sRectClass("Vell.Rect", "%%f8f8f8f8");
  return sRectClass.New(area.left, area.top, area.Width(), area.Height());
}

ObjectHandle ClassicRect(const Rect& area) {
  static const RectClass<int64_t> sRectClass("Tessaly.Rect", "%%i8i8i8i8");
  // Position and size are converted one by one, so the right and bottom edges are never converted
  // themselves.
  return sRectClass.New(ToInteger(area.left), ToInteger(area.top), ToInteger(area.Width()),
                        ToInteger(area.Height()));
}

ArrayHandle AreasFor(RuntimeObject* object, const std::vector<Rect>& areas) {
  const bool isNewer =
      DesktopWindowClass.IsInstance(object) || DesktopControlClass.IsInstance(object);
  std::vector<ObjectHandle> rects;
  for (const Rect& area : areas) rects.push_back(isNewer ? NewerRect(area) : ClassicRect(area));
  return MakeArray(rects);
}

}  // namespace

void DrawBackdrop(Graphics& graphics, RuntimeObject* picture, Point corner) {
  if (const DrawableRef image = ImageOf(picture)) {
    graphics.DrawPicture(*image, corner, image->PixelBounds());
  }
}

void FirePaint(const PaintEvent& event, RuntimeObject* object, const GraphicsRef& graphics,
               const std::vector<Rect>& areas) {
  // Without a handler no objects are made, and a pending exception stays pending.
  if (!event.IsHandled(object)) return;
  // One draw paints many panes: each paints with nothing pending from the one before.
  HandOverPendingException();
  const PaintGraphics paintGraphics(graphics);
  // The array is a temporary that lasts until Fire returns, and paintGraphics ends after that,
  // with the function.
  event.Fire(object, paintGraphics.Object(), AreasFor(object, areas).Get());
}

}  // namespace vell
