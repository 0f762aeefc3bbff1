// Requests over libsoup 2.4, whose message structure this file reads directly.
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/check.h"
#include "services/http/soup2_library.h"
#include "services/http/soup_exchange.h"

namespace vell {
namespace {

constinit RuntimeLibrary<Soup2Functions, Absence::kSearchAgain> gSoup2(kLibSoup2Name,
                                                                       "libsoup-2.4.so.1");

// Used when the session class has no property that selects the system's store.
constexpr char kCertificateBundle[] = "/etc/ssl/certs/ca-certificates.crt";

// libsoup 2.4 reads a URL's port as any unsigned number and keeps its low bits, so that a port
// beyond the range of ports would send the request to another port than the one given.
bool HasPortInRange(const std::string& url) {
  GError* error = nullptr;
  g_uri_split(url.c_str(), GUriFlags(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED), nullptr,
              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &error);
  const bool badPort = g_error_matches(error, G_URI_ERROR, G_URI_ERROR_BAD_PORT);
  g_clear_error(&error);
  return !badPort;
}

// libsoup 2.4 decodes a URL's host and reads it as C text, so that an encoded NUL would cut it
// short, to another host.
bool HasWholeHost(const std::string& url) {
  char* host = nullptr;
  g_uri_split(url.c_str(),
              GUriFlags(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS),
              nullptr, nullptr, &host, nullptr, nullptr, nullptr, nullptr, nullptr);
  const bool whole = !host || !strstr(host, "%00");
  g_free(host);
  return whole;
}

// libsoup 2.4 decodes a URL's user and password and answers a challenge with them, in a header line
// that the name of a digest goes into as it stands and that a line break would end; and it reads
// them as C text, which a NUL would cut short.
bool HasSendableUserInfo(const std::string& url) {
  char* userInfo = nullptr;
  g_uri_split(url.c_str(), GUriFlags(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED), nullptr,
              &userInfo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Unescaping fails on an escaped NUL.
  char* decoded = userInfo ? g_uri_unescape_string(userInfo, nullptr) : nullptr;
  const bool sendable = !userInfo || (decoded && !strpbrk(decoded, "\r\n"));
  g_free(decoded);
  g_free(userInfo);
  return sendable;
}

class Soup2Exchange final : public SoupExchange,
                            public std::enable_shared_from_this<Soup2Exchange> {
 public:
  Soup2Exchange(ExchangeRequest request, ExchangeListener& listener)
      : mRequest(std::move(request)), mListener(listener) {}

  ~Soup2Exchange() override {
    Cancel();
    if (mMessage) g_object_unref(mMessage);
  }

  bool Prepare() override;
  void Start() override;
  void Cancel() override;

  std::optional<std::string> ResponseHeader(const std::string& name) const override {
    if (!mMessage) return std::nullopt;
    const char* value =
        Soup2().soup_message_headers_get_one(mMessage->response_headers, name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  HeaderList ResponseHeaders() const override {
    HeaderList headers;
    if (!mMessage) return headers;
    SoupMessageHeadersIter iterator;
    Soup2().soup_message_headers_iter_init(&iterator, mMessage->response_headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (Soup2().soup_message_headers_iter_next(&iterator, &name, &value)) {
      headers.emplace_back(name, value);
    }
    return headers;
  }

  uint32_t Status() const override { return mMessage ? mMessage->status_code : 0; }

 private:
  // The user data of a queued message's completion, which libsoup calls exactly once, even after
  // the exchange was cancelled or destroyed.
  struct Completion {
    std::weak_ptr<Soup2Exchange> exchange;
  };

  SoupSession* NewSession() const;
  void Connect();
  void Disconnect();
  void ReleaseSession();
  std::string URL() const;

  void GotHeaders();
  void GotChunk(std::string_view piece);
  // Delivers a response that was held back, since it looked like one that the library answers
  // itself. False once the exchange has ended.
  bool ReleaseHeld();
  void Authenticate(SoupAuth* auth, bool retrying);
  void Finish();
  // Before the message goes again, to wherever a redirect pointed it.
  void KeepCredentialsHome();

  static void OnQueued(SoupSession*, SoupMessage*, gpointer data) {
    const std::unique_ptr<Completion> completion(static_cast<Completion*>(data));
    if (const auto self = completion->exchange.lock(); self && !self->mEnded) self->Finish();
  }
  static void OnGotHeaders(SoupMessage*, gpointer data) {
    static_cast<Soup2Exchange*>(data)->shared_from_this()->GotHeaders();
  }
  static void OnGotChunk(SoupMessage*, SoupBuffer* chunk, gpointer data) {
    static_cast<Soup2Exchange*>(data)->shared_from_this()->GotChunk(
        std::string_view(chunk->data, chunk->length));
  }
  static void OnWroteBodyData(SoupMessage*, SoupBuffer* chunk, gpointer data) {
    const auto self = static_cast<Soup2Exchange*>(data)->shared_from_this();
    self->mListener.BodyWritten(chunk->length);
  }
  static void OnRestarted(SoupMessage*, gpointer data) {
    auto* self = static_cast<Soup2Exchange*>(data);
    self->mHeld = false;
    self->mHeldBody.clear();
    self->KeepCredentialsHome();
  }
  static void OnAuthenticate(SoupSession*, SoupMessage* message, SoupAuth* auth, gboolean retrying,
                             gpointer data) {
    auto* self = static_cast<Soup2Exchange*>(data);
    if (message != self->mMessage) return;
    const auto kept = self->shared_from_this();
    kept->mInsideAuthenticate = true;
    kept->Authenticate(auth, retrying);
    kept->mInsideAuthenticate = false;
  }

  ExchangeRequest mRequest;
  ExchangeListener& mListener;
  SoupSession* mSession = nullptr;
  SoupMessage* mMessage = nullptr;  // our own reference
  gulong mSessionHandler = 0;
  gulong mMessageHandlers[4] = {};
  std::string mFirstURL;  // as the library read it, whose origin the credentials are for
  bool mEnded = false;
  bool mInsideSend = false;  // the session must outlive a synchronous send
  // The session's authentication holds a lock of its own until its signal has returned, which the
  // session's end would destroy held.
  bool mInsideAuthenticate = false;
  bool mHeld = false;
  std::string mHeldBody;
};

SoupSession* Soup2Exchange::NewSession() const {
  const Soup2Functions& soup = Soup2();
  if (mRequest.async) {
    return mRequest.timeout ? soup.soup_session_async_new_with_options(SOUP_SESSION_TIMEOUT,
                                                                       *mRequest.timeout, nullptr)
                            : soup.soup_session_async_new();
  }
  return mRequest.timeout ? soup.soup_session_sync_new_with_options(SOUP_SESSION_TIMEOUT,
                                                                    *mRequest.timeout, nullptr)
                          : soup.soup_session_sync_new();
}

bool Soup2Exchange::Prepare() {
  if (!IsHTTPMethod(mRequest.method) || !IsWholeURL(mRequest.url) ||
      !HasPortInRange(mRequest.url) || !HasWholeHost(mRequest.url) ||
      !HasSendableUserInfo(mRequest.url)) {
    return false;
  }
  mMessage = Soup2().soup_message_new(mRequest.method.c_str(), mRequest.url.c_str());
  if (!mMessage) return false;
  mFirstURL = URL();
  return true;
}

void Soup2Exchange::Start() {
  const Soup2Functions& soup = Soup2();
  mSession = NewSession();
  if (mRequest.decodeContent) {
    soup.soup_session_add_feature_by_type(mSession, soup.soup_content_decoder_get_type());
  }
  // These sessions take any scheme but "https" for HTTP by default, and so would follow a redirect
  // to any service at all and speak HTTP to it. Without aliases only "http" is.
  g_object_set(mSession, "http-aliases", nullptr, nullptr);
  g_object_set(mSession, "ssl-strict", gboolean{mRequest.validateCertificates}, nullptr);
  if (mRequest.validateCertificates) {
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(mSession), "ssl-use-system-ca-file")) {
      g_object_set(mSession, "ssl-use-system-ca-file", TRUE, nullptr);
    } else {
      g_object_set(mSession, "ssl-ca-file", kCertificateBundle, nullptr);
    }
  }
  if (!mRequest.followRedirects) {
    const auto flags = soup.soup_message_get_flags(mMessage) | SOUP_MESSAGE_NO_REDIRECT;
    soup.soup_message_set_flags(mMessage, static_cast<SoupMessageFlags>(flags));
  }
  soup.soup_message_body_set_accumulate(mMessage->response_body, FALSE);
  for (const auto& [name, value] : mRequest.headers) {
    soup.soup_message_headers_append(mMessage->request_headers, name.c_str(), value.c_str());
  }
  if (mRequest.announceEmptyBody) {
    soup.soup_message_headers_append(mMessage->request_headers, "Content-Length", "0");
  } else if (mRequest.contentType.empty()) {
    // The library takes a body with a type only; this one has none.
    if (!mRequest.body.empty()) {
      soup.soup_message_body_append(mMessage->request_body, SOUP_MEMORY_COPY, mRequest.body.data(),
                                    mRequest.body.size());
    }
  } else {
    soup.soup_message_set_request(mMessage, mRequest.contentType.c_str(), SOUP_MEMORY_COPY,
                                  mRequest.body.data(), mRequest.body.size());
  }
  Connect();
  if (mRequest.async) {
    // The queue takes over a reference of its own.
    g_object_ref(mMessage);
    soup.soup_session_queue_message(mSession, mMessage, OnQueued, new Completion{weak_from_this()});
    return;
  }
  const auto self = shared_from_this();
  mInsideSend = true;
  soup.soup_session_send_message(mSession, mMessage);
  mInsideSend = false;
  if (!mEnded) Finish();
  ReleaseSession();
}

void Soup2Exchange::Connect() {
  mSessionHandler = g_signal_connect(mSession, "authenticate", G_CALLBACK(OnAuthenticate), this);
  mMessageHandlers[0] = g_signal_connect(mMessage, "got-headers", G_CALLBACK(OnGotHeaders), this);
  mMessageHandlers[1] = g_signal_connect(mMessage, "got-chunk", G_CALLBACK(OnGotChunk), this);
  mMessageHandlers[2] =
      g_signal_connect(mMessage, "wrote-body-data", G_CALLBACK(OnWroteBodyData), this);
  mMessageHandlers[3] = g_signal_connect(mMessage, "restarted", G_CALLBACK(OnRestarted), this);
}

void Soup2Exchange::Disconnect() {
  if (mSessionHandler) g_signal_handler_disconnect(mSession, std::exchange(mSessionHandler, 0));
  for (gulong& handler : mMessageHandlers) {
    if (handler) g_signal_handler_disconnect(mMessage, std::exchange(handler, 0));
  }
}

void Soup2Exchange::ReleaseSession() {
  if (!mSession || mInsideSend) return;
  SoupSession* const session = std::exchange(mSession, nullptr);
  if (!mInsideAuthenticate) {
    g_object_unref(session);
    return;
  }
  g_idle_add(
      +[](gpointer session) -> gboolean {
        g_object_unref(session);
        return G_SOURCE_REMOVE;
      },
      session);
}

void Soup2Exchange::Cancel() {
  if (!mSession) return;
  const bool wasRunning = !mEnded;
  mEnded = true;
  Disconnect();
  if (wasRunning) {
    // Aborting the whole session would wait for a synchronous send to end, from inside it.
    if (mInsideSend) {
      Soup2().soup_session_cancel_message(mSession, mMessage, SOUP_STATUS_CANCELLED);
    } else {
      Soup2().soup_session_abort(mSession);
    }
  }
  ReleaseSession();
}

std::string Soup2Exchange::URL() const {
  char* text = Soup2().soup_uri_to_string(Soup2().soup_message_get_uri(mMessage), FALSE);
  std::string url = text ? text : "";
  g_free(text);
  return url;
}

void Soup2Exchange::GotHeaders() {
  mHeld = false;
  mHeldBody.clear();
  const uint32_t status = mMessage->status_code;
  if (status == SOUP_STATUS_CANCELLED) return;
  const bool followed = mRequest.followRedirects &&
                        (status == SOUP_STATUS_MOVED_PERMANENTLY || status == SOUP_STATUS_FOUND);
  if (followed || status == SOUP_STATUS_UNAUTHORIZED ||
      status == SOUP_STATUS_PROXY_AUTHENTICATION_REQUIRED) {
    mHeld = true;
    return;
  }
  mListener.HeadersArrived(URL(), status);
}

void Soup2Exchange::GotChunk(std::string_view piece) {
  if (mEnded || mMessage->status_code == SOUP_STATUS_CANCELLED) return;
  if (mHeld) {
    mHeldBody.append(piece);
    return;
  }
  if (!mListener.BodyArrived(piece)) Cancel();
}

bool Soup2Exchange::ReleaseHeld() {
  if (!mHeld) return !mEnded;
  mHeld = false;
  mListener.HeadersArrived(URL(), mMessage->status_code);
  if (mEnded) return false;
  if (!mHeldBody.empty() && !mListener.BodyArrived(std::exchange(mHeldBody, {}))) Cancel();
  return !mEnded;
}

void Soup2Exchange::Authenticate(SoupAuth* auth, bool retrying) {
  if (mEnded) return;
  // A proxy stays the same whichever server a redirect leads to.
  const bool isHome = mMessage->status_code == SOUP_STATUS_PROXY_AUTHENTICATION_REQUIRED ||
                      MayAnswerChallengeFrom(mFirstURL, URL());
  if (!retrying && isHome) {
    const char* realm = Soup2().soup_auth_get_realm(auth);
    std::string user;
    std::string password;
    const bool answer = mListener.Authenticate(realm ? realm : "", user, password);
    if (mEnded) return;
    if (answer) {
      Soup2().soup_auth_authenticate(auth, user.c_str(), password.c_str());
      return;
    }
  }
  ReleaseHeld();
}

void Soup2Exchange::KeepCredentialsHome() {
  if (SameOrigin(mFirstURL, URL())) return;
  for (const char* name : kCredentialHeaders) {
    Soup2().soup_message_headers_remove(mMessage->request_headers, name);
  }
}

void Soup2Exchange::Finish() {
  const uint32_t status = mMessage->status_code;
  if (status < 100) {
    mEnded = true;
    Disconnect();
    ReleaseSession();
    mListener.Failed(status, mMessage->reason_phrase ? mMessage->reason_phrase : "");
    return;
  }
  if (!ReleaseHeld()) return;
  mEnded = true;
  Disconnect();
  ReleaseSession();
  mListener.Completed(URL(), status);
}

}  // namespace

const Soup2Functions& Soup2() { return gSoup2.Get(); }

bool LoadLibSoup2() { return MayLoadLibSoup(2) && gSoup2.Complete() && ClaimLibSoupVersion(2); }

std::shared_ptr<SoupExchange> NewSoup2Exchange(ExchangeRequest request,
                                               ExchangeListener& listener) {
  if (!VELL_CHECK(LoadedLibSoupMajor() == 2)) return nullptr;
  return std::make_shared<Soup2Exchange>(std::move(request), listener);
}

}  // namespace vell
