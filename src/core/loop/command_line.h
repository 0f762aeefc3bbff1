#pragma once

namespace vell {

// The program's name and its arguments, without the options that GTK took for itself. The array
// ends with a null entry. Set by RuntimeInit and never freed; before that there are no arguments.
inline int gArgc = 0;
inline char** gArgv = nullptr;

}  // namespace vell
