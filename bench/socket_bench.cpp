#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

// The seconds that bench/programs/socket_traffic.cpp reports. The library's side runs in a main
// loop that waits inside GTK whenever it has nothing to do, as an application's does.
double SecondsOf(const test::Command& arguments) {
  if (arguments.front() == "vell") test::StartDisplay();
  test::ChildProcess child(test::OurProgram("socket_traffic", arguments));
  return std::stod(child.ReadLine());
}

const Measurement kRoundTrips(
    "TCP: 10,000 round trips of a small message", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "round-trips", "10000"});
    },
    "a bare poll loop",
    [] {
      return SecondsOf({"bare", "round-trips", "10000"});
    },
    1.5);

// At least 0.7 of the bare loop's throughput.
const Measurement kReceiving(
    "TCP: receive 100 MiB", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "receive", "104857600"});
    },
    "a bare poll loop",
    [] {
      return SecondsOf({"bare", "receive", "104857600"});
    },
    1.43);

const Measurement kDatagramTrips(
    "UDP: 10,000 round trips of 100 bytes", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "datagram-trips", "10000"});
    },
    "a bare poll loop",
    [] {
      return SecondsOf({"bare", "datagram-trips", "10000"});
    },
    1.5);

// A pass costs in proportion to the sockets that it serves, a little more for each when there are
// many, since they no longer fit the processor's caches.
const Measurement kPasses(
    "main-loop passes with 1,000 connections open", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "passes", "1000", "200"});
    },
    "ten times as many with 100",
    [] {
      return SecondsOf({"vell", "passes", "100", "2000"});
    },
    2);

}  // namespace
}  // namespace bench
