// Calls one entry point, given by name, with every argument zero, after the start-up of an
// application, and prints what it raised: "raised" and the exception's class, or "raised nothing".
// A failed check is answered with OK and reported on the standard error stream as usual.
//
// Without an argument it lists the entry points instead, one a line, each followed by "method" if
// its first parameter is its object and by "-" otherwise.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "entry_points.h"
#include "standin/application.h"
#include "standin/files.h"
#include "tests/support/diagnostics.h"
#include "vell/folder_item.h"

namespace {

// An export that does not return by then blocks, which only a few may.
constexpr unsigned kPatienceSeconds = 30;
constexpr int kBlocked = 3;
constexpr int kUnknown = 4;

template <typename Function>
struct Zeros;

template <typename Result, typename... Parameters>
struct Zeros<Result (*)(Parameters...)> {
  static void Call(Result (*function)(Parameters...)) { function(Parameters{}...); }
};

// A variadic function reads none of its other arguments when the fixed ones are zero.
template <typename Result, typename... Parameters>
struct Zeros<Result (*)(Parameters..., ...)> {
  static void Call(Result (*function)(Parameters..., ...)) { function(Parameters{}...); }
};

template <auto function>
void CallWithZeros() {
  Zeros<decltype(function)>::Call(function);
}

struct EntryPoint {
  std::string_view name;
  void (*call)();
  bool isMethod;
};

#define VELL_METHOD(name) {#name, CallWithZeros<&name>, true},
#define VELL_FUNCTION(name) {#name, CallWithZeros<&name>, false},
constexpr EntryPoint kEntryPoints[] = {VELL_EACH_ENTRY_POINT};
#undef VELL_METHOD
#undef VELL_FUNCTION

void SayBlocked(int) {
  constexpr char kMessage[] = "blocked\n";
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, kMessage, sizeof kMessage - 1);
  _exit(kBlocked);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    for (const EntryPoint& entry : kEntryPoints) {
      std::printf("%.*s %s\n", static_cast<int>(entry.name.size()), entry.name.data(),
                  entry.isMethod ? "method" : "-");
    }
    return 0;
  }
  const EntryPoint* entry =
      std::find_if(std::begin(kEntryPoints), std::end(kEntryPoints),
                   [&](const EntryPoint& each) { return each.name == argv[1]; });
  if (entry == std::end(kEntryPoints)) return kUnknown;

  test::AnswerErrorDialogs();
  standin::StartUp({});
  std::signal(SIGALRM, SayBlocked);
  alarm(kPatienceSeconds);
  if (entry->name == "getTemporaryFolderItem") {
    // Its file would be removed by the library as the application ends, which this process does
    // without its statics' destructors.
    if (RuntimeObject* item = getTemporaryFolderItem()) unlink(standin::PathOf(item).c_str());
  } else {
    entry->call();
  }
  RuntimeObject* raised = RuntimeTakeCurrentException();
  std::printf("\nraised %s\n", raised ? raised->classPtr->name : "nothing");
  std::fflush(stdout);
  _exit(0);
}
