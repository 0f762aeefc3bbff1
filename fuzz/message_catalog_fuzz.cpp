/*
 * Writes the input as a message catalogue in a resources folder named after the running program,
 * looks one string up in it, and deletes the folder again.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/strings.h"
#include "vell/string_functions.h"

using namespace fuzz;
using namespace standin;

// A catalogue is read only once, so each input becomes that of a new language.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static uint64_t sInputs = 0;
  const std::string language = std::to_string(getpid()) + "-" + std::to_string(++sInputs);
  const fs::path folder =
      fs::read_symlink("/proc/self/exe").string() + " Resources/" + language + ".UTF-8";

  fs::create_directories(folder / "LC_MESSAGES");
  // The stream is a temporary, so it closes at the end of this statement and the file is flushed
  // before the look-up.
  std::ofstream(folder / "LC_MESSAGES/localizable.mo", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Checked(SystemGetLocalizedString(Str("Open"), Str("default"), Str(language)));
  fs::remove_all(folder);
  return 0;
}
