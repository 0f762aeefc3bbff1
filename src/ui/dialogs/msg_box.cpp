/*
 * Turns a text, a title and a packed style number into a MessageDialog, runs it and reports the
 * answer as a number. DialogForText splits the text, ApplyMsgBoxStyle decodes the style and picks
 * a ButtonSet, Show runs the dialog through AskUser, and AnswerOf looks the button up in that same
 * set. The set is needed again at the end because one dialog button stands for different answers:
 * kAction can be OK, Retry or Yes.
 */
#include <array>

#include "ui/dialogs/ask_user.h"
#include "ui/dialogs/message_dialog.h"
#include "vell/message_dialog.h"

namespace vell {
namespace {

constexpr int64_t kButtonSetMask = 0xF;
constexpr int64_t kIconMask = 0x70;
constexpr int kIconShift = 4;
constexpr int64_t kDefaultMask = 0x300;
constexpr int kDefaultShift = 8;

// Callers get these as plain numbers, from kOK = 1 to kNo = 7, so the order must stay.
enum class Answer { kOK = 1, kCancel, kAbort, kRetry, kIgnore, kYes, kNo };

// A null caption is the dialog's usual one.
struct StyleButton {
  DialogButton button = DialogButton::kNone;
  const char* caption = nullptr;
  Answer answer = Answer::kCancel;
};

// In the order in which a style counts them for the default; the rest are kNone.
using ButtonSet = std::array<StyleButton, 4>;

constexpr StyleButton kOK = {DialogButton::kAction, nullptr, Answer::kOK};
constexpr StyleButton kUsualCancel = {DialogButton::kCancel, nullptr, Answer::kCancel};
constexpr StyleButton kCancel = {DialogButton::kCancel, "Cancel", Answer::kCancel};
constexpr StyleButton kAbort = {DialogButton::kCancel, "Abort", Answer::kAbort};
constexpr StyleButton kRetry = {DialogButton::kAction, "Retry", Answer::kRetry};
constexpr StyleButton kIgnore = {DialogButton::kAlternate, "Ignore", Answer::kIgnore};
constexpr StyleButton kYes = {DialogButton::kAction, "Yes", Answer::kYes};
constexpr StyleButton kNo = {DialogButton::kAlternate, "No", Answer::kNo};

constexpr ButtonSet kButtonSets[] = {
    {kOK},       {kOK, kUsualCancel}, {kAbort, kRetry, kIgnore}, {kYes, kNo, kCancel},
    {kYes, kNo}, {kRetry, kCancel},
};

constexpr DialogIcon kIcons[] = {DialogIcon::kNone, DialogIcon::kError, DialogIcon::kQuestion,
                                 DialogIcon::kWarning, DialogIcon::kInformation};

MessageDialog DialogForText(const string& text) {
  constexpr std::string_view kEmptyLine = "\n\n";
  MessageDialog dialog;
  dialog.message = text;
  const string utf8 = text.ToUTF8();
  const size_t split = utf8.View().find(kEmptyLine);
  // The split is a byte offset into utf8, so both parts are cut from that string: "Quit?\n\nBye"
  // splits at 5 and gives "Quit?" and, from 7 on, "Bye". A text that begins with the empty line
  // stays whole, as its message would otherwise be empty.
  if (split == std::string_view::npos || split == 0) return dialog;
  dialog.message = utf8.Left(static_cast<int64_t>(split));
  dialog.explanation = utf8.MidFrom(static_cast<int64_t>(split + kEmptyLine.size()));
  return dialog;
}

// Gives the buttons that the dialog then has. An unknown set or icon changes nothing.
const ButtonSet& ApplyMsgBoxStyle(MessageDialog& dialog, int64_t style) {
  // Style 0x134, for example, means icon 3 (kWarning), set 4 (Yes and No) and default 1, which is
  // No.
  const size_t icon = (style & kIconMask) >> kIconShift;
  if (icon < std::size(kIcons)) dialog.icon = kIcons[icon];

  const size_t setNumber = style & kButtonSetMask;
  if (setNumber >= std::size(kButtonSets)) return kButtonSets[0];
  const ButtonSet& set = kButtonSets[setNumber];
  for (const StyleButton& each : set) {
    if (each.caption) dialog.CaptionOf(each.button) = string(each.caption, kEncodingASCII);
    if (each.button == DialogButton::kCancel) dialog.isCancelShown = true;
    if (each.button == DialogButton::kAlternate) dialog.isAlternateShown = true;
  }
  // Two bits give 0 to 3, which fits the four slots; a slot that the set leaves empty makes kNone
  // the default.
  dialog.defaultButton = set[(style & kDefaultMask) >> kDefaultShift].button;
  return set;
}

std::optional<DialogButton> Show(MessageDialog dialog) {
  return AskUser([dialog = std::move(dialog)]() mutable { return dialog.RunModal(); });
}

Answer AnswerOf(const ButtonSet& set, DialogButton button) {
  for (const StyleButton& each : set) {
    if (each.button == button) return each.answer;
  }
  // A button that the set lacks counts as Cancel, such as kCancel in the set with OK alone.
  return Answer::kCancel;
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeMsgBox(stringStorage* text) { Show(DialogForText(string(text))); }

int64_t VB_RuntimeMsgBox(stringStorage* text, int64_t style, stringStorage* title) {
  MessageDialog dialog = DialogForText(string(text));
  dialog.title = string(title);
  const ButtonSet& buttons = ApplyMsgBoxStyle(dialog, style);
  const std::optional<DialogButton> button = Show(std::move(dialog));
  // 0 lies outside Answer and says that AskUser gave no button.
  return button ? static_cast<int64_t>(AnswerOf(buttons, *button)) : 0;
}
