/*
 * Runs real drags from a second program onto windows of this one, and compares the events that the
 * panes receive with what the source says of the outcome. BeginDrag starts the source and the
 * drag, the test moves the mouse and releases the button, Events collects what the handlers
 * logged, and Outcome reads "succeeded" or "failed" from the source. The log and the source
 * process are shared through the fixture, so events that a test does not collect show up in its
 * next look at the log. The tests run in both flavours, whose control types Pick chooses between.
 */
#include <gtk/gtk.h>

#include <csignal>
#include <sstream>

#include "tests/support/application.h"
#include "tests/support/process.h"
#include "tests/support/widgets.h"
#include "tests/ui/transfer/drag_log.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/popup_menu.h"
#include "vell/window.h"

namespace test {
namespace {

// Drags out of another program, which offers to move its data.
class ForeignDrop : public FlavouredTest {
 protected:
  // Shows a window whose canvas covers 20 to 120 across and 30 to 130 down and takes files. The
  // frame has handlers too, but takes no drops until a test calls formAcceptTextDrop.
  Object ShowTarget(std::vector<Handler> handlers) {
    Object window = Show({.name = "Frame",
                          .handlers = DragHandlers(mLog),
                          .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                        .name = "Well",
                                        .bounds = Bounds{20, 30, 100, 100},
                                        .handlers = std::move(handlers)}}});
    // The type name does not filter what arrives: tests drop plain paths such as /a here and
    // receive them.
    controlAcceptFileDrop(Member(window, "Well"), Str("Unregistered"));
    return window;
  }

  // The source first prints where to press and then "begun" once its drag runs. This function must
  // return void, because FAIL and ASSERT_EQ leave it with a plain return; they do not end the
  // calling test.
  void BeginDrag(const std::string& target, const std::string& data, const Command& more = {}) {
    Command arguments = {target, data};
    arguments.insert(arguments.end(), more.begin(), more.end());
    // emplace destroys the process object of an earlier drag first, so a test can drag several
    // times.
    mSource.emplace(OurProgram("drag_source", arguments));
    Spot start;
    std::istringstream(mSource->ReadLine()) >> start.x >> start.y;
    MoveMouse(start);
    PressButton();
    // GTK begins a drag only when the pointer has moved some way with the button held.
    MoveMouse({start.x - 40, start.y});
    if (!RunUntil([&] { return mSource->HasOutput(); })) {
      // Without this the button would stay pressed for whatever runs next.
      ReleaseButton();
      FAIL() << "The press on the other program's window began no drag";
    }
    ASSERT_EQ(mSource->ReadLine(), "begun");
  }

  // Waits for that many events, and gives them.
  std::vector<std::string> Events(size_t count) {
    std::vector<std::string> events;
    // Taking the log empties it, so events are gathered over several turns of the loop. If too few
    // come, the wait gives up and the caller's comparison fails on the short list.
    RunUntil([&] {
      for (std::string& event : mLog.Take()) events.push_back(std::move(event));
      return events.size() >= count;
    });
    // Events that arrive while things settle are not in this result; they stay in the log for the
    // next call.
    Settle();
    return events;
  }

  // What the other program makes of the drag. It may need our answers first.
  std::string Outcome() {
    // The loop has to keep turning until there is output, because a blocking read would also hold
    // up the answers that the source is waiting for.
    if (!RunUntil([&] { return mSource->HasOutput(); })) {
      ADD_FAILURE() << "The other program never said how its drag ended";
      return {};
    }
    return mSource->ReadLine();
  }

  std::optional<ChildProcess> mSource;
};

TEST_IN_BOTH_FLAVOURS(ForeignDrop);

TEST_P(ForeignDrop, FilesArriveAsFolderItemsAndNothingElseDoes) {
  const Object window = ShowTarget(DragHandlers(mLog));
  // Three of the eight entries survive. In the first, %20 becomes a space while the plus sign and
  // the malformed %zz stay as they are. The comment, the http address, the blank line, the path
  // with a zero byte and the relative path are dropped. The scheme may be in capitals, "localhost"
  // disappears, and another host becomes the start of the path, as in /host/p.
  BeginDrag(
      "text/uri-list",
      "file:///v/a%20b+c%zz\r\n# file:///comment\r\nhttp://host/page\r\n\r\nfile:/v/cut%00\r\n"
      "file:relative\r\nFILE://localhost/v/%C3%a9\r\nfile://host/p\r\n");
  MoveMouse(At(window, 25, 37));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  ReleaseButton();
  // The pointer at 25,37 is 5,7 inside the canvas, whose corner is at 20,30. The entries after the
  // first carry that point, while the first keeps 0,0.
  EXPECT_THAT(Events(2), ElementsAre("Well.DragExit",
                                     "Well.DropObject [/v/a b+c%zz at 0,0 0x0][/v/é at 5,7 0x0]"
                                     "[/host/p at 5,7 0x0] 2"));
  EXPECT_EQ(Outcome(), "succeeded");
}

// Whatever the order in which the control came to take them.
TEST_P(ForeignDrop, TextPassesAControlThatTakesOnlyFilesOrPictures) {
  // The pointer will be over the canvas, yet the frame must get the text, as it is the pane there
  // that takes it.
  const Object window = ShowTarget(DragHandlers(mLog));
  formAcceptTextDrop(window);
  for (const bool takesPictures : {false, true}) {
    SCOPED_TRACE(takesPictures);
    if (takesPictures) {
      RuntimeObject* well = Member(window, "Well");
      controlAcceptPictureDrop(well);
      // Taking files once more after pictures makes the order files, pictures, files, so neither
      // kind is simply the last one asked for.
      controlAcceptFileDrop(well, Str("Another"));
    }
    BeginDrag("text/plain", "héllo");
    MoveMouse(At(window, 50, 50));
    EXPECT_THAT(Events(1), ElementsAre("Frame.DragEnter 2"));
    ReleaseButton();
    EXPECT_THAT(Events(2), ElementsAre("Frame.DragExit", "Frame.DropObject [héllo at 0,0 0x0] 2"));
    EXPECT_EQ(Outcome(), "succeeded");
  }
}

// A GTK program offers its text in several forms, some of which cannot hold every character, and
// "STRING" is Latin-1.
TEST_P(ForeignDrop, TextArrivesWholeInTheFormsThatOtherProgramsOffer) {
  const Object window = ShowTarget({});
  formAcceptTextDrop(window);
  const struct {
    const char* target;
    const char* data;
    const char* received;
  } drops[] = {{"text", "héllo ✓", "héllo ✓"}, {"STRING", "caf\xE9", "café"}};
  // The check mark has no place in Latin-1, so "text" must arrive through a form that can hold it.
  // For "STRING" the lone byte E9 must be converted to é.
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.target);
    BeginDrag(drop.target, drop.data);
    MoveMouse(At(window, 50, 50));
    EXPECT_THAT(Events(1), ElementsAre("Frame.DragEnter 2"));
    ReleaseButton();
    EXPECT_THAT(Events(2),
                ElementsAre("Frame.DragExit",
                            "Frame.DropObject [" + std::string(drop.received) + " at 0,0 0x0] 2"));
    EXPECT_EQ(Outcome(), "succeeded");
  }
}

// As in a drag of the application's own, which GTK would have the other way round.
TEST_P(ForeignDrop, APaneHearsThatItIsLeftBeforeTheNextHearsOfTheEntry) {
  const Object window = Show({.name = "Frame",
                              .bounds = {100, 100, 400, 200},
                              .handlers = DragHandlers(mLog),
                              .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                            .name = "Well",
                                            .bounds = Bounds{20, 30, 100, 100},
                                            .handlers = DragHandlers(mLog)},
                                           {.type = Pick("DesktopCanvas", "Canvas"),
                                            .name = "Other",
                                            .bounds = Bounds{200, 30, 100, 100},
                                            .handlers = DragHandlers(mLog)}}});
  formAcceptTextDrop(window);
  // At the height of 50, x = 50 lies in Well, 150 in the bare frame between the canvases and 250
  // in Other. The drag thus goes from a control to the window and on to a control.
  for (const char* name : {"Well", "Other"}) controlAcceptTextDrop(Member(window, name));
  BeginDrag("text/plain", "hi");
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  MoveMouse(At(window, 150, 50));
  EXPECT_THAT(Events(2), ElementsAre("Well.DragExit", "Frame.DragEnter 2"));
  MoveMouse(At(window, 250, 50));
  EXPECT_THAT(Events(2), ElementsAre("Frame.DragExit", "Other.DragEnter 2"));
  ReleaseButton();
  EXPECT_THAT(Events(2), ElementsAre("Other.DragExit", "Other.DropObject [hi at 0,0 0x0] 2"));
  EXPECT_EQ(Outcome(), "succeeded");
  // The drop must also take away the highlight that the drag had put on the window.
  EXPECT_FALSE(IsDropHighlighted(Target(window).Widget()));
}

// The pane that the drag comes to hears of it with nothing pending from the one that it left.
TEST_P(ForeignDrop, APaneEntersWithNothingPendingFromThePaneLeft) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  std::vector<Handler> raising = DragHandlers(mLog);
  // A later handler for the same event takes the place of the earlier one, so DragExit is noted
  // once and then raises.
  raising.push_back({"DragExit", [&](RuntimeObject* self, RuntimeObject*, int64_t) {
                       mLog.Note(self, "DragExit");
                       RaiseIOException("Well");
                     }});
  std::vector<Handler> noting = DragHandlers(mLog);
  noting.push_back({"DragEnter", [&](RuntimeObject* self, RuntimeObject*, int64_t action) {
                      // An exception from Well that was still pending here would turn the note
                      // into "DragEnter late" and fail the comparison below.
                      mLog.Note(self, RuntimeGetCurrentException() ? "DragEnter late" : "DragEnter",
                                action);
                      return false;
                    }});
  const Object window = Show({.name = "Frame",
                              .bounds = {100, 100, 400, 200},
                              .handlers = noting,
                              .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                            .name = "Well",
                                            .bounds = Bounds{20, 30, 100, 100},
                                            .handlers = raising}}});
  formAcceptTextDrop(window);
  controlAcceptTextDrop(Member(window, "Well"));
  BeginDrag("text/plain", "hi");
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  MoveMouse(At(window, 150, 50));
  EXPECT_THAT(Events(2), ElementsAre("Well.DragExit", "Frame.DragEnter 2"));
  // The exception was reported once, so it was neither lost nor offered again on the way to the
  // frame.
  EXPECT_THAT(offered, ElementsAre("Well"));
  ReleaseButton();
  // Collects the events of the drop without comparing them, as only the outcome matters from here
  // on.
  Events(2);
  EXPECT_EQ(Outcome(), "succeeded");
}

// A pane whose DragEnter raised has not taken the drag, and the other program is told so.
TEST_P(ForeignDrop, APaneWhoseDragEnterRaisesGetsNoDrop) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  for (const char* raising : {"Well", "Frame"}) {
    SCOPED_TRACE(raising);
    std::vector<Handler> handlers = DragHandlers(mLog);
    handlers.push_back({"DragEnter", [&](RuntimeObject* self, RuntimeObject*, int64_t) {
                          // The action is left out of this note, so the expected text is
                          // "Well.DragEnter" with no number.
                          mLog.Note(self, "DragEnter");
                          RaiseIOException(raising);
                          return false;
                        }});
    const bool byWindow = std::string_view(raising) == "Frame";
    const Object window =
        Show({.name = "Frame",
              .bounds = {100, 100, 400, 200},
              .handlers = byWindow ? handlers : DragHandlers(mLog),
              .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                            .name = "Well",
                            .bounds = Bounds{20, 30, 100, 100},
                            .handlers = byWindow ? DragHandlers(mLog) : handlers}}});
    formAcceptTextDrop(window);
    controlAcceptTextDrop(Member(window, "Well"));
    BeginDrag("text/plain", "hi");
    // The canvas ends at 120, so x = 150 reaches the frame directly and x = 50 reaches Well.
    MoveMouse(At(window, byWindow ? 150 : 50, 50));
    EXPECT_THAT(Events(1), ElementsAre(std::string(raising) + ".DragEnter"));
    RunUntil([&] { return !raised.empty(); });
    ASSERT_EQ(raised.size(), 1U);
    EXPECT_EQ(Take(RuntimeExceptionMessageGetter(raised.front())), raising);
    EXPECT_FALSE(IsDropHighlighted(Target(window).Widget()));
    ReleaseButton();
    EXPECT_EQ(Outcome(), "failed");
    Settle();
    // A DragExit may or may not be logged; the test rules out only a drop.
    EXPECT_THAT(mLog.Take(), testing::Not(testing::Contains(testing::HasSubstr("DropObject"))));
    // The next pass expects exactly one exception and opens its own window, so both are cleared
    // away here.
    raised.clear();
    RuntimeCloseWindow(window);
  }
}

TEST_P(ForeignDrop, APaneLeftForAnotherMayCloseItsWindow) {
  // Declared ahead of the handler, which captures it by reference and must find the window that
  // Show assigns later.
  Object window;
  const auto close = [&](RuntimeObject* self, RuntimeObject*, int64_t) {
    mLog.Note(self, "Closes");
    RuntimeCloseWindow(window);
  };
  std::vector<Handler> handlers = DragHandlers(mLog);
  handlers.push_back({"DragExit", close});
  window = Show({.name = "Frame",
                 .bounds = {100, 100, 400, 200},
                 .handlers = DragHandlers(mLog),
                 .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                               .name = "Well",
                               .bounds = Bounds{20, 30, 100, 100},
                               .handlers = handlers}}});
  formAcceptTextDrop(window);
  controlAcceptTextDrop(Member(window, "Well"));
  BeginDrag("text/plain", "hi");
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  MoveMouse(At(window, 150, 50));
  // Closing the window during the exit cancels the entry that would have followed, so the frame
  // hears nothing.
  EXPECT_THAT(Events(1), ElementsAre("Well.Closes"));
  ReleaseButton();
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(ForeignDrop, ReachesAContainer) {
  // Defines a container type that the window below then uses as the type of one of its controls.
  DefineWindow({.name = "Tray",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .bounds = {0, 0, 100, 100},
                .handlers = DragHandlers(mLog)});
  const Object window =
      Show({.controls = {{.type = "Tray", .name = "Tray", .bounds = Bounds{20, 30, 100, 100}}}});
  formAcceptTextDrop(Member(window, "Tray"));
  BeginDrag("text/plain", "hi");
  MoveMouse(At(window, 50, 50));
  GtkWidget* topLevel = Target(window).Widget();
  // The highlight shows in both flavours that the drag was taken. Waiting for DragEnter would not
  // do, since the classic container does not raise it.
  RunUntil([&] { return IsDropHighlighted(topLevel); });
  ReleaseButton();
  EXPECT_EQ(Outcome(), "succeeded");

  // A classic container hears only of the drop.
  std::vector<std::string> expected = {"Tray.DropObject [hi at 0,0 0x0] 2"};
  if (IsNewer()) expected.insert(expected.begin(), {"Tray.DragEnter 2", "Tray.DragExit"});
  EXPECT_EQ(mLog.Take(), expected);
}

TEST_P(ForeignDrop, ReachesAWindowShownAsAPopoverAndAControlInIt) {
  const Object host = Show({.bounds = {100, 100, 400, 300},
                            .controls = {{.type = Pick("DesktopButton", "PushButton"),
                                          .name = "Anchor",
                                          .bounds = Bounds{150, 20, 100, 40}}}});
  const Object content = OpenWindow({.name = "Frame",
                                     .base = Pick("DesktopWindow", "Window"),
                                     .bounds = {500, 100, 200, 100},
                                     .properties = {{"Visible", false}, {"Frame", 0}},
                                     .handlers = DragHandlers(mLog),
                                     .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                                   .name = "Well",
                                                   .bounds = Bounds{10, 10, 60, 60},
                                                   .handlers = DragHandlers(mLog)}}});
  formAcceptTextDrop(content);
  RuntimeObject* well = Member(content, "Well");
  controlAcceptFileDrop(well, Str("Unregistered"));
  DesktopWindow_ShowAsPopover(content, Member(host, "Anchor"), 0, false, false, -1, -1);
  Settle();

  BeginDrag("text/plain", "to the window");
  // Counted from the canvas, which is 60 wide, x = 130 is beyond it but still within the content
  // window. The text therefore goes to the frame, and the later drop at 30,30 goes to the canvas.
  MoveMouse(At(well, 130, 30));
  EXPECT_THAT(Events(1), ElementsAre("Frame.DragEnter 2"));
  ReleaseButton();
  EXPECT_THAT(Events(2),
              ElementsAre("Frame.DragExit", "Frame.DropObject [to the window at 0,0 0x0] 2"));
  EXPECT_EQ(Outcome(), "succeeded");

  BeginDrag("text/uri-list", "file:///v/in%20it\r\n");
  MoveMouse(At(well, 30, 30));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  ReleaseButton();
  EXPECT_THAT(Events(2), ElementsAre("Well.DragExit", "Well.DropObject [/v/in it at 0,0 0x0] 2"));
  EXPECT_EQ(Outcome(), "succeeded");
  // Neither drag may have closed the popover.
  EXPECT_TRUE(gtk_widget_get_mapped(Target(well).Widget()));
}

// Their widgets lie inside others: an entry, which would take text itself, and radio buttons.
TEST_P(ForeignDrop, ReachesAComboBoxAndARadioGroupThroughWhatTheyHold) {
  std::vector<ControlDesign> controls = {{.type = Pick("DesktopComboBox", "ComboBox"),
                                          .name = "Combo",
                                          .bounds = Bounds{20, 30, 160, 26},
                                          .handlers = DragHandlers(mLog)}};
  // The radio group is tested in the newer flavour only, and the test returns early in the other.
  if (IsNewer()) {
    controls.push_back({.type = "DesktopRadioGroup",
                        .name = "Group",
                        .bounds = Bounds{20, 80, 160, 60},
                        .properties = {{"InitialValue", "One\nTwo"}},
                        .handlers = DragHandlers(mLog)});
  }
  const Object window = Show({.controls = controls});
  for (const ControlDesign& control : controls) {
    controlAcceptTextDrop(Member(window, control.name));
  }

  BeginDrag("text/plain", "hi");
  MoveMouse(At(window, 40, 43));
  EXPECT_THAT(Events(1), ElementsAre("Combo.DragEnter 2"));
  ReleaseButton();
  EXPECT_THAT(Events(2), ElementsAre("Combo.DragExit", "Combo.DropObject [hi at 0,0 0x0] 2"));
  EXPECT_EQ(Outcome(), "succeeded");
  // The entry inside the combo box must not have inserted the dropped text by itself.
  EXPECT_EQ(Take(RuntimeComboBoxTextGetter(Member(window, "Combo"), 0)), "");
  if (!IsNewer()) return;

  BeginDrag("text/plain", "ho");
  MoveMouse(At(window, 40, 90));
  EXPECT_THAT(Events(1), ElementsAre("Group.DragEnter 2"));
  // Moving further down inside the group must not count as leaving it: the next events are the
  // exit and the drop, with no second entry.
  MoveMouse(At(window, 40, 112));
  Settle();
  ReleaseButton();
  EXPECT_THAT(Events(2), ElementsAre("Group.DragExit", "Group.DropObject [ho at 0,0 0x0] 2"));
  EXPECT_EQ(Outcome(), "succeeded");
}

// The list box tells where in the window the drop came, as it does for a drag of the application's
// own.
TEST_P(ForeignDrop, ReachesAListBoxAtThePointWhereItCame) {
  // This handler gets the point as well as the item. The expected 45 67 is the position in the
  // window; counted from the list's corner at 20,30 it would be 25 37.
  const Handler dropOnRow = {
      "DropObjectOnRow",
      [&](RuntimeObject* self, int64_t x, int64_t y, RuntimeObject* drag, int64_t, int64_t, int64_t,
          int64_t) { mLog.Note(self, "DropObjectOnRow " + ItemsOf(drag), x, y); }};
  const Object window = Show({.controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                                            .name = "List",
                                            .bounds = Bounds{20, 30, 200, 150},
                                            .handlers = {dropOnRow}}}});
  controlAcceptTextDrop(Member(window, "List"));
  BeginDrag("text/plain", "hi");
  MoveMouse(At(window, 45, 67));
  // No DragEnter handler is set on the list, so the highlight is the sign that the drag has
  // arrived.
  RunUntil([&] { return IsDropHighlighted(Target(window).Widget()); });
  ReleaseButton();
  EXPECT_EQ(Outcome(), "succeeded");
  EXPECT_THAT(Events(1), ElementsAre("List.DropObjectOnRow [hi at 0,0 0x0] 45 67"));
}

TEST_P(ForeignDrop, TheSourceIsToldOfARefusal) {
  const Object window = ShowTarget(DragHandlers(mLog, Entry::kRefused));
  BeginDrag("text/uri-list", "file:///a");
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  ReleaseButton();
  EXPECT_EQ(Outcome(), "failed");
  // A pane that refused the drag is still told when it ends, but gets no DropObject.
  EXPECT_THAT(Events(1), ElementsAre("Well.DragExit"));
}

// A list of other addresses is text, which a control that takes only files does not take.
TEST_P(ForeignDrop, TheSourceIsToldWhenNothingUsableCame) {
  const Object window = ShowTarget(DragHandlers(mLog));
  // The lists are empty, hold a path with a zero byte, or name no file. DragEnter comes all the
  // same, because the contents are looked at only after the drop.
  for (const char* list : {"", "file:///a%00", "http://host/page\r\n"}) {
    SCOPED_TRACE(list);
    BeginDrag("text/uri-list", list);
    MoveMouse(At(window, 50, 50));
    EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
    ReleaseButton();
    EXPECT_EQ(Outcome(), "failed");
    EXPECT_THAT(mLog.Take(), ElementsAre("Well.DragExit"));
  }

  // Once the control takes text too, the same list arrives whole as text, including its line
  // ending.
  controlAcceptTextDrop(Member(window, "Well"));
  BeginDrag("text/uri-list", "http://host/page\r\n");
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  ReleaseButton();
  EXPECT_EQ(Outcome(), "succeeded");
  EXPECT_THAT(Events(2),
              ElementsAre("Well.DragExit", "Well.DropObject [http://host/page\r\n at 0,0 0x0] 2"));
}

TEST_P(ForeignDrop, AHandlerMayCloseItsWindow) {
  for (const char* event : {"DragEnter", "DragExit", "DropObject"}) {
    SCOPED_TRACE(event);
    Object window;
    // One handler serves all three events. As a DragEnter it returns false, so the drag fails
    // because the window closed and not because it was refused.
    const auto close = [&](RuntimeObject* self, RuntimeObject*, int64_t) {
      mLog.Note(self, "Closes");
      RuntimeCloseWindow(window);
      return false;
    };
    std::vector<Handler> handlers = {{event, close}};
    // Logs an entry for the other two events, so that Events(1) below has something to wait for.
    if (event != std::string("DragEnter")) handlers.push_back(DragHandlers(mLog).front());
    window = ShowTarget(handlers);
    BeginDrag("text/uri-list", "file:///a");
    MoveMouse(At(window, 50, 50));
    Events(1);
    ReleaseButton();
    // By the time of DropObject the data has been received, so the source hears of success.
    // Closing on entry or exit comes before that and makes the drag fail.
    EXPECT_EQ(Outcome(), event == std::string("DropObject") ? "succeeded" : "failed");
    mLog.Take();
  }
}

// A program that goes away during its drag never says that the drag has left.
TEST_P(ForeignDrop, ADragWhoseSourceWentAwayEndsWhenTheNextComes) {
  std::vector<Handler> handlers = DragHandlers(mLog);
  int entries = 0;
  // Replaces DragEnter, the first handler in the list. The first entry returns false and is
  // accepted; the second makes entries 2, returns true and is refused.
  handlers.front().code = [&](RuntimeObject* self, RuntimeObject*, int64_t) {
    mLog.Note(self, "DragEnter");
    return ++entries > 1;
  };
  const Object window = ShowTarget(handlers);
  GtkWidget* well = Target(Member(window, "Well")).Widget();
  BeginDrag("text/uri-list", "file:///a");
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter"));
  RunUntil([&] { return IsDropHighlighted(well); });
  // SIGKILL leaves the source no chance to end its drag, so the canvas stays entered and
  // highlighted.
  mSource->Kill(SIGKILL);
  ReleaseButton();

  BeginDrag("text/uri-list", "file:///b");
  MoveMouse(At(window, 50, 50));
  // The exit still owed for the dead source's drag comes before the new entry.
  EXPECT_THAT(Events(2), ElementsAre("Well.DragExit", "Well.DragEnter"));
  // The second drag was refused, so a highlight here could only be left over from the first.
  EXPECT_FALSE(IsDropHighlighted(well));
  ReleaseButton();
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(mLog.Take(), ElementsAre("Well.DragExit"));
}

// Nobody is left to take the data, and the other program would wait for an answer for minutes.
TEST_P(ForeignDrop, TheSourceIsToldWhenItsTargetClosesBeforeTheDataCame) {
  const Object window = ShowTarget(DragHandlers(mLog));
  // With "hold" the source prints "asked" when its data is requested and waits for a line of input
  // before it goes on.
  BeginDrag("text/uri-list", "file:///a", {"hold"});
  MoveMouse(At(window, 50, 50));
  EXPECT_THAT(Events(1), ElementsAre("Well.DragEnter 2"));
  ReleaseButton();
  ASSERT_TRUE(RunUntil([&] { return mSource->HasOutput(); }));
  ASSERT_EQ(mSource->ReadLine(), "asked");
  RuntimeCloseWindow(window);
  // Lets the closing take full effect while the data is still outstanding.
  RunPendingEvents();
  // Releases the source, whose data now finds no target. It must hear "failed", and the log must
  // hold the exit but no drop.
  mSource->Write("\n");
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(mLog.Take(), ElementsAre("Well.DragExit"));
}

}  // namespace
}  // namespace test
