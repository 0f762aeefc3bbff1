#include "standin/properties.h"
#include "vell/scroller.h"

namespace standin {
namespace {

using Events = std::vector<const char*>;

Events ClassicEvents() {
  return {"ValueChanged", "GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp"};
}

Properties WithRange(Code getter, Code setter, Properties properties) {
  properties.insert(properties.end(), {{"Minimum", "i8", getter, setter, kVellScrollMinimum},
                                       {"Value", "i8", getter, setter, kVellScrollValue},
                                       {"Maximum", "i8", getter, setter, kVellScrollMaximum},
                                       {"LineStep", "i8", getter, setter, kVellScrollLineStep},
                                       {"PageStep", "i8", getter, setter, kVellScrollPageStep}});
  return properties;
}

Class ScrollBarClass(const char* name, const char* base, Events events) {
  return {.name = name,
          .base = base,
          .destructor = scrollBarDestructor,
          .events = std::move(events),
          .handlers = {{"CreatePane", ScrollBarCreatePane}},
          .properties = WithRange(scrollerPropGetter, scrollerPropSetter,
                                  {{"LiveScroll", "b", kWithParameter<ScrollBarLiveScrollGetter>,
                                    ScrollerLiveScrollSetter}})};
}

Class SliderClass(const char* name, const char* base, Events events) {
  return {.name = name,
          .base = base,
          .destructor = sliderDestructor,
          .events = std::move(events),
          .handlers = {{"CreatePane", SliderCreatePane}},
          .properties = WithRange(
              SliderPropGetter, SliderPropSetter,
              {{"LiveScroll", "b", kWithParameter<SliderLiveScrollGetter>, SliderLiveScrollSetter},
               {"TickStyle", "i1", kWithParameter<SliderTickStyleGetter>, SliderTickStyleSetter}})};
}

const BuiltInClasses kScrollers = {
    ScrollBarClass("ScrollBar", "RectControl", ClassicEvents()),
    ScrollBarClass("DesktopScrollBar", "DesktopUIControl", {"ValueChanged"}),
    SliderClass("Slider", "RectControl", ClassicEvents()),
    SliderClass("DesktopSlider", "DesktopUIControl", {"ValueChanged"}),
};

}  // namespace
}  // namespace standin
