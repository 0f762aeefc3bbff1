// An HTTP server for the tests of the HTTP clients, in another process, and certificates for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/process.h"

namespace test {

// A Python server on loopback, on a port that the system chose, until the object goes. Its paths:
//   /text              "café" in ISO-8859-1, labelled so
//   /echo              "METHOD TYPE BODY" of the request, TYPE "-" without "Content-Type"
//   /header?NAME[&...] the value of that request header, or "-"
//   /redirect/CODE     CODE to /echo, with the body "moved"
//   /redirect-to?URL   302 to that URL, with the body "moved"
//   /redirect-bare     302 without "Location", with the body "nowhere"
//   /auth              "welcome" and a space and the request's body, if it has one, for user
//                      "ann", password "secret"; else 401 with a Basic challenge for the realm
//                      "vault" and the body "denied"
//   /digest            the value of the request header X-Other, or "-", for any Digest
//                      credentials; else 401 with a Digest challenge for the realm "vault" and the
//                      body "denied"
//   /bare-401          401 without a challenge, with the body "no entry"
//   /bytes/N           N bytes of PeerPattern, with "Content-Length"
//   /chunked/N         the same in chunks of 1000 without "Content-Length"
//   /three-headers     exactly the headers A: 1, B: 2 and "Content-Length", and the body "ok"
//   /stall             100 bytes of a body of 1000, then nothing until the client closes
//   /cut               10 bytes of a body of 1000, then the connection closes
// With a certificate and its key it speaks only HTTPS.
class HttpPeer {
 public:
  explicit HttpPeer(const std::string& certificate = {}, const std::string& key = {});

  int64_t Port() const { return mPort; }
  // The URL of a path on 127.0.0.1, or under another host name.
  std::string URL(const std::string& path, const std::string& host = "127.0.0.1") const;

 private:
  std::unique_ptr<ChildProcess> mServer;
  int64_t mPort = 0;
  bool mSecure = false;
};

// A certificate and its key, in files of the test's folder.
struct CertificateFiles {
  std::string certificate;
  std::string key;
};

// Self-signed, for "localhost" and 127.0.0.1.
CertificateFiles SelfSignedCertificate();

// A test authority, and a certificate for "localhost" and 127.0.0.1 that it signed.
struct TestAuthority {
  std::string authority;  // its certificate
  CertificateFiles server;
};
TestAuthority MakeTestAuthority();

// Moves this process into a mount namespace of its own in which the system trusts only the
// authority: its certificate replaces the system's bundle.
void TrustOnly(const std::string& authorityCertificate);

// Clears the proxy variables, so that every request goes straight to its peer.
void ClearProxies();

}  // namespace test
