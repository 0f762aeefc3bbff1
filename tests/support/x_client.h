#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The test's own connection to its X server. Nothing here turns the application's loop.
namespace test::x {

void MovePointer(int x, int y);
void SetButton(int button, bool down);

// Holds Shift along with a key that needs it.
void SetKey(uint32_t keysym, bool down);

// Gives the keys that type the first symbols of the pairs the second symbols in a second layout,
// and turns that layout on or, with no pairs, the first layout back on with the keys as they were.
void SetSecondLayout(const std::vector<std::pair<uint32_t, uint32_t>>& keysyms);

// Sends the window manager a request about a window.
void AskWindowManager(const char* request, unsigned long window, std::initializer_list<long> data);

// Returns when the server and the window manager have dealt with everything that reached them.
void WaitForWindowManager();

// Returns when the program that owns the window has read everything that reached it, or when the
// window has gone.
void WaitForOwner(unsigned long window);

// The titled window that has the keyboard, whichever program owns it, or 0.
unsigned long ActiveWindow();
// The window that has the keyboard, titled or not; 0 for none, and the root window for none in
// particular.
unsigned long FocusedWindow();

// Empty for a window that has gone.
std::string TitleOf(unsigned long window);

// Places of the window's corners on the screen.
struct Corner {
  int x;
  int y;
};
Corner TopLeftOf(unsigned long window);
Corner BottomRightOf(unsigned long window);

bool IsMapped(unsigned long window);
// The windows on the screen, the window manager's frames among them, whoever owns them.
size_t CountMappedTopLevelWindows();
uint32_t ReadPixel(int x, int y);

// The shape that the pointer has now.
struct PointerShape {
  int width;
  int hotX;
  int hotY;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
};
PointerShape ReadPointerShape();

}  // namespace test::x
