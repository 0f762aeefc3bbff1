#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace bench {
namespace {

// The least of three runs of what bench/programs/http_traffic.cpp reports, for either side: one
// run of each is at the mercy of whatever else the machine does meanwhile.
double SecondsOf(const test::Command& arguments) {
  if (arguments.front() == "vell") test::StartDisplay();
  double least = 0;
  for (int run = 0; run < 3; ++run) {
    test::ChildProcess child(test::OurProgram("http_traffic", arguments));
    const double seconds = std::stod(child.ReadLine());
    least = run == 0 ? seconds : std::min(least, seconds);
  }
  return least;
}

// In the run's own folder, which goes with the run.
std::string Scratch(const std::string& name) { return test::TemporaryPath(name); }

// A self-signed certificate for the TLS echo peer, made once.
const std::string& CertificateFiles() {
  static const std::string sCertificate = [] {
    const std::string certificate = Scratch("peer.pem");
    test::RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                      "-subj", "/CN=localhost", "-keyout", Scratch("peer.key"), "-out",
                      certificate});
    return certificate;
  }();
  return sCertificate;
}

const Measurement kGets(
    "HTTP: 1,000 sequential GETs of a small page", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "gets", "1000"});
    },
    "libsoup 3 alone, a session for each",
    [] {
      return SecondsOf({"soup", "gets", "1000"});
    },
    1.2);

const Measurement kDownload(
    "HTTP: download 100 MB into a file", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "download", "100000000", Scratch("vell-download")});
    },
    "libsoup 3 alone",
    [] {
      return SecondsOf({"soup", "download", "100000000", Scratch("soup-download")});
    },
    1.1);

// At least 0.8 of the throughput of GIO's TLS connection alone.
const Measurement kTLSEcho(
    "TLS: echo 1 GiB through Vell.Net.TCPSocket", Unit::kSeconds,
    [] {
      return SecondsOf({"vell", "tls-echo", "1073741824", CertificateFiles(), Scratch("peer.key")});
    },
    "GIO's TLS connection alone",
    [] {
      return SecondsOf({"gio", "tls-echo", "1073741824", CertificateFiles(), Scratch("peer.key")});
    },
    1.25);

}  // namespace
}  // namespace bench
