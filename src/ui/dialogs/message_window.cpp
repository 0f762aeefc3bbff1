// A message dialog as a window that the library lays out and draws itself.

#include <algorithm>
#include <optional>
#include <vector>

#include "core/string/string_functions.h"
#include "graphics/drawing/graphics.h"
#include "ui/controls/push_button.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"
#include "ui/window/placement.h"
#include "ui/window/screen.h"
#include "values/color/system_color.h"

namespace vell {
namespace {

// The layout from top to bottom is top margin, text or icon, gap, button row and bottom margin.
// From left to right it is side margin, icon, text and side margin.
constexpr double kSideMargin = 10;
constexpr double kTopMargin = 12;
constexpr double kBottomMargin = 12;
constexpr double kIconSize = 32;
// The text starts at 10 + 32 + 16 = 58, also when there is no icon.
constexpr double kTextLeft = kSideMargin + kIconSize + 16;
// What the window needs beside the text: 58 on the left and 10 on the right, 68 in all.
constexpr double kWidthAroundText = kTextLeft + kSideMargin;
constexpr double kExplanationGap = 8;
constexpr double kButtonRowGap = 15;
constexpr double kButtonRowHeight = 29;
constexpr double kCaptionMargin = 14;
constexpr double kMinButtonWidth = 69;
constexpr double kButtonGap = 8;
constexpr float kWidestShareOfScreen = 0.8f;

struct UsualCaption {
  DialogButton button;
  const char* text;
};

// In the order of the centred row.
constexpr UsualCaption kUsualCaptions[] = {
    {DialogButton::kAction, "OK"},
    {DialogButton::kAlternate, "Alternate Action"},
    {DialogButton::kCancel, "Cancel"},
};

// Measuring and painting both take their fonts from these two functions. If they differed, the
// text would no longer fit the rectangles laid out for it.
FontStyle MessageFont() { return {string("System", kEncodingASCII)}; }
FontStyle ExplanationFont() { return {string("SmallSystem", kEncodingASCII)}; }

// None for kNone, and Paint then leaves the icon's place empty.
std::optional<StockIcon> StockIconOf(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::kInformation: return StockIcon::kInformation;
    case DialogIcon::kWarning: return StockIcon::kWarning;
    case DialogIcon::kError: return StockIcon::kError;
    case DialogIcon::kQuestion: return StockIcon::kQuestion;
    default: return std::nullopt;
  }
}

// The bounds are a placeholder of one by one, since the size is not known until the constructor
// has measured the text and the buttons.
WindowOptions OptionsFor(const MessageDialog& dialog, const Window* parent) {
  return {.title = dialog.theme == MessageDialog::Theme::kButtonsCentered ? dialog.title : string(),
          .scaleFactor = parent ? parent->GetScaleFactor() : 1.0,
          .bounds = MakeRect(0, 0, 1, 1),
          .frameType = parent ? FrameType::kSheet : FrameType::kMovableModal,
          .hasCloseBox = false,
          .resizable = false,
          .hasMaximizeBox = false,
          .hasMinimizeBox = false};
}

}  // namespace

class MessageDialog::Imp final : public Window {
 public:
  // The order matters: the button widths go into the window's width, that width decides how the
  // text wraps, and the text gives the height. The panes come last because LeftOf and CreatePane
  // read the final size of the window.
  Imp(MessageDialog& dialog, Window* parent) : Window(OptionsFor(dialog, parent)), mDialog(dialog) {
    const GraphicsRef graphics = NewGraphics();
    MeasureButtons(*graphics);
    const double width = ChooseWidth(*graphics);
    const double textHeight = LayOutText(*graphics, width);
    // With text 40 high the window is 12 + 40 + 15 + 29 + 12 = 108 high.
    Place(width, kTopMargin + textHeight + kButtonRowGap + kButtonRowHeight + kBottomMargin,
          parent);
    for (Button& button : mButtons) CreatePane(button);
    for (const Button& button : mButtons) GiveRoles(button);
  }

  DialogButton GetResult() const { return mResult; }

  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override {
    Window::Paint(graphics, areas);
    if (const std::optional<StockIcon> icon = StockIconOf(mDialog.icon)) {
      graphics->DrawStockIcon(*icon, Rect::FromSize(kSideMargin, kTopMargin, kIconSize, kIconSize));
    }
    graphics->SetForeColor(GetSystemColor(SystemColor::kText));
    graphics->SetFontStyle(MessageFont());
    graphics->DrawStringInRect(mDialog.message, mMessageRect, TextAlignment::kLeft);
    graphics->SetFontStyle(ExplanationFont());
    graphics->DrawStringInRect(mDialog.explanation, mExplanationRect, TextAlignment::kLeft);
  }

  // Closing counts as cancel, whether or not a cancel button is shown.
  bool CloseRequest() override {
    End(DialogButton::kCancel);
    return true;
  }

 private:
  struct Button {
    DialogButton code;
    double width;
    PushButton* pane = nullptr;
  };

  // The buttons report to the dialog.
  class ButtonDelegate final : public PushButtonDelegate {
   public:
    explicit ButtonDelegate(Imp& dialog) : mDialog(dialog) {}
    void Action(PushButton& pane) override { mDialog.Pressed(pane); }

   private:
    Imp& mDialog;
  };

  // Finds the button by the address of its pane, which CreatePane has stored.
  void Pressed(const PushButton& pane) {
    for (const Button& button : mButtons) {
      if (button.pane == &pane) End(button.code);
    }
  }

  // The result is stored before the window hides, so it is in place by the time RunModalLoop
  // returns.
  void End(DialogButton result) {
    mResult = result;
    Hide();
  }

  // Fills mButtons with the buttons that are shown, in the order of kUsualCaptions. The action
  // button comes first there and cannot be hidden, so the list is not empty and its front is the
  // action button.
  void MeasureButtons(Graphics& graphics) {
    graphics.SetFontStyle(MessageFont());
    for (const UsualCaption& usual : kUsualCaptions) {
      string& caption = mDialog.CaptionOf(usual.button);
      // The usual caption is written into the dialog itself, for a hidden button too, because
      // CreatePane reads the caption from there. It stays in the dialog after the window has
      // closed.
      if (caption.IsEmpty()) caption = string(usual.text, kEncodingASCII);
      if (!mDialog.IsShown(usual.button)) continue;
      // The markers are taken out since they are not drawn. A caption 50 wide gives 50 + 28 = 78;
      // one 30 wide gives 58 and is raised to 69.
      const double width = graphics.StringWidth(stripAmpersandsCopy(caption)) + 2 * kCaptionMargin;
      mButtons.push_back({usual.button, std::max(width, kMinButtonWidth)});
    }
  }

  // From the left of the centred row to the left of `button`, or to where one more would be.
  double OffsetInRow(const Button* button) const {
    // The button is found by its address, so it must be an element of mButtons and not a copy. For
    // widths 69 and 90 the second starts at 69 + 8 = 77, and a null pointer runs through to 77 +
    // 90 + 8 = 175.
    double offset = 0;
    for (const Button& each : mButtons) {
      if (&each == button) break;
      offset += each.width + kButtonGap;
    }
    return offset;
  }

  // Takes off the gap after the last button: 175 - 8 = 167 for widths 69 and 90. This needs at
  // least one button.
  double RowWidth() const { return OffsetInRow(nullptr) - kButtonGap; }

  // Wide enough for the longer text on one line, up to a share of the screen, but no narrower than
  // the buttons need. Text 300 wide and a row of 167 give max(235, 368) = 368. On a screen 1000
  // wide, text of 1200 is held to about 800 and wraps.
  double ChooseWidth(Graphics& graphics) const {
    graphics.SetFontStyle(MessageFont());
    const double text = std::max<double>(graphics.StringWidth(mDialog.message),
                                         graphics.StringWidth(mDialog.explanation));
    const double widest = kWidestShareOfScreen * ReadScreen().available.Width().value;
    // The row is compared last, so that it may exceed the share of the screen and the buttons are
    // not cut off.
    return std::max(RowWidth() + kWidthAroundText, std::min(text + kWidthAroundText, widest));
  }

  // Gives the height of the text, or of the icon beside it.
  double LayOutText(Graphics& graphics, double windowWidth) {
    const double width = windowWidth - kWidthAroundText;
    graphics.SetFontStyle(MessageFont());
    mMessageRect =
        Rect::FromSize(kTextLeft, kTopMargin, width, graphics.StringHeight(mDialog.message, width));
    graphics.SetFontStyle(ExplanationFont());
    // An empty explanation counts as no height at all, so that the test for the last rectangle
    // below passes it over together with the gap above it.
    const double explanationHeight =
        mDialog.explanation.IsEmpty() ? 0 : graphics.StringHeight(mDialog.explanation, width).value;
    mExplanationRect =
        Rect::FromSize(kTextLeft, mMessageRect.bottom + kExplanationGap, width, explanationHeight);
    const Rect& last = explanationHeight > 0 ? mExplanationRect : mMessageRect;
    // A message 16 high gives 32, the height of the icon. A message 40 high with an explanation of
    // 30 gives 40 + 8 + 30 = 78.
    return std::max(last.bottom - kTopMargin, kIconSize);
  }

  void Place(double width, double height, Window* parent) {
    const bool isCentered = mDialog.theme == Theme::kButtonsCentered;
    Rect bounds = Rect::FromSize(0, 0, width, height);
    PlaceNewWindowBounds(bounds, isCentered ? Placement::kCenter : Placement::kParentWindowScreen,
                         parent, GetFrameType());
    MoveTo(bounds.left, bounds.top);
    SetSize(width, height, false);
  }

  // Needs the final window width. In a centred window 368 wide, a row of 167 starts at 100.5, and
  // a second button after one of 69 at 177.5.
  double LeftOf(const Button& button) const {
    if (mDialog.theme == Theme::kButtonsCentered) {
      return (Width() - RowWidth()) / 2 + OffsetInRow(&button);
    }
    // In the other theme the alternate button lines up with the text, while action and cancel
    // stand at the right. In a window 400 wide, an action button of 69 starts at 321 and a cancel
    // button of 80 at 321 - 8 - 80 = 233.
    if (button.code == DialogButton::kAlternate) return kTextLeft;
    const double actionLeft = Width() - kSideMargin - mButtons.front().width;
    return button.code == DialogButton::kAction ? actionLeft
                                                : actionLeft - kButtonGap - button.width;
  }

  // The row's height is only for the layout: a button is as high as GTK wants it.
  void CreatePane(Button& button) {
    Rect bounds = Rect::FromSize(LeftOf(button), Height() - kBottomMargin - kButtonRowHeight,
                                 button.width, kButtonRowHeight);
    button.pane = NewPushButtonPane({this, bounds}, &mButtonDelegate, MessageFont(),
                                    mDialog.CaptionOf(button.code));
    gint height = 0;
    // GTK can tell the height it wants once the widget exists, so the pane is made with the row's
    // height first and then resized with its top edge kept.
    gtk_widget_get_preferred_height(button.pane->GetWidget(), &height, nullptr);
    bounds.bottom = bounds.top + FromDevicePixels(height);
    button.pane->SetBoundsAndLayout(bounds, false);
  }

  // A role set to kNone matches no button, so no pane gets it; without a default button none is
  // given the focus here either.
  void GiveRoles(const Button& button) {
    button.pane->SetCancel(button.code == mDialog.cancelRole);
    if (button.code != mDialog.defaultButton) return;
    button.pane->SetDefault(true);
    button.pane->SetFocus();
  }

  MessageDialog& mDialog;
  std::vector<Button> mButtons;  // those that are shown
  Rect mMessageRect;
  Rect mExplanationRect;
  DialogButton mResult = DialogButton::kNone;
  // The panes get the address of this delegate. As a member it is ready before the constructor's
  // body creates them.
  ButtonDelegate mButtonDelegate{*this};
};

// The result is read after Close, so the window object has to outlast that call. It is kNone if
// the loop ends without End having run.
DialogButton MessageDialog::RunCustom(Window* parent) {
  auto* window = new Imp(*this, parent);
  const EventScope scope(*window);
  window->RunModalLoop();
  window->Close();
  return window->GetResult();
}

}  // namespace vell
