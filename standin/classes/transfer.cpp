#include "standin/class_builder.h"
#include "vell/clipboard.h"
#include "vell/drag_item.h"

namespace standin {
namespace {

const BuiltInClasses kTransfer = {
    {.name = "Clipboard",
     .construct = ClipboardInitializer,
     .destructor = ClipboardFinalizer,
     .properties = {{"Text", "s", clipboardTextGetter, clipboardTextSetter},
                    {"TextAvailable", "b", clipboardTextAvailable},
                    {"PictureAvailable", "b", clipboardPictureAvailable}}},
    {.name = "DragItem",
     .construct = DragItemInitializer,
     .destructor = DragItemFinalizer,
     .properties = {{"Text", "s", dragItemTextGetter, dragItemTextSetter},
                    {"DropLeft", "i8", dragItemDropLeft, DragItemDropLeftSetter},
                    {"DropTop", "i8", dragItemDropTop, DragItemDropTopSetter},
                    {"DropWidth", "i8", dragItemDropWidth, DragItemDropWidthSetter},
                    {"DropHeight", "i8", dragItemDropHeight, DragItemDropHeightSetter}}},
};

}  // namespace
}  // namespace standin
