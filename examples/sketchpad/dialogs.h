// What the program asks and tells its user. Each function returns when its dialog has closed.
#pragma once

#include <optional>
#include <string>

#include "examples/sketchpad/disk.h"

namespace sketchpad {

inline constexpr const char* kDrawingType = "Sketchpad drawing";
inline constexpr const char* kPngType = "PNG image";

// Gives those two their extensions, which the file dialogs go by.
void RegisterFileTypes();

// Both give nothing if the user cancels.
std::optional<Path> AskWhatToOpen(const Path& folder);
std::optional<Path> AskWhereToSave(const char* title, const char* type, const Path& suggestion);

enum class Answer { kSave, kDiscard, kCancel };
Answer AskAboutUnsavedChanges(const std::string& name);

// `action` is a verb, such as "open".
void ReportFailure(const std::string& action, const Path& file, const std::string& reason);

}  // namespace sketchpad
