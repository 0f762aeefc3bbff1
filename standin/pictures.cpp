/*
 * Makes pictures in two steps, a bare object from New and then the entry point that gives it its
 * kind, and wraps the calls for drawing with them. The object must not be used between the two
 * steps.
 */
#include "standin/pictures.h"

#include "standin/class_builder.h"

namespace standin {

Object NewPicture(int64_t width, int64_t height) {
  Object picture = New("Picture");
  PictureConstructor(picture, width, height, 32);
  return picture;
}

Object NewAlphaPicture(int64_t width, int64_t height) {
  Object picture = New("Picture");
  PictureCreateWithAlpha(picture, width, height);
  return picture;
}

Object NewImageSet(int64_t width, int64_t height, std::initializer_list<Object> bitmaps) {
  Object picture = New("Picture");
  PictureCreateWithBitmaps(picture, width, height, Array<Object>(bitmaps));
  return picture;
}

Object NewVectorPicture(int64_t width, int64_t height) {
  Object picture = New("Picture");
  // The last argument, the depth, is what tells this from NewPicture: 0 here, 32 there.
  PictureConstructor(picture, width, height, 0);
  return picture;
}

Object PictureGraphics(RuntimeObject* picture) { return Own(pictureGraphicsGetter(picture, 0)); }

void DrawPicture(RuntimeObject* graphics, RuntimeObject* picture, double x, double y) {
  RuntimeGraphicsDrawPicture(graphics, picture, x, y, kOmittedPictureExtent, kOmittedPictureExtent,
                             0, 0, kOmittedPictureExtent, kOmittedPictureExtent);
}

Array<uint32_t> ColorArray(std::initializer_list<uint32_t> colors) {
  // An upper bound of -1 makes the array empty, so the first colour appended lands at index 0 and
  // three colours give three elements.
  Array<uint32_t> array(Own(CreateArray(1, kArrayOfColor, -1)));
  for (const uint32_t color : colors) array.Append(color);
  return array;
}

}  // namespace standin
