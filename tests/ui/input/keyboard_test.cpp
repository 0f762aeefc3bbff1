/*
 * Simulated key strokes go to a window without controls, and the tests compare the text that its
 * key handlers receive. Other tests hold keys down and query modifiers and key codes while they
 * are held. The fixture's two lists record key-down and key-up text separately.
 */
#include "vell/keyboard.h"

#include <thread>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"

// Last, since Xlib defines names that the test framework uses.
#include <gdk/gdkx.h>

namespace test {
namespace {

// A window without controls, which gets every key itself.
class Keyboard : public ApplicationTest {
 protected:
  void SetUp() override {
    // The base class comes first, as the window can only be opened in an application that is set
    // up.
    ApplicationTest::SetUp();
    const auto keyDown = [this](RuntimeObject*, stringStorage* key) {
      mDown.push_back(Bytes(key));
      return false;
    };
    const auto keyUp = [this](RuntimeObject*, stringStorage* key) {
      mUp.push_back(Bytes(key));
      return false;
    };
    WaitUntilActive(OpenWindow({.handlers = {{"KeyDown", keyDown}, {"KeyUp", keyUp}}}));
  }

  // Types the strokes and returns what KeyDown received. Both lists are cleared first, so each
  // call stands alone, and mUp can be examined afterwards for the same strokes.
  std::vector<std::string> KeysFrom(std::string_view strokes) {
    mDown.clear();
    mUp.clear();
    PressKeys(strokes);
    return mDown;
  }

  std::vector<std::string> mDown;
  std::vector<std::string> mUp;
};

TEST_F(Keyboard, EditingKeypadAndFunctionKeysHaveOneByteCodes) {
  // X reports shift+Tab as a key symbol of its own, ISO_Left_Tab, yet an ordinary tab is expected.
  EXPECT_THAT(KeysFrom("a A Left Up Home End Prior Delete BackSpace KP_Enter KP_Add shift+Tab F1"),
              ElementsAre("a", "A", "\x1C", "\x1E", "\x01", "\x04", "\x0B", "\x7F", "\x08", "\x03",
                          "+", "\t", "\xBE"));
}

TEST_F(Keyboard, KeysWithoutACharacterAreNotDelivered) {
  // Num_Lock is pressed twice so that the lock ends as it began.
  EXPECT_THAT(KeysFrom("shift ctrl alt Num_Lock Num_Lock ISO_Level3_Shift AudioMute Launch1"),
              IsEmpty());
  EXPECT_THAT(mUp, IsEmpty());
}

TEST_F(Keyboard, ACharacterBeyondLatin1ArrivesWhole) {
  // KeyDown gets é as the single Latin-1 byte 0xE9, whereas KeyUp gets its two UTF-8 bytes.
  // Characters outside Latin-1 are UTF-8 in both.
  EXPECT_THAT(KeysFrom("eacute ccaron EuroSign"), ElementsAre("\xE9", "č", "€"));
  EXPECT_THAT(mUp, ElementsAre("é", "č", "€"));
}

TEST_F(Keyboard, ASequenceGivesOneCharacter) {
  // A dead key or Multi_key delivers nothing itself; only the finished character arrives. In the
  // last case acute and q do not combine, so both are dropped and the x comes through alone.
  const std::pair<const char*, const char*> cases[] = {
      {"dead_acute e", "\xE9"},
      {"dead_grave A", "\xC0"},
      {"dead_grave dead_grave", "`"},
      {"dead_acute dead_diaeresis space", "\u0385"},
      {"Multi_key apostrophe apostrophe", "\xB4"},
      {"Multi_key apostrophe less", "\u2018"},
      {"Multi_key period B", "\u1E02"},
      {"dead_acute q x", "x"},
  };
  for (const auto& [strokes, character] : cases) {
    EXPECT_THAT(KeysFrom(strokes), ElementsAre(character)) << strokes;
  }
}

TEST_F(Keyboard, ModifiersAreKnownFromEventsAndFromTheKeyboard) {
  const Object keyboard = Own(getKeyboardObject());
  HoldKey("Shift_L");
  HoldKey("Shift_R");
  // The right Shift is still down, so releasing the left one must not clear the modifier.
  ReleaseKey("Shift_L");
  // Only Shift is held. This getter is satisfied by one key of the mask, while the asynchronous
  // one below wants both.
  EXPECT_TRUE(modifierKeyGetter(keyboard, kVellShiftKey | kVellControlKey));
  EXPECT_TRUE(alternateMenuShortcutKeyGetter(true));
  EXPECT_FALSE(menuModifierKeyGetter(false));
  EXPECT_FALSE(asyncModifierKeyGetter(keyboard, kVellShiftKey | kVellControlKey));
  ReleaseKey("Shift_R");
  EXPECT_FALSE(modifierKeyGetter(keyboard, kVellAlternateMenuShortcutKey));

  HoldKey("Control_R");
  // The menu shortcut key is Control here, and the right-hand key counts as well as the left.
  EXPECT_TRUE(modifierKeyGetter(keyboard, kVellMenuShortcutKey));
  EXPECT_TRUE(asyncModifierKeyGetter(keyboard, kVellControlKey));
  EXPECT_FALSE(asyncModifierKeyGetter(keyboard, kVellAltKey));
}

TEST_F(Keyboard, AModifierCountsAsHeldUntilItsKeyIsReleased) {
  const Object keyboard = Own(getKeyboardObject());
  const std::pair<const char*, int32_t> keys[] = {{"Shift_L", kVellShiftKey},
                                                  {"Control_R", kVellControlKey},
                                                  {"Alt_L", kVellAltKey},
                                                  {"Alt_R", kVellAltKey}};
  for (const auto& [key, mask] : keys) {
    HoldKey(key);
    EXPECT_TRUE(modifierKeyGetter(keyboard, mask)) << key;
    ReleaseKey(key);
    EXPECT_FALSE(modifierKeyGetter(keyboard, mask)) << key;
  }
  // Modifiers alone must not have reached the key handlers.
  EXPECT_THAT(mDown, IsEmpty());
  EXPECT_THAT(mUp, IsEmpty());
}

// With Shift held, the Alt key gives Meta_L, and its release either that or Alt_L.
TEST_F(Keyboard, AltCountsAsHeldAlsoWhenPressedAfterShift) {
  const Object keyboard = Own(getKeyboardObject());
  // Both orders of release are tried, as the key symbol of the Alt release depends on whether
  // Shift is still down.
  for (const char* lastReleased : {"Alt_L", "Shift_L"}) {
    HoldKey("Shift_L");
    HoldKey("Alt_L");
    EXPECT_TRUE(modifierKeyGetter(keyboard, kVellAltKey)) << lastReleased;
    EXPECT_TRUE(modifierKeyGetter(keyboard, kVellShiftKey)) << lastReleased;
    // Releases the other key first. The string_view makes this a comparison of text rather than of
    // pointers.
    ReleaseKey(lastReleased == std::string_view("Alt_L") ? "Shift_L" : "Alt_L");
    ReleaseKey(lastReleased);
    EXPECT_FALSE(modifierKeyGetter(keyboard, kVellAltKey | kVellShiftKey)) << lastReleased;
  }
}

TEST_F(Keyboard, KeyCodesAskTheServerAndHaveNames) {
  const Object keyboard = Own(getKeyboardObject());
  HoldKey("w");
  // Code 13 is the W key held above. Code 0 is A, which is up, and 10 has no name in the table
  // below.
  EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 13));
  EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, 0));
  EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, 10));
  EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, -5));
  EXPECT_RAISED("OutOfBoundsException");

  // Codes 36 and 76 are different keys with the same name. 0xFF1B is the X key symbol for Escape,
  // so such symbols are accepted besides the small codes.
  const std::pair<int64_t, const char*> names[] = {{36, "Enter"}, {76, "Enter"},     {122, "F1"},
                                                   {0, "A"},      {81, "KP_Equal"},  {63, "Fn"},
                                                   {10, ""},      {0xFF1B, "Escape"}};
  for (const auto& [code, name] : names) EXPECT_EQ(Take(keyboardKeyName(keyboard, code)), name);
}

// Xlib serves a connection to one thread at a time, and the main thread reads GDK's all along.
TEST_F(Keyboard, AnotherThreadAsksTheServerOverAConnectionOfItsOwn) {
  const Object keyboard = Own(getKeyboardObject());
  HoldKey("w");
  Display* gdkConnection = gdk_x11_get_default_xdisplay();
  // Xlib numbers the requests of each connection. If the number is the same after the query,
  // nothing was sent over GDK's connection; the main thread sends nothing meanwhile because it
  // waits in join.
  const unsigned long nextRequest = XNextRequest(gdkConnection);
  bool isDown = false;
  std::thread([&] { isDown = keyboardAsyncKeyDown(keyboard, 13); }).join();
  EXPECT_TRUE(isDown);
  EXPECT_EQ(XNextRequest(gdkConnection), nextRequest);
}

}  // namespace
}  // namespace test
