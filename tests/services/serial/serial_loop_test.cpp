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

// The loop's wait ends for the next step as soon as an open device has something for it to do.
TEST_F(SerialLoop, IsWokenForWhatAnOpenDeviceCanDo) {
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  RunPendingEvents();
  EXPECT_TRUE(serialOpen(port));
  port.TakeEvents();
  for (const std::string bytes : {"opened", "served"}) {
    pty.Send(bytes);
    port.WaitForInput(static_cast<int>(bytes.size()));
    EXPECT_TRUE(g_main_context_pending(nullptr)) << bytes;
    RunUntil([&] { return !port.TakeEvents().empty(); });
    EXPECT_EQ(Take(serialReadAll(port, nullptr)), bytes);
    RunPendingEvents();
  }

  serialWrite(port, Str(std::string(1 << 20, 'x')));
  EXPECT_GT(SerialBytesLeftToSend(port), 0);
  EXPECT_EQ(pty.Receive(4096), std::string(4096, 'x'));
  pollfd device = {.fd = port.Descriptor(), .events = POLLOUT, .revents = 0};
  ASSERT_EQ(poll(&device, 1, -1), 1);
  EXPECT_TRUE(g_main_context_pending(nullptr));
  serialClose(port);
}

}  // namespace
}  // namespace test
