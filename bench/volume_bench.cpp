// Each workload is measured against a tenth of itself, done ten times.

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "bench/comparison.h"
#include "standin/files.h"
#include "standin/io.h"
#include "vell/folder_item.h"
#include "vell/io.h"
#include "vell/streams.h"
#include "vell/virtual_volume.h"

namespace bench {
namespace {

using namespace standin;

constexpr int kParts = 10;
// Both sides take the same number of steps in total, so linear work gives a ratio near 1, while
// quadratic work would give about 10.
constexpr double kLinear = 1.5;

// `work` gets the path of a new file, and the count of its steps.
Workload InParts(void (*work)(const std::string& path, int count), int count, int parts) {
  // One part does all the steps in one file; ten parts share them among ten new files. For 200,000
  // steps that is ten files of 20,000 each. The division drops a remainder, so a count should be a
  // multiple of the parts.
  return [=](benchmark::State& state) {
    for (auto _ : state) {
      for (int part = 0; part < parts; ++part) {
        // The file lives in memory, which keeps the disk out of the timing. It has no name of its
        // own, so the work reaches it through /proc, and that path holds only while this
        // descriptor is open.
        const int file = memfd_create("bench", 0);
        work("/proc/self/fd/" + std::to_string(file), count / parts);
        close(file);
      }
    }
  };
}

Comparison Scaling(const char* name, void (*work)(const std::string&, int), int count) {
  return {name, InParts(work, count, 1), "a tenth, ten times", InParts(work, count, kParts),
          kLinear};
}

// Makes a virtual volume out of the file at the path and gives back the item "log" in its root.
Object FileInNewVolume(const std::string& path) {
  const Object volume = Own(FolderItemCreateVirtualVolume(FolderItemAt(path)));
  return Own(FolderChild(Own(VirtVolRootGetter(volume)), Str("log")));
}

void Append(const std::string& path, int count) {
  const String line = Str(std::string(99, 'x'));
  const Object stream = Own(FolderItemAppendTextFile(FileInNewVolume(path)));
  for (int i = 0; i < count; ++i) TextOutputStreamWriteLine(stream, line);
}

void ReopenAppendAndFlush(const std::string& path, int count) {
  const String line = Str(std::string(999, 'x'));
  // The volume and its file are made once, so each pass opens a file that is one line longer. A
  // cost that depended on the length would show here.
  const Object file = FileInNewVolume(path);
  for (int i = 0; i < count; ++i) {
    const Object stream = Own(FolderItemAppendTextFile(file));
    TextOutputStreamWriteLine(stream, line);
    TextOutputStreamFlush(stream);
  }
}

// The piece decides the shape of the text: with a line end it gives `count` lines, without one a
// single long line. Building and writing the text is timed along with the reading.
void ReadBack(const std::string& path, int count, std::string_view piece) {
  std::string contents;
  for (int i = 0; i < count; ++i) contents += piece;
  // The writing stream is a temporary, let go at the end of this statement, before the file is
  // opened for reading.
  BinaryStreamWrite(Own(FolderItemCreateBinaryFile(FolderItemAt(path), nullptr)), Str(contents));
  const Object stream = Own(TextInputStream_Open(NewFolderItem(path), EncodingNamed("UTF-8")));
  while (!TextInputStream_EOF(stream)) Own(TextInputStream_ReadLine(stream));
}

void ReadLines(const std::string& path, int count) {
  ReadBack(path, count, "A line of a plain text.\n");
}

// Ten bytes a million times make one line of 10 MB, or ten lines of 1 MB in files of their own.
void ReadOneLine(const std::string& path, int count) { ReadBack(path, count, "0123456789"); }

const Comparison kAppend = Scaling("append 200,000 lines to a file in a volume", Append, 200'000);
const Comparison kReopen =
    Scaling("open, append 1 kB and flush in a volume, 20,000 times", ReopenAppendAndFlush, 20'000);
const Comparison kLines = Scaling("newer ReadLine until EOF, 500,000 lines", ReadLines, 500'000);
const Comparison kLongLine = Scaling("newer ReadLine of one line of 10 MB", ReadOneLine, 1'000'000);

}  // namespace
}  // namespace bench
