// The way in which the application's modal dialogs are run, from whichever thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace vell {

// Calls `runDialog` on the main thread and waits. False, with an exception pending, when there is
// no display or the caller cannot wait any longer. `runDialog` must own all that it uses, since the
// dialog of a thread that is killed stays open. What the loop's work raises while the dialog is up
// goes to the application's unhandled-exception handling, not to the caller.
bool RunDialogOnMainThread(std::function<void()> runDialog);

// The same for a function that gives the user's answer. None is ever made up.
template <typename Ask, typename Answer = std::invoke_result_t<Ask>>
std::optional<Answer> AskUser(Ask ask) {
  const auto answer = std::make_shared<Answer>();
  const bool wasAsked =
      RunDialogOnMainThread([answer, ask = std::move(ask)]() mutable { *answer = ask(); });
  if (!wasAsked) return std::nullopt;
  return std::move(*answer);
}

}  // namespace vell
