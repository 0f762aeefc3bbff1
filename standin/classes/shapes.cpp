#include "standin/class_builder.h"
#include "vell/shapes.h"

namespace standin {
namespace {

// The constructor of a PixmapShape that takes a Picture is an ordinary call, made after New.
const BuiltInClasses kShapeClasses{
    {.name = "Object2D", .construct = Object2DConstructor},
    {.name = "RectShape", .base = "Object2D", .construct = RectShapeConstructor},
    {.name = "RoundRectShape", .base = "RectShape", .construct = RoundRectShapeConstructor},
    {.name = "OvalShape", .base = "RectShape", .construct = OvalShapeConstructor},
    {.name = "ArcShape", .base = "OvalShape", .construct = ArcShapeConstructor},
    {.name = "PixmapShape",
     .base = "RectShape",
     .construct = PixmapShapeConstructor,
     .destructor = PixmapShapeDestructor},
    {.name = "StringShape",
     .base = "Object2D",
     .construct = StringShapeConstructor,
     .destructor = StringShapeDestructor},
    {.name = "TextShape",
     .base = "Object2D",
     .construct = StringShapeConstructor,
     .destructor = StringShapeDestructor},
    {.name = "CurveShape", .base = "Object2D", .construct = CurveShapeConstructor},
    {.name = "Group2D",
     .base = "Object2D",
     .construct = Group2DConstructor,
     .destructor = Group2DDestructor},
    {.name = "FigureShape",
     .base = "Group2D",
     .construct = FigureShapeConstructor,
     .destructor = FigureShapeDestructor},
};

}  // namespace
}  // namespace standin
