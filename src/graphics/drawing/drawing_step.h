#pragma once

#include <cairo.h>

#include <concepts>

namespace vell {

// The cairo calls of one operation: a borrowed function, which may be run more than once.
class DrawingStep {
 public:
  template <std::invocable<cairo_t*> Function>
  DrawingStep(const Function& function)
      : mFunction(&function), mRun([](const void* borrowed, cairo_t* cr) {
          (*static_cast<const Function*>(borrowed))(cr);
        }) {}

  void operator()(cairo_t* cr) const { mRun(mFunction, cr); }

 private:
  const void* mFunction;
  void (*mRun)(const void* function, cairo_t* cr);
};

}  // namespace vell
