/*
 * Runs a Python HTTP server as a child process and makes the certificates with which it can speak
 * HTTPS. The constructor passes on the script and any certificate files, then waits for the port
 * that the script prints. TrustOnly and ClearProxies change the calling process itself, so they
 * have to come before its client reads the trust store or the proxy variables.
 */
#include "tests/support/http_peer.h"

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/runtime.h"

namespace test {
namespace {

// Under python3 -c the first argument after the script is sys.argv[1], so a length above 2 means
// that certificate and key are both there. The port is flushed, since Python would otherwise hold
// it back in the pipe's buffer. The request's body is read before the answer, or it would be taken
// for the next request on a kept connection. The pattern repeats after 251 bytes, which does not
// divide the chunk size of 1000, so a lost or doubled chunk shifts what follows.
constexpr char kServer[] = R"PY(
import base64, http.server, socketserver, ssl, sys, time

def pattern(size):
    return (bytes(i % 251 for i in range(251)) * (size // 251 + 1))[:size]

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()

    def do_PUT(self):
        self.route()

    def route(self):
        path, _, query = self.path.partition("?")
        received = self.body()
        if path == "/text":
            self.reply(200, "caf\u00e9".encode("latin-1"),
                       [("Content-Type", "text/plain ;\tcharset=ISO-8859-1")])
        elif path == "/echo":
            kind = self.headers.get("Content-Type") or "-"
            self.reply(200, b"%s %s %s" % (self.command.encode(), kind.encode(), received),
                       [("Content-Type", "text/plain")])
        elif path == "/header":
            name = query.partition("&")[0]
            self.reply(200, ", ".join(self.headers.get_all(name) or ["-"]).encode())
        elif path.startswith("/redirect/"):
            self.reply(int(path[10:]), b"moved", [("Location", "/echo")])
        elif path == "/redirect-to":
            self.reply(302, b"moved", [("Location", query)])
        elif path == "/redirect-bare":
            self.reply(302, b"nowhere")
        elif path == "/auth":
            expected = "Basic " + base64.b64encode(b"ann:secret").decode()
            if self.headers.get("Authorization") == expected:
                self.reply(200, b"welcome " + received if received else b"welcome")
            else:
                self.reply(401, b"denied", [("WWW-Authenticate", 'Basic realm="vault"')])
        elif path == "/digest":
            if self.headers.get("Authorization", "").startswith("Digest "):
                self.reply(200, ", ".join(self.headers.get_all("X-Other") or ["-"]).encode())
            else:
                self.reply(401, b"denied", [("WWW-Authenticate", 'Digest realm="vault", nonce="abc", qop="auth"')])
        elif path == "/bare-401":
            self.reply(401, b"no entry")
        elif path.startswith("/bytes/"):
            self.reply(200, pattern(int(path[7:])))
        elif path.startswith("/chunked/"):
            data = pattern(int(path[9:]))
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, len(data), 1000):
                piece = data[start:start + 1000]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        elif path == "/three-headers":
            self.wfile.write(b"HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nContent-Length: 2\r\n\r\nok")
        elif path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(pattern(100))
            self.wfile.flush()
            while self.rfile.read(1):
                pass
        elif path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(pattern(10))
            self.wfile.flush()
            self.close_connection = True
        else:
            self.reply(404, b"not found")

class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

server = Server(("127.0.0.1", 0), Handler)
if len(sys.argv) > 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// A failed assertion returns from this function alone; its callers go on to their next step with
// the test marked as failed.
void RunOpenSSL(const Command& arguments) {
  Command command = {"openssl"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const Finished run = RunProgram(command);
  ASSERT_EQ(run.status, 0) << run.errors;
}

// Clients match the host in the URL against these names, and an address needs an IP entry, hence
// both kinds.
constexpr char kServerNames[] = "subjectAltName=DNS:localhost,IP:127.0.0.1";

}  // namespace

HttpPeer::HttpPeer(const std::string& certificate, const std::string& key)
    : mSecure(!certificate.empty()) {
  Command command = {"python3", "-c", kServer};
  if (mSecure) {
    command.push_back(certificate);
    command.push_back(key);
  }
  mServer = std::make_unique<ChildProcess>(command);
  // The script prints its port after the socket listens, so a client may connect as soon as this
  // returns. A line that does not start with a number makes stoll throw.
  mPort = std::stoll(mServer->ReadLine());
}

std::string HttpPeer::URL(const std::string& path, const std::string& host) const {
  return (mSecure ? "https://" : "http://") + host + ":" + std::to_string(mPort) + path;
}

CertificateFiles SelfSignedCertificate() {
  CertificateFiles files = {TemporaryPath("self-signed.pem"), TemporaryPath("self-signed.key")};
  // Without -nodes the key would be encrypted, and the server would need a passphrase to load it.
  RunOpenSSL({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
              "/CN=localhost", "-addext", kServerNames, "-keyout", files.key, "-out",
              files.certificate});
  return files;
}

TestAuthority MakeTestAuthority() {
  TestAuthority made = {TemporaryPath("authority.pem"),
                        {TemporaryPath("server.pem"), TemporaryPath("server.key")}};
  const std::string authorityKey = TemporaryPath("authority.key");
  const std::string request = TemporaryPath("server.csr");
  const std::string extensions = TemporaryPath("server.ext");
  RunOpenSSL({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
              "/CN=Vell Test Authority", "-keyout", authorityKey, "-out", made.authority});
  RunOpenSSL({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout",
              made.server.key, "-out", request});
  // Signing does not take over extensions from the request by default, so the names are given in a
  // file of their own.
  WriteFile(extensions, std::string(kServerNames) + "\n");
  RunOpenSSL({"x509", "-req", "-in", request, "-CA", made.authority, "-CAkey", authorityKey,
              "-CAcreateserial", "-days", "2", "-extfile", extensions, "-out",
              made.server.certificate});
  return made;
}

void TrustOnly(const std::string& authorityCertificate) {
  // This comes first: if it fails, the assertion returns before anything is mounted over the
  // system's bundle. It moves the calling thread, and threads started later inherit the namespace,
  // so it belongs before the client's threads.
  ASSERT_EQ(unshare(CLONE_NEWNS), 0) << std::strerror(errno);
  // The new namespace starts with copies of the mounts, which may still share events with the old
  // one. Made private, they keep the bind mount below from spreading to the rest of the system.
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  ASSERT_EQ(mount(authorityCertificate.c_str(), "/etc/ssl/certs/ca-certificates.crt", nullptr,
                  MS_BIND, nullptr),
            0)
      << std::strerror(errno);
}

void ClearProxies() {
  // Programs differ in whether they read the lower or the upper case names, so both go.
  for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                           "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
    unsetenv(name);
  }
}

}  // namespace test
