#include "examples/notebook/text_file.h"

#include <cstring>
#include <stdexcept>

#include "standin/files.h"
#include "vell/folder_item.h"
#include "vell/streams.h"

using namespace standin;

namespace notebook {
namespace {

// FolderItems and streams raise nothing: each keeps the errno value of its last failure.
void Check(int64_t error) {
  if (error) throw std::runtime_error(std::strerror(static_cast<int>(error)) + std::string("."));
}

}  // namespace

void WriteTextFile(const Path& path, const std::string& contents) {
  const Object file = FolderItemAt(path.string());
  const Object stream = Own(FolderItemCreateTextFile(file));
  Check(FolderItemGetLastError(file));
  TextOutputStreamWrite(stream, Str(contents));
  TextOutputStreamClose(stream);
  Check(TextOutputStreamLastErrorGetter(stream));
}

}  // namespace notebook
