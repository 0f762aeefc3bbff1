// What the notebook asks and tells its user. Each function returns when its dialog has closed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "examples/notebook/store.h"

namespace notebook {

// Both give nothing if the user cancels.
std::optional<Path> AskWhatToOpen(const char* title);
std::optional<Path> AskWhereToSave(const char* title, const std::string& suggestedName);

// True if the user agrees to `action`, a verb that is also the button's caption, such as "Delete".
bool Confirm(const std::string& question, const std::string& explanation, const char* action);

void ReportFailure(const std::string& what, const std::string& reason);

// Runs `work`, and reports what it throws as a failure of `what`. A C++ exception must never leave
// an event handler, so every handler that can meet one goes through here.
void Attempt(const std::string& what, const std::function<void()>& work);

}  // namespace notebook
