// The implicit instance of a window class is the one that the class's name stands for in code.
#pragma once

namespace vell {

struct RuntimeView;

// Makes a new window the implicit instance of its class, if one was asked for and there is none.
void OfferImplicitWindow(RuntimeView& window);

// Does nothing unless the window is an implicit instance.
void ForgetImplicitWindow(RuntimeView& window);

}  // namespace vell
