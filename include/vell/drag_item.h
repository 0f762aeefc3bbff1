// "DragItem": what is dragged or dropped. It is a list of items, each with a rectangle and data of
// its own; the members that concern an item work on the current one.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The action that the drag events get. The application's own drags have the default one.
enum {
  kVellDragActionDefault = 0,
  kVellDragActionCopy = 1,
  kVellDragActionMove = 2,
  kVellDragActionLink = 3
};

VELL_API void DragItemInitializer(RuntimeObject* self);
VELL_API void DragItemFinalizer(RuntimeObject* self);

// The rectangle of the first item is relative to the window, container or control, which may be
// Nil. So may the picture.
VELL_API void DragItemConstructorWithWindow(RuntimeObject* self, RuntimeObject* window,
                                            int64_t left, int64_t top, int64_t width,
                                            int64_t height, RuntimeObject* dragPicture);
VELL_API void DragItemConstructorWithRectControl(RuntimeObject* self, RuntimeObject* control,
                                                 int64_t left, int64_t top, int64_t width,
                                                 int64_t height, RuntimeObject* dragPicture);

// Drags among the application's own windows, and returns when the primary button is released. An
// exception that a handler raises meanwhile ends the drag without a drop.
VELL_API void DragItemDrag(RuntimeObject* self);

VELL_API RuntimeObject* DragItemMouseCursorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DragItemMouseCursorSetter(RuntimeObject* self, RuntimeObject* cursor);
// Shown during the drag in place of the items' outlines.
VELL_API RuntimeObject* DragItemDragPictureGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DragItemDragPictureSetter(RuntimeObject* self, RuntimeObject* picture);

// Always Nil and 0 on this platform.
VELL_API RuntimeObject* DragItemDestinationGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t dragItemGetHandle(RuntimeObject* self);

// The new item follows the current one and becomes current. Its rectangle is relative to the window
// or container that the drag starts in.
VELL_API void DragItemAddItem(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                              int64_t height);
// False, and no change, on the last item.
VELL_API bool DragItemNextItem(RuntimeObject* self);
VELL_API void DragItemReset(RuntimeObject* self);

// Data is available once it has been set, even to Nil.
VELL_API bool DragItemTextAvailable(RuntimeObject* self);
VELL_API stringStorage* dragItemTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void dragItemTextSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
VELL_API bool DragItemPictureAvailable(RuntimeObject* self);
VELL_API RuntimeObject* dragItemPictureGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void dragItemPictureSetter(RuntimeObject* self, uint32_t parameter,
                                    RuntimeObject* picture);
VELL_API bool DragItemFolderItemAvailable(RuntimeObject* self);
VELL_API RuntimeObject* dragItemFolderItemGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void dragItemFolderItemSetter(RuntimeObject* self, uint32_t parameter,
                                       RuntimeObject* folderItem);

// Types match in any case. No drag leaves the application, so all raw data is private.
VELL_API bool DragItemMacDataAvailable(RuntimeObject* self, stringStorage* type);
VELL_API stringStorage* DragItemGetMacData(RuntimeObject* self, stringStorage* type);
VELL_API void DragItemSetMacData(RuntimeObject* self, stringStorage* type, stringStorage* data);
VELL_API void DragItemSetPrivateMacData(RuntimeObject* self, stringStorage* type,
                                        stringStorage* data);

// The item's rectangle, relative to the control or window that it is over. It reads as 0 until it
// has been over one. A size is cut to 16 bits, and one below 1 reads as 0.
VELL_API int64_t dragItemDropLeft(RuntimeObject* self, uint32_t parameter);
VELL_API void DragItemDropLeftSetter(RuntimeObject* self, uint32_t parameter, int64_t left);
VELL_API int64_t dragItemDropTop(RuntimeObject* self, uint32_t parameter);
VELL_API void DragItemDropTopSetter(RuntimeObject* self, uint32_t parameter, int64_t top);
VELL_API int64_t dragItemDropWidth(RuntimeObject* self, uint32_t parameter);
VELL_API void DragItemDropWidthSetter(RuntimeObject* self, uint32_t parameter, int64_t width);
VELL_API int64_t dragItemDropHeight(RuntimeObject* self, uint32_t parameter);
VELL_API void DragItemDropHeightSetter(RuntimeObject* self, uint32_t parameter, int64_t height);

VELL_END_DECLS
