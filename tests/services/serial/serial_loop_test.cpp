#include <glib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/services/serial/serial.h"
#include "tests/support/application.h"
#include "vell/application.h"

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

// Each handler runs with nothing pending: what an earlier one raised, on its own connection or on
// one that the pass served before, is offered to the application first.
TEST_F(SerialLoop, OffersWhatAHandlerRaisedBeforeTheNextHandlerRuns) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> heard;
  // Notes each event, and whether something was pending as it began; reads what came, if asked.
  const auto listen = [&heard](Port& port, const std::string& name, const std::string& raising,
                               bool reads) {
    port.onEvent = [&heard, &port, name, raising, reads](const std::string& event) {
      heard.push_back(name + " " + event + (RuntimeGetCurrentException() ? " late" : ""));
      if (reads && event == "Data") Take(serialReadAll(port, nullptr));
      if (event.starts_with(raising)) RaiseIOException(name + " " + event);
    };
  };
  auto older = std::make_unique<Pty>();
  const Pty newer;
  Port second(Kind::kClassic, older->Path());
  Port first(Kind::kNewer, newer.Path());
  EXPECT_TRUE(serialOpen(second));
  EXPECT_TRUE(serialOpen(first));
  listen(first, "first", "Data", true);
  listen(second, "second", "Error", true);
  older->Send("x");
  newer.Send("y");
  second.WaitForInput(1);
  first.WaitForInput(1);
  RunUntil([&] { return heard.size() >= 2; });
  EXPECT_THAT(heard, ElementsAre("first Data", "second Data"));
  EXPECT_THAT(offered, ElementsAre("first Data"));
  serialClose(first);

  // The device hangs up with what came still unread: the failure is told, and then the data.
  listen(second, "second", "Error", false);
  older->Send("z");
  second.WaitForInput(1);
  serialTick(second);
  older.reset();
  heard.clear();
  offered.clear();
  serialTick(second);
  EXPECT_THAT(heard, ElementsAre("second Error 101", "second Data"));
  EXPECT_THAT(offered, ElementsAre("second Error 101"));
  serialClose(second);
}

// The ports are served after the pollables, in the pass and while the loop waits. What a pollable
// raised is offered before a port's handler starts, which would otherwise take it for its own, and
// is not lost when that handler raises too.
TEST_F(SerialLoop, StartsItsEventsWithNothingPendingFromAPollable) {
  const ReachingMessages reached;
  int pollableRaised = 0;
  Define({.name = "RaisingPoller", .interfaces = {{"_Pollable", {[&](RuntimeObject*) {
                                                     ++pollableRaised;
                                                     RaiseIOException("pollable");
                                                   }}}}});
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  port.TakeEvents();
  std::vector<std::string> heard;
  port.onEvent = [&](const std::string& event) {
    heard.push_back(RuntimeGetCurrentException() ? event + " late" : event);
    Take(serialReadAll(port, nullptr));
    RaiseIOException(event);
  };
  ApplicationAddPollableObject(App(), New("RaisingPoller"));
  pty.Send("data");
  port.WaitForInput(4);
  RunUntil([&] { return !heard.empty(); });
  ApplicationRemoveAllPollableObjects(App());
  RunPendingEvents();
  serialClose(port);
  const std::vector<std::string> offered = reached.All();
  EXPECT_THAT(heard, ElementsAre("Data"));
  EXPECT_EQ(std::ranges::count(offered, "pollable"), pollableRaised);
  EXPECT_EQ(std::ranges::count(offered, "Data"), 1);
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

// A file or /dev/null is always ready to read, and has nothing more once it has been read.
TEST_F(SerialLoop, IsNotKeptAwakeByWhatIsNoTerminal) {
  const std::string file = TemporaryPath("file");
  std::ofstream(file) << "contents";
  const struct {
    std::string path;
    const char* served;
    const char* read;
  } cases[] = {{file, "Data", "contents"}, {"/dev/null", "Error 25", ""}};
  for (const auto& [path, served, read] : cases) {
    Port port(Kind::kNewer, path);
    RunPendingEvents();
    EXPECT_TRUE(serialOpen(port));
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 25"));
    ASSERT_FALSE(g_main_context_pending(nullptr)) << path;

    std::vector<std::string> events;
    RunUntil([&] { return !(events = port.TakeEvents()).empty(); });
    EXPECT_THAT(events, ElementsAre(served));
    EXPECT_EQ(Take(serialReadAll(port, nullptr)), read);
    RunPendingEvents();
    EXPECT_THAT(port.TakeEvents(), IsEmpty());
    serialClose(port);
  }
}

}  // namespace
}  // namespace test
