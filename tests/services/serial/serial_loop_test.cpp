#include <glib.h>

#include "tests/services/serial/serial.h"
#include "tests/support/application.h"

namespace test {
namespace {

using SerialLoop = ApplicationTest;

TEST_F(SerialLoop, ServesEveryOpenConnectionThoughAHandlerDropsAnother) {
  const Pty older;
  const Pty newer;
  Port dropped(Kind::kClassic, older.Path());
  Port dropping(Kind::kNewer, newer.Path());
  EXPECT_TRUE(serialOpen(dropped));
  EXPECT_TRUE(serialOpen(dropping));
  dropped.TakeEvents();
  dropping.TakeEvents();
  // The newest is served first.
  dropping.onEvent = [&](const std::string&) {
    dropped.object = nullptr;
    serialClose(dropping);
  };

  older.Send("to the dropped");
  newer.Send("to the dropping");
  dropped.WaitForInput(14);
  dropping.WaitForInput(15);
  RunUntil([&] { return !dropping.TakeEvents().empty(); });
  EXPECT_THAT(dropped.TakeEvents(), ElementsAre("Data"));
  EXPECT_EQ(SerialConnectionHandle(dropping), -1);
  RunPendingEvents();
  EXPECT_THAT(dropping.TakeEvents(), IsEmpty());
}

TEST_F(SerialLoop, IsWokenByBytesForAnOpenConnection) {
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  port.TakeEvents();
  RunPendingEvents();

  pty.Send("wake");
  port.WaitForInput(4);
  EXPECT_TRUE(g_main_context_pending(nullptr));
  RunUntil([&] { return !port.TakeEvents().empty(); });
  EXPECT_EQ(Take(serialReadAll(port, nullptr)), "wake");
}

}  // namespace
}  // namespace test
