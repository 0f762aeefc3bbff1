/*
 * Times reading lines, reading integers and walking a folder through the FolderItem and stream
 * classes against the C library. On pairs a work function with one of the names under Inputs(), so
 * both sides of a row go through the same file or folder. Each work function opens its input, runs
 * to the end and lets it go, so opening counts in every iteration.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/comparison.h"
#include "standin/files.h"
#include "tests/support/runtime.h"
#include "vell/folder_item.h"
#include "vell/streams.h"

namespace bench {
namespace {

using namespace standin;
namespace fs = std::filesystem;

constexpr int kValueCount = 1'000'000;
constexpr int kChildCount = 20'000;

// The folder of the files to work on. The first process of the run that needs them makes them, in
// the run's own folder, which goes when the run ends; later ones find them there.
const std::string& Inputs() {
  static const std::string sRoot = [] {
    const std::string root = test::TemporaryPath("bench-inputs");
    // A folder under the final name is taken as complete and used as it stands.
    if (fs::exists(root)) return root;
    // Made whole under another name, so that a process that stops half way leaves nothing used.
    const std::string making = root + "-" + std::to_string(getpid());
    fs::create_directories(making + "/folder");
    std::ofstream lines(making + "/lines");
    for (int i = 0; i < kValueCount; ++i) lines << "This is line " << i << " of a plain text.\n";
    // Closing writes out what is still buffered, so the file is whole before the rename.
    lines.close();
    // Four bytes for each value: a file of 4,000,000 bytes, in which every Int32 reads as
    // 0x78787878.
    std::ofstream(making + "/values") << std::string(kValueCount * sizeof(int32_t), 'x');
    for (int i = 0; i < kChildCount; ++i) std::ofstream(making + "/folder/" + std::to_string(i));
    // This has to stay the last step, since the existence of root is what tells other processes
    // that the inputs are ready.
    fs::rename(making, root);
    return root;
  }();
  return sRoot;
}

Workload On(const char* name, void (*work)(const std::string& path)) {
  // Only the pointer to the name is captured, so the name must outlive the workload, as a string
  // literal does.
  return [=](benchmark::State& state) {
    for (auto _ : state) work(Inputs() + "/" + name);
  };
}

void ReadLines(const std::string& path) {
  const Object stream = Own(FolderItemOpenTextFile(FolderItemAt(path)));
  while (!TextInputStreamEOF(stream)) Own(TextInputStreamReadLine(stream, nullptr));
}

void GetLines(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  char* line = nullptr;
  // With a null line and zero capacity, getline allocates the buffer itself, then reuses or
  // enlarges it; it is freed once, after the last line.
  for (size_t capacity = 0; getline(&line, &capacity, file) >= 0;) benchmark::DoNotOptimize(line);
  std::free(line);
  std::fclose(file);
}

void ReadValues(const std::string& path) {
  const Object stream = Own(FolderItemOpenBinaryFile(FolderItemAt(path), false));
  while (!BinaryStreamEOF(stream)) BinaryStreamReadInt32(stream);
}

void FreadValues(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  for (int32_t value; std::fread(&value, sizeof value, 1, file) == 1;) {
    benchmark::DoNotOptimize(value);
  }
  std::fclose(file);
}

void WalkChildren(const std::string& path) {
  const Object iterator = Own(FolderItem_Children(FolderItemAt(path), true));
  while (FolderItemIterator_MoveNext(iterator)) Own(FolderItemIterator_Value(iterator));
}

void ReadDirectory(const std::string& path) {
  DIR* folder = opendir(path.c_str());
  // The listing includes "." and "..", so the loop makes 20,002 passes for 20,000 files.
  while (const dirent* entry = readdir(folder)) {
    struct stat status;
    lstat((path + "/" + entry->d_name).c_str(), &status);
  }
  closedir(folder);
}

const Comparison kLines("classic ReadLine until EOF, 1,000,000 lines", On("lines", ReadLines),
                        "getline", On("lines", GetLines), 2);
const Comparison kValues("BinaryStream: EOF and ReadInt32, 1,000,000 times",
                         On("values", ReadValues), "fread of each", On("values", FreadValues), 3);
const Comparison kChildren("walk the Children of a folder of 20,000 files",
                           On("folder", WalkChildren), "readdir and lstat",
                           On("folder", ReadDirectory), 2);

}  // namespace
}  // namespace bench
