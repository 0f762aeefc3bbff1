// Vector shapes as an application makes them.
#pragma once

#include <initializer_list>

#include "standin/values.h"
#include "vell/shapes.h"

namespace standin {

// A new shape of any class, moved to (x, y).
Object NewShape(const char* className, double x = 0, double y = 0);

// The same for a class with a Width and a Height.
Object NewBoxShape(const char* className, double x, double y, double width, double height);

Object NewGroup(std::initializer_list<RuntimeObject*> items);

}  // namespace standin
