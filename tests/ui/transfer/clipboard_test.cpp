/*
 * Checks the clipboard from both sides: what this program reads back and what a second program
 * pastes. A write can be read here at once but reaches other programs only after the event loop
 * has turned, so tests call WaitForHandOver before they paste elsewhere. A Copier or
 * picture_copier plays the foreign owner, and stopping it with a signal makes it own the clipboard
 * without answering.
 */
#include "vell/clipboard.h"

#include <csignal>

#include "standin/window_builder.h"
#include "tests/support/clipboard_peer.h"
#include "tests/support/desktop.h"
#include "tests/support/pixels.h"
#include "tests/support/process.h"
#include "vell/string.h"

namespace test {
namespace {

constexpr uint32_t kLatin1Encoding = 0x201;

using ClipboardTest = ApplicationTest;

std::string TextOnClipboard() { return Take(clipboardTextGetter(New("Clipboard"), 0)); }
bool IsTextAvailable() { return clipboardTextAvailable(New("Clipboard"), 0); }

// Any non-empty text ends the wait, so what was written must include text.
void WaitForHandOver() {
  RunUntil([] { return !PasteInAnotherProgram().empty(); });
}

TEST_F(ClipboardTest, TextGoesToAnotherProgramAndComesBack) {
  const Object clipboard = New("Clipboard");
  clipboardSetText(clipboard, Str("first"));
  // The second write replaces "first". The single Latin-1 byte E9 must read back as the two UTF-8
  // bytes of é.
  clipboardTextSetter(clipboard, 0, Str("caf\xE9", kLatin1Encoding));
  EXPECT_TRUE(IsTextAvailable());
  EXPECT_EQ(TextOnClipboard(), "café") << "before the loop has turned";
  WaitForHandOver();
  EXPECT_EQ(PasteInAnotherProgram(), "café");

  const Copier copier("und zurück");
  EXPECT_EQ(Own(clipboardTextGetter(clipboard, 0))->mEncoding, kUTF8);

  // Null text empties the clipboard of text, whereas a null picture leaves the earlier picture in
  // place.
  clipboardSetText(clipboard, nullptr);
  EXPECT_FALSE(IsTextAvailable());
  EXPECT_EQ(TextOnClipboard(), "");
}

// GTK would wait half a minute for each of the forms of text or pictures that it asks for in turn.
TEST_F(ClipboardTest, GivesUpOnAnotherProgramThatNeverAnswers) {
  const Copier copier("late");
  // The stopped process still owns the clipboard but cannot reply, so the read has to end with
  // empty text. After SIGCONT the same text arrives, which shows that the failure was not
  // remembered.
  kill(copier.Id(), SIGSTOP);
  EXPECT_EQ(TextOnClipboard(), "");
  kill(copier.Id(), SIGCONT);
  EXPECT_EQ(TextOnClipboard(), "late");
  clipboardSetText(New("Clipboard"), Str("ours"));
  WaitForHandOver();
  EXPECT_EQ(TextOnClipboard(), "ours");

  ChildProcess pictureCopier(OurProgram("picture_copier"));
  // Waiting for this line makes sure that the picture is on the clipboard before its owner is
  // stopped.
  ASSERT_EQ(pictureCopier.ReadLine(), "copied");
  const Object clipboard = New("Clipboard");
  kill(pictureCopier.Id(), SIGSTOP);
  EXPECT_FALSE(clipboardPictureAvailable(clipboard, 0));
  EXPECT_EQ(clipboardPictureGetter(clipboard, 0), nullptr);
  kill(pictureCopier.Id(), SIGCONT);
  EXPECT_TRUE(clipboardPictureAvailable(clipboard, 0));
  EXPECT_THAT(Rendering(Own(clipboardPictureGetter(clipboard, 0))).Sketch(),
              ElementsAre("RR", "RR"));
}

TEST_F(ClipboardTest, ActivatingAWindowLearnsOfAnotherProgramsText) {
  {
    const Copier copier("theirs");
    // The loop has not turned since the copy, so this program does not know of the text yet.
    EXPECT_FALSE(IsTextAvailable());
    WaitUntilActive(OpenWindow({}));
    RunUntil(IsTextAvailable);
  }
  // The Copier has gone out of scope, and activating a second window must reveal that its text
  // went too.
  WaitUntilActive(OpenWindow({}));
  RunUntil([] { return !IsTextAvailable(); });
}

TEST_F(ClipboardTest, AnAnswerFromBeforeAWriteDoesNotHideTheText) {
  // The write happens inside Activated, while an answer about the clipboard's former contents may
  // still be on its way. That answer must not overrule the new text.
  const auto copy = [](RuntimeObject*) { clipboardSetText(New("Clipboard"), Str("ours")); };
  WaitUntilActive(OpenWindow({.handlers = {{"Activated", copy}}}));
  WaitForHandOver();
  EXPECT_TRUE(IsTextAvailable());
}

TEST_F(ClipboardTest, OneObjectAddsUpAndTheNextStartsAfresh) {
  const Object first = New("Clipboard");
  clipboardSetText(first, Str("text"));
  clipboardPictureSetter(first, 0, SolidPicture(2, 2, kRed));
  clipboardAddMacData(first, Str("old"), Str("blob"));
  // Data of the same type replaces "old". The explicit length of 3 keeps the zero byte from ending
  // the string.
  clipboardAddMacData(first, Str({"a\0\xE9", 3}, kLatin1Encoding), Str("blob"));
  WaitForHandOver();
  EXPECT_TRUE(clipboardPictureAvailable(first, 0));
  EXPECT_EQ(Take(clipboardMacData(first, Str("blob"))), std::string("a\0\xE9", 3));
  EXPECT_EQ(Own(clipboardMacData(first, Str("blob")))->mEncoding, kLatin1Encoding);
  EXPECT_FALSE(clipboardMacDataAvailable(first, Str("other")));

  // This text has not been handed over when the second object writes, so it must be dropped and
  // not turn up later.
  clipboardSetText(first, Str("still pending"));
  const Object second = New("Clipboard");
  clipboardAddMacData(second, Str("new"), Str("other"));
  EXPECT_FALSE(IsTextAvailable());
  EXPECT_EQ(PasteInAnotherProgram(), "");
  EXPECT_EQ(TextOnClipboard(), "");
  EXPECT_FALSE(clipboardPictureAvailable(second, 0));
  EXPECT_EQ(clipboardPictureGetter(second, 0), nullptr);
  EXPECT_EQ(clipboardMacData(second, Str("blob")), nullptr);
  EXPECT_TRUE(clipboardMacDataAvailable(second, Str("other")));
}

// The clearing takes back only what this program had put there.
TEST_F(ClipboardTest, AFirstPictureOrDataLeavesAnotherProgramsTextAvailable) {
  {
    const Copier copier("theirs");
    WaitUntilActive(OpenWindow({}));
    RunUntil(IsTextAvailable);
    clipboardAddMacData(New("Clipboard"), Str("ours"), Str("blob"));
    clipboardPictureSetter(New("Clipboard"), 0, SolidPicture(2, 2, kRed));
    EXPECT_TRUE(IsTextAvailable());
    EXPECT_EQ(TextOnClipboard(), "theirs");
  }
  clipboardSetText(New("Clipboard"), Str("ours"));
  WaitForHandOver();
  // The same call that spared the foreign text now removes the text, because this program had put
  // it there.
  clipboardAddMacData(New("Clipboard"), Str("ours"), Str("blob"));
  EXPECT_FALSE(IsTextAvailable());
  EXPECT_EQ(PasteInAnotherProgram(), "");
}

TEST_F(ClipboardTest, APictureKeepsItsTransparency) {
  const Sheet sheet(NewAlphaPicture(3, 2));
  // Blue covers two pixels from x = 1 in the top row, which gives " BB" above an untouched row.
  Fill(sheet.g, kBlue, {1, 0, 2, 1});
  const Object clipboard = New("Clipboard");
  for (const Object& picture : {sheet.picture, NewImageSet(3, 2, {sheet.picture})}) {
    clipboardPictureSetter(clipboard, 0, picture);
    clipboardPictureSetter(clipboard, 0, nullptr);
    EXPECT_THAT(Rendering(Own(clipboardPictureGetter(clipboard, 0))).Sketch(),
                ElementsAre(" BB", "   "));
  }
}

}  // namespace
}  // namespace test
