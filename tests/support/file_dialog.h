// A user who answers a file dialog. Say what the user does before the dialog is shown:
//
//   ChooseInFileDialog(HomePath("notes.txt"));
//   Object file = Own(RuntimeGetOpenFolderItem(Str("Text")));
#pragma once

#include <string>

#include "tests/support/desktop.h"

namespace test {

// The file dialog, once it has the keyboard; else null.
GtkWidget* ActiveFileDialog();

// The question whether a file may be overwritten, once it has the keyboard; else null.
GtkWidget* ActiveOverwriteQuestion();

// Types a path in the home folder into the next file dialog, of any kind, and accepts it.
void ChooseInFileDialog(const std::string& path);
void CancelFileDialog();

// Answers the next question whether a file may be overwritten.
void AnswerOverwriteQuestion(bool overwrite);

}  // namespace test
