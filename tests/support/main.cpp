/*
 * Prepares the process before the tests run; a GLib critical aborts it, and the listener list owns
 * the watchdog.
 */
#include <glib.h>

#include "standin/class_builder.h"
#include "tests/support/sandbox.h"
#include "tests/support/watchdog.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const test::Sandbox sandbox;
  g_log_set_always_fatal(G_LOG_LEVEL_CRITICAL);
  testing::UnitTest::GetInstance()->listeners().Append(new test::Watchdog);
  StandinBindClasses();
  return RUN_ALL_TESTS();
}
