#pragma once

// A settings manager of the test's own, which tells the programs on its X server the desktop's
// settings as a desktop session would.
namespace test::x {

// Publishes "Gdk/WindowScalingFactor". The first call makes this process the manager of screen 0,
// for as long as it lives; each later one publishes the change. Nothing here turns the
// application's loop.
void PublishWindowScalingFactor(int scale);

}  // namespace test::x
