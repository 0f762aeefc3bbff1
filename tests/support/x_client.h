#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// The test's own connection to its X server. Nothing here turns the application's loop.
namespace test::x {

void MovePointer(int x, int y);
void SetButton(int button, bool down);

// Holds Shift along with a key that needs it.
void SetKey(uint32_t keysym, bool down);

// Sends the window manager a request about a window.
void AskWindowManager(const char* request, unsigned long window, std::initializer_list<long> data);

// Returns when the server and the window manager have dealt with everything that reached them.
void WaitForWindowManager();

bool IsMapped(unsigned long window);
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
