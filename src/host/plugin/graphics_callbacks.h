// Pictures and Graphics as plug-ins reach them: pixels from buffers and locks, drawing a picture,
// and the text settings, origin and native context of a Graphics.
#pragma once

#include <cstdint>

#include "vell/plugin.h"

namespace vell {

// Layouts of `pixels`: 1 RGB, 2 BGR, 3 xRGB, 4 BGRx. Nil for an unknown layout, rows shorter than
// the width, or a size that cannot be held.
RuntimeObject* QUIMBuildPictureFromBuffer(uint32_t width, int32_t height, int32_t layout,
                                          const uint8_t* pixels, uint32_t rowBytes);
RuntimeObject* QUIMBuildPictureFromPictureDescription(PluginPictureDescription* description,
                                                      bool flag);
void QUIMPictureClearCache(RuntimeObject* picture);
void lockPictureDescription(RuntimeObject* picture, PluginPictureDescription* description);
// False when the picture has no pixels in that format.
bool QUIMLockPictureDescription(RuntimeObject* picture, PluginPictureDescription* description,
                                uint32_t pixelFormat);
void unlockPictureDescription(RuntimeObject* picture);
// Top, left, bottom, right.
void QUIMDrawPicturePrimitive(RuntimeObject* graphics, RuntimeObject* picture, const int16_t* rect,
                              int32_t flags);
RuntimeObject* QUIMGetPictureMask(RuntimeObject* picture, bool create);
void QUIMGetGraphicsOrigin(RuntimeObject* graphics, int32_t* x, int32_t* y);
void QUIMSetGraphicsOrigin(RuntimeObject* graphics, int32_t x, int32_t y);
void QUIMGetGraphicsFontStyle(RuntimeObject* graphics, PluginGraphicsStyle* style);
void QUIMSetGraphicsStyle(RuntimeObject* graphics, PluginGraphicsStyle* style);
void* QUIMGraphicsDC(RuntimeObject* graphics);
void* QUIMGraphicsGdkDrawable(RuntimeObject* graphics);

}  // namespace vell
