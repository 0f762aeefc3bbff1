/*
 * Makes shapes with New and then moves, sizes or fills them through the library's property
 * setters.
 */
#include "standin/shapes.h"

#include "standin/class_builder.h"

namespace standin {

Object NewShape(const char* className, double x, double y) {
  Object shape = New(className);
  Object2DXSetter(shape, x);
  Object2DYSetter(shape, y);
  return shape;
}

Object NewBoxShape(const char* className, double x, double y, double width, double height) {
  Object shape = NewShape(className, x, y);
  RectShapeWidthSetter(shape, width);
  RectShapeHeightSetter(shape, height);
  return shape;
}

Object NewGroup(std::initializer_list<RuntimeObject*> items) {
  Object group = New("Group2D");
  // Items are appended in the order given. The pointers are borrowed, so the caller's own
  // references remain the caller's to release.
  for (RuntimeObject* item : items) Group2DAppend(group, item);
  return group;
}

}  // namespace standin
