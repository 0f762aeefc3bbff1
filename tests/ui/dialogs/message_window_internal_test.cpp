/*
 * These tests run a non-native message dialog with a real GTK window and check its layout, its
 * theme and the button it reports. The fixture holds one dialog, which a test may alter before
 * running it. Its helper schedules the test's actions, then blocks in the modal loop until one of
 * them closes the window, and returns the result.
 */
#include <gtk/gtk.h>

#include <map>

#include "tests/support/desktop.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace test {
namespace {

using vell::DialogButton;
using Buttons = std::map<std::string, vell::SubPane*>;

vell::string Ascii(const char* text) { return {text, kASCII}; }

class MessageWindow : public ApplicationTest {
 protected:
  DialogButton Run(const std::function<void(vell::Window&, Buttons)>& act) {
    // The count of windows may still be zero when this is polled, so the null test has to come
    // before the window is used.
    const auto isUp = [] {
      return vell::GetWindowAt(0) && IsActive(GTK_WIDGET(vell::GetWindowAt(0)->GetGtkWindow()));
    };
    // This must be scheduled before RunModal, which returns only once the dialog is answered; the
    // action has to run from inside its loop.
    When(isUp, [&] {
      vell::Window& window = *vell::GetWindowAt(0);
      Buttons buttons;
      // Buttons are found by the text of the label inside them, so the keys are captions such as
      // "Cancel". The cast expects each child pane to wrap a GtkBin.
      for (vell::SubPane* pane : window.GetChildren()) {
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(pane->GetWidget()));
        buttons[gtk_label_get_text(GTK_LABEL(label))] = pane;
      }
      act(window, buttons);
    });
    return mDialog.RunModal();
  }

  vell::MessageDialog mDialog = {.title = Ascii("Report"),
                                 .message = Ascii("Save?"),
                                 .isCancelShown = true,
                                 .isAlternateShown = true,
                                 .isNative = false};
};

TEST_F(MessageWindow, CentersItsButtonsBelowTheText) {
  const DialogButton result = Run([](vell::Window& window, Buttons buttons) {
    const vell::Rect action = buttons["OK"]->GetBounds();
    const vell::Rect alternate = buttons["Alternate Action"]->GetBounds();
    const vell::Rect cancel = buttons["Cancel"]->GetBounds();
    // From the top: margin 12, text 32, gap 15, buttons 29 and margin 12, which makes 100.
    EXPECT_EQ(window.Height(), 12 + 32 + 15 + 29 + 12);
    EXPECT_EQ(action.Width(), 69);
    EXPECT_EQ(action.top, 12 + 32 + 15);
    // The same 34 is expected to the right of Cancel, which is what centers the row.
    EXPECT_EQ(action.left, 34);
    EXPECT_EQ(alternate.left, action.right + 8);
    EXPECT_EQ(cancel.left, alternate.right + 8);
    EXPECT_EQ(cancel.right, window.Width() - 34);
    Click(CenterOf(buttons["Alternate Action"]->GetWidget()));
  });
  EXPECT_EQ(result, DialogButton::kAlternate);
  EXPECT_EQ(vell::GetWindowCount(), 0u);
}

TEST_F(MessageWindow, WrapsALongTextAndCanPutItsButtonsAtTheEdges) {
  mDialog.theme = vell::MessageDialog::Theme::kButtonsAtTheEdges;
  for (int count = 0; count < 30; ++count) mDialog.explanation.AppendCString("All will be lost. ");
  Run([](vell::Window& window, Buttons buttons) {
    SaveScreenshot("message_window");
    EXPECT_TRUE(window.GetTitle().IsEmpty());
    // The short text gives a height of exactly 100, so anything above that shows that the long
    // explanation has wrapped onto more lines.
    EXPECT_GT(window.Height(), 100);
    EXPECT_NEAR(buttons["OK"]->GetBounds().right, window.Width() - 10, 0.01);
    EXPECT_NEAR(buttons["Cancel"]->GetBounds().right, buttons["OK"]->GetBounds().left - 8, 0.01);
    EXPECT_EQ(buttons["Alternate Action"]->GetBounds().left, 58);
    PressKeys("Return");
  });
}

TEST_F(MessageWindow, ReturnEscapeAndTheCloseBoxFollowTheRoles) {
  mDialog.defaultButton = DialogButton::kAlternate;
  mDialog.cancelRole = DialogButton::kAction;
  EXPECT_EQ(Run([](vell::Window&, Buttons) { PressKeys("Return"); }), DialogButton::kAlternate);
  EXPECT_EQ(Run([](vell::Window&, Buttons) { PressKeys("Escape"); }), DialogButton::kAction);
  // The close box gives kCancel although the cancel role belongs to kAction here; only Escape
  // follows that role.
  EXPECT_EQ(Run([](vell::Window& window, Buttons) { ClickCloseBox(window.GetWidget()); }),
            DialogButton::kCancel);
}

}  // namespace
}  // namespace test
