// The window that every start-up program opens, ours, the bare one and the peers', and how each
// reports its first frame. Free of any toolkit, so that every program can share it.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

inline constexpr int kWindowWidth = 1200;
inline constexpr int kWindowHeight = 900;

struct ButtonPlace {
  int x;
  int y;
  int width;
  int height;
};

inline ButtonPlace PlaceOfButton(int index) {
  constexpr int kColumns = 25;
  constexpr int kWidth = 48;
  constexpr int kHeight = 22;
  return {index % kColumns * kWidth, index / kColumns * kHeight, kWidth, kHeight};
}

inline long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  long kilobytes = 0;
  status >> kilobytes;
  return kilobytes;
}

// The line that a program prints once its window has been drawn: the seconds since it began to
// open the window, and its peak memory in bytes.
inline void PrintFirstPaint(double seconds) {
  std::printf("%f %ld\n", seconds, PeakKilobytes() * 1024);
  std::fflush(stdout);
}

}  // namespace bench
