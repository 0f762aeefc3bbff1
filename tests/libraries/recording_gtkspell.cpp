// A GtkSpell that prints each call on the standard output, and checks nothing.

#include <cstdio>

namespace {

int sChecker;

}  // namespace

extern "C" {

[[gnu::visibility("default")]] void* gtkspell_new_attach(void*, const char*, void**) {
  std::puts("attach");
  std::fflush(stdout);
  return &sChecker;
}

[[gnu::visibility("default")]] void gtkspell_detach(void* checker) {
  std::puts(checker == &sChecker ? "detach" : "detach of another");
  std::fflush(stdout);
}

}  // extern "C"
