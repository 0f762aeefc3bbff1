// Pictures and their Graphics as an application makes and uses them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "standin/arrays.h"
#include "vell/graphics.h"
#include "vell/graphics_path.h"
#include "vell/picture.h"

namespace standin {

// White, without an alpha channel.
Object NewPicture(int64_t width, int64_t height);

// Fully transparent.
Object NewAlphaPicture(int64_t width, int64_t height);

Object NewImageSet(int64_t width, int64_t height, std::initializer_list<Object> bitmaps);

// With an empty Group2D.
Object NewVectorPicture(int64_t width, int64_t height);

// The Picture's Graphics property.
Object PictureGraphics(RuntimeObject* picture);

// DrawPicture with every optional argument left out.
void DrawPicture(RuntimeObject* graphics, RuntimeObject* picture, double x, double y);

// An array of Colors.
Array<uint32_t> ColorArray(std::initializer_list<uint32_t> colors);

}  // namespace standin
