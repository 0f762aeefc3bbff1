// Runs HTTP and TLS traffic against a peer on a thread of its own, and prints the seconds that the
// work took. "vell WORK" does it with the library's clients in a running main loop, "soup WORK"
// and "gio WORK" with libsoup 3 or GIO alone in a GLib main loop. The HTTP work follows one
// request that is not timed. WORK is one of:
//   gets COUNT              COUNT sequential GETs of a small page, each in a session of its own
//   download BYTES PATH     one GET of BYTES into the file at PATH
//   tls-echo BYTES CERT KEY BYTES sent over TLS to an echo peer and back, the peer's certificate
//                           not validated
#include <arpa/inet.h>
#include <dlfcn.h>
#include <unistd.h>

#include <gio/gio.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "standin/application.h"
#include "standin/io.h"
#include "standin/memory_blocks.h"
#include "vell/application.h"
#include "vell/folder_item.h"
#include "vell/http.h"
#include "vell/net_tcp_socket.h"

using namespace standin;

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kChunk = 1 << 16;
constexpr char kSmallPage[] = "<html><body>small</body></html>";

Clock::time_point gStart;

double Elapsed() { return std::chrono::duration<double>(Clock::now() - gStart).count(); }

void Print(double seconds) {
  std::printf("%.9f\n", seconds);
  std::fflush(stdout);
}

// The peers. Each serves every connection on a thread of its own.

int Listener(uint16_t& port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {
      .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0) std::abort();
  listen(descriptor, SOMAXCONN);
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return descriptor;
}

void SendAll(int connection, const char* data, size_t size) {
  for (size_t sent = 0; sent < size;) {
    const ssize_t count = send(connection, data + sent, size - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += static_cast<size_t>(count);
  }
}

// Answers one request on each connection with `bodySize` bytes, and closes it.
uint16_t StartHTTPPeer(uint64_t bodySize) {
  uint16_t port = 0;
  const int listener = Listener(port);
  std::thread([listener, bodySize] {
    for (;;) {
      const int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) return;
      std::thread([connection, bodySize] {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
          const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
          if (count <= 0) break;
          request.append(buffer, static_cast<size_t>(count));
        }
        // A request for the warm-up gets the small page.
        const uint64_t size = request.starts_with("GET /warm") ? sizeof kSmallPage - 1 : bodySize;
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                 std::to_string(size) + "\r\nConnection: close\r\n\r\n";
        SendAll(connection, head.data(), head.size());
        if (size == sizeof kSmallPage - 1) {
          SendAll(connection, kSmallPage, bodySize);
        } else {
          static const std::string sChunk(kChunk, 'x');
          for (uint64_t sent = 0; sent < size; sent += kChunk) {
            SendAll(connection, sChunk.data(), std::min<uint64_t>(kChunk, size - sent));
          }
        }
        shutdown(connection, SHUT_WR);
        while (recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
        close(connection);
      }).detach();
    }
  }).detach();
  return port;
}

uint16_t StartTLSEchoPeer(const char* certificatePath, const char* keyPath) {
  GTlsCertificate* certificate =
      g_tls_certificate_new_from_files(certificatePath, keyPath, nullptr);
  if (!certificate) std::abort();
  uint16_t port = 0;
  const int listener = Listener(port);
  std::thread([listener, certificate] {
    for (;;) {
      const int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) return;
      std::thread([connection, certificate] {
        GSocket* socket = g_socket_new_from_fd(connection, nullptr);
        GIOStream* plain = G_IO_STREAM(g_socket_connection_factory_create_connection(socket));
        GIOStream* tls = g_tls_server_connection_new(plain, certificate, nullptr);
        GInputStream* input = g_io_stream_get_input_stream(tls);
        GOutputStream* output = g_io_stream_get_output_stream(tls);
        std::string buffer(kChunk * 4, '\0');
        for (;;) {
          const gssize count =
              g_input_stream_read(input, buffer.data(), buffer.size(), nullptr, nullptr);
          if (count <= 0) break;
          if (!g_output_stream_write_all(output, buffer.data(), count, nullptr, nullptr, nullptr)) {
            break;
          }
        }
        g_io_stream_close(tls, nullptr, nullptr);
        g_object_unref(tls);
        g_object_unref(plain);
        g_object_unref(socket);
      }).detach();
    }
  }).detach();
  return port;
}

std::string URLOf(uint16_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

// libsoup 3 alone, opened as the library opens it, with the types of its functions written out.
struct Soup3 {
  void* library = dlopen("libsoup-3.0.so.0", RTLD_NOW);
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(dlsym(library, name));
  }
  GObject* (*sessionNew)() = Find<GObject*()>("soup_session_new");
  GObject* (*messageNew)(const char*, const char*) =
      Find<GObject*(const char*, const char*)>("soup_message_new");
  void (*sendAsync)(GObject*, GObject*, int, GCancellable*, GAsyncReadyCallback, gpointer) =
      Find<void(GObject*, GObject*, int, GCancellable*, GAsyncReadyCallback, gpointer)>(
          "soup_session_send_async");
  GInputStream* (*sendFinish)(GObject*, GAsyncResult*, GError**) =
      Find<GInputStream*(GObject*, GAsyncResult*, GError**)>("soup_session_send_finish");
};

struct SoupRun {
  const Soup3& soup;
  std::string url;
  int left;
  FILE* file;
  GMainLoop* loop;
};

void SoupStart(SoupRun& run);

void SoupSent(GObject* session, GAsyncResult* result, gpointer data) {
  auto& run = *static_cast<SoupRun*>(data);
  GInputStream* stream = run.soup.sendFinish(session, result, nullptr);
  std::string buffer(kChunk, '\0');
  gsize count = 0;
  do {
    if (!g_input_stream_read_all(stream, buffer.data(), buffer.size(), &count, nullptr, nullptr)) {
      break;
    }
    if (run.file) std::fwrite(buffer.data(), 1, count, run.file);
  } while (count == buffer.size());
  g_object_unref(stream);
  g_object_unref(session);
  if (--run.left > 0) return SoupStart(run);
  g_main_loop_quit(run.loop);
}

void SoupStart(SoupRun& run) {
  GObject* session = run.soup.sessionNew();
  GObject* message = run.soup.messageNew("GET", run.url.c_str());
  run.soup.sendAsync(session, message, G_PRIORITY_DEFAULT, nullptr, SoupSent, &run);
  g_object_unref(message);
}

void SoupGets(const std::string& url, int count, const char* path) {
  const Soup3 soup;
  // What the first request in a process sets up, both sides have done before the clock starts.
  SoupRun warmUp = {soup, url + "warm", 1, nullptr, g_main_loop_new(nullptr, false)};
  SoupStart(warmUp);
  g_main_loop_run(warmUp.loop);
  SoupRun run = {soup, url, count, nullptr, g_main_loop_new(nullptr, false)};
  gStart = Clock::now();
  // On the clock, as the library opens its file in the request: emptying the file that the last
  // run left is part of the work on both sides.
  if (path) run.file = std::fopen(path, "wb");
  SoupStart(run);
  g_main_loop_run(run.loop);
  if (run.file) std::fclose(run.file);
  Print(Elapsed());
}

// GIO's TLS client alone, blocking: a writer thread sends while this one reads back.
void GioEcho(uint16_t port, uint64_t bytes) {
  gStart = Clock::now();
  GSocketClient* client = g_socket_client_new();
  GSocketConnection* plain =
      g_socket_client_connect_to_host(client, "127.0.0.1", port, nullptr, nullptr);
  GIOStream* tls = g_tls_client_connection_new(G_IO_STREAM(plain), nullptr, nullptr);
  g_signal_connect(tls, "accept-certificate",
                   G_CALLBACK(+[](GTlsConnection*, GTlsCertificate*, GTlsCertificateFlags,
                                  gpointer) -> gboolean { return TRUE; }),
                   nullptr);
  if (!g_tls_connection_handshake(G_TLS_CONNECTION(tls), nullptr, nullptr)) std::abort();
  std::thread writer([tls, bytes] {
    const std::string chunk(kChunk, 'e');
    GOutputStream* output = g_io_stream_get_output_stream(tls);
    for (uint64_t sent = 0; sent < bytes; sent += kChunk) {
      g_output_stream_write_all(output, chunk.data(), std::min<uint64_t>(kChunk, bytes - sent),
                                nullptr, nullptr, nullptr);
    }
  });
  std::string buffer(kChunk * 4, '\0');
  GInputStream* input = g_io_stream_get_input_stream(tls);
  for (uint64_t received = 0; received < bytes;) {
    const gssize count = g_input_stream_read(input, buffer.data(), buffer.size(), nullptr, nullptr);
    if (count <= 0) break;
    received += static_cast<uint64_t>(count);
  }
  writer.join();
  Print(Elapsed());
}

// The library's clients, from the application's opening on.

void VellGets(const std::string& url, int count) {
  static Object sConnection = New("URLConnection");
  static int sLeft = count;
  static const String sMethod = Str("GET");
  static const String sURL = Str(url);
  AddHandler(sConnection, "ContentReceived",
             [](RuntimeObject* self, stringStorage*, int64_t, stringStorage*) {
               if (--sLeft > 0) return URLConnection_Send(self, sMethod, sURL, 0, true);
               Print(Elapsed());
               Drov_ApplicationQuit(0);
             });
  // Both sides have opened libsoup before the clock starts.
  gStart = Clock::now();
  URLConnection_Send(sConnection, sMethod, sURL, 0, true);
}

void VellDownload(const std::string& url, const std::string& path) {
  static Object sConnection = New("URLConnection");
  AddHandler(sConnection, "FileReceived",
             [](RuntimeObject*, stringStorage*, int64_t, RuntimeObject*) {
               Print(Elapsed());
               Drov_ApplicationQuit(0);
             });
  const Object file = Own(RuntimeGetFolderItem(Str(path), 0));
  gStart = Clock::now();
  URLConnection_SendWithFile(sConnection, Str("GET"), Str(url), file, 0, true);
}

// Keeps a window of bytes in flight, as an application that cannot see its queue would.
void VellEcho(uint16_t port, uint64_t bytes) {
  static constexpr uint64_t kWindow = 64 * kChunk;
  static Object sSocket = New("Vell.Net.TCPSocket");
  static Object sChunk = NewBlock(std::string(kChunk, 'e'));
  static uint64_t sSent = 0;
  static uint64_t sReceived = 0;
  static uint64_t sTotal = bytes;
  static auto sFill = [](RuntimeObject* self) {
    while (sSent < sTotal && sSent - sReceived < kWindow) {
      TCPSocket_WriteData(self, sChunk);
      sSent += kChunk;
    }
  };
  TCPSocket_SetAddress(sSocket, Txt("127.0.0.1"));
  TCPSocket_SetPort(sSocket, port);
  const Object settings = New("Vell.Net.SSLSettings");
  SSLSettings_SetValidateCertificates(settings, false);
  TCPSocket_SetSSLSettings(sSocket, settings);
  AddHandler(sSocket, "Connected", [](RuntimeObject* self) { sFill(self); });
  AddHandler(sSocket, "DataAvailable", [](RuntimeObject* self) {
    sReceived += static_cast<uint64_t>(TCPSocket_BytesAvailable(self));
    Own(TCPSocket_AvailableData(self));
    if (sReceived < sTotal) return sFill(self);
    TCPSocket_Disconnect(self);
    Print(Elapsed());
    Drov_ApplicationQuit(0);
  });
  TCPSocket_Connect(sSocket);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string side = argv[1];
  const std::string work = argv[2];
  const long long amount = std::atoll(argv[3]);
  uint16_t port = 0;
  if (work == "gets") port = StartHTTPPeer(sizeof kSmallPage - 1);
  if (work == "download") port = StartHTTPPeer(static_cast<uint64_t>(amount));
  if (work == "tls-echo") port = StartTLSEchoPeer(argv[4], argv[5]);

  if (side == "soup") {
    SoupGets(URLOf(port), work == "gets" ? static_cast<int>(amount) : 1,
             work == "download" ? argv[4] : nullptr);
    return 0;
  }
  if (side == "gio") {
    GioEcho(port, static_cast<uint64_t>(amount));
    return 0;
  }
  static struct {
    std::string work;
    uint16_t port;
    long long amount;
    const char* path;
  } sPlan = {work, port, amount, argc > 4 ? argv[4] : nullptr};
  return Run({.handlers = {{"Opening", [](RuntimeObject* app) {
                              AppAutoCloseSetter(app, 0, false);
                              // The work begins once the start-up's own events are done with.
                              g_idle_add_full(
                                  G_PRIORITY_LOW,
                                  [](gpointer) -> gboolean {
                                    const Object warmUp = New("URLConnection");
                                    Take(URLConnection_SendSync(
                                        warmUp, Str("GET"), Str(URLOf(sPlan.port) + "warm"), 0));
                                    gStart = Clock::now();
                                    if (sPlan.work == "gets") {
                                      VellGets(URLOf(sPlan.port), static_cast<int>(sPlan.amount));
                                    }
                                    if (sPlan.work == "download") {
                                      VellDownload(URLOf(sPlan.port), sPlan.path);
                                    }
                                    if (sPlan.work == "tls-echo") {
                                      VellEcho(sPlan.port, static_cast<uint64_t>(sPlan.amount));
                                    }
                                    return G_SOURCE_REMOVE;
                                  },
                                  nullptr, nullptr);
                            }}}});
}
