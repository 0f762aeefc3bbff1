#pragma once

#include <vector>

#include "core/string/string.h"
#include "services/files/file_types.h"

namespace vell {

enum class FileChooserKind { kOpen, kSave, kSelectFolder };

// What a file chooser asks for. It is all copies, since handlers run while the chooser is shown.
struct FileChooserRequest {
  FileChooserKind kind = FileChooserKind::kOpen;
  string title;
  string initialFolder;              // an absolute path, or empty
  string suggestedName;              // only for saving
  std::vector<FileTypeEntry> types;  // not for selecting a folder
  bool multiSelect = false;          // not for saving
};

// Waits for the user's answer and gives the chosen paths; none if the user cancelled. A path to
// save under has the extension of the selected type, and may be overwritten.
std::vector<string> RunFileChooser(const FileChooserRequest& request);

}  // namespace vell
