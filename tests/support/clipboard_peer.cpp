/*
 * Runs xclip as a child process that reads or owns the clipboard, and turns the application's loop
 * meanwhile so that the two programs can answer each other.
 */
#include "tests/support/clipboard_peer.h"

#include <filesystem>

#include "tests/support/application.h"
#include "vell/clipboard.h"

namespace test {
namespace {

std::string TextOnClipboard() { return Take(clipboardTextGetter(New("Clipboard"), 0)); }

}  // namespace

std::string PasteInAnotherProgram() {
  const std::string path = TemporaryPath("pasted");
  std::filesystem::remove(path);
  // The paste goes to a .part file that is renamed at the end, so the awaited path never exists
  // with half its content.
  const ChildProcess paster(
      {"sh", "-c", "xclip -o -selection clipboard > $0.part 2>/dev/null; mv $0.part $0", path});
  RunUntil([&] { return std::filesystem::exists(path); });
  return ReadFile(path);
}

Copier::Copier(const std::string& text)
    : ChildProcess({"sh", "-c", "exec xclip -quiet -selection clipboard 2>/dev/null"}) {
  Write(text);
  // xclip reads its input to the end before it offers the text.
  CloseInput();
  RunUntil([&] { return TextOnClipboard() == text; });
}

}  // namespace test
