// Requests over libsoup 3, whose message is reached only through functions.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/check.h"
#include "services/http/soup3_library.h"
#include "services/http/soup_exchange.h"

namespace vell {
namespace {

constinit RuntimeLibrary<Soup3Functions, Absence::kSearchAgain> gSoup3(kLibSoup3Name,
                                                                       "libsoup-3.0.so.0");

constexpr uint32_t kMovedPermanently = 301;
constexpr uint32_t kFound = 302;
constexpr uint32_t kUnauthorized = 401;
constexpr uint32_t kProxyAuthenticationRequired = 407;
constexpr size_t kReadSize = 64 * 1024;
// What is taken of a body in one turn of the main loop, at most, while more keeps arriving.
constexpr size_t kTurnSize = 16 * kReadSize;

std::string Spelled(GUri* uri) {
  char* text = g_uri_to_string(uri);
  std::string url = text ? text : "";
  g_free(text);
  return url;
}

// libsoup 3 parses a URL that names no host, and then takes it for a mistake of its caller's.
bool NamesAHost(const std::string& url) {
  GUri* uri =
      g_uri_parse(url.c_str(), GUriFlags(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED), nullptr);
  if (!uri) return true;  // for the library to refuse
  const char* host = g_uri_get_host(uri);
  const bool named = host && *host;
  g_uri_unref(uri);
  return named;
}

class Soup3Exchange final : public SoupExchange,
                            public std::enable_shared_from_this<Soup3Exchange> {
 public:
  Soup3Exchange(ExchangeRequest request, ExchangeListener& listener)
      : mRequest(std::move(request)), mListener(listener) {}

  ~Soup3Exchange() override {
    Cancel();
    if (mBody) g_bytes_unref(mBody);
    if (mFirstURI) g_uri_unref(mFirstURI);
    if (mSpelledURI) g_uri_unref(mSpelledURI);
    if (mMessage) g_object_unref(mMessage);
  }

  bool Prepare() override;
  void Start() override;
  void Cancel() override;

  std::optional<std::string> ResponseHeader(const std::string& name) const override {
    if (!mMessage) return std::nullopt;
    const Soup3Functions& soup = Soup3();
    const char* value = soup.headersGetOne(soup.messageGetResponseHeaders(mMessage), name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  HeaderList ResponseHeaders() const override {
    HeaderList headers;
    if (!mMessage) return headers;
    const Soup3Functions& soup = Soup3();
    soup.headersForeach(
        soup.messageGetResponseHeaders(mMessage),
        [](const char* name, const char* value, gpointer list) {
          static_cast<HeaderList*>(list)->emplace_back(name, value);
        },
        &headers);
    return headers;
  }

  uint32_t Status() const override { return mMessage ? Soup3().messageGetStatus(mMessage) : 0; }

 private:
  // The user data of the completion, which comes even after the exchange was cancelled.
  struct Completion {
    std::weak_ptr<Soup3Exchange> exchange;
  };

  void AttachBody();
  void Connect();
  void Disconnect();
  void ReleaseSession();
  // The message's URL as text, spelled again only when the message has gone elsewhere.
  std::string URL();

  void GotHeaders();
  bool ReleaseHeld();
  bool Authenticate(Soup3Auth* auth, bool retrying);
  void Sent(GAsyncResult* result);
  // Where the end of the body is found: in a callback of GIO's, whose call has yet to return, or in
  // a source of the exchange's own.
  enum class Inside { kLibrary, kOwnSource };
  void ReadOn(Inside inside);
  // Gives how the reads stopped.
  enum class Stop { kEnded, kWaits, kTurnTaken };
  Stop ReadWhatHasArrived(Inside inside);
  // Until the stream has more, or the next turn of the loop.
  void Await(Stop stop);
  // A piece of the body, empty at its end; no piece when the read failed.
  void Read(GBytes* piece, GError* error);
  // False when this was the end of the body, or the exchange ended.
  bool Take(std::string_view piece, Inside inside);
  void Fail(const char* reason);
  void Complete();
  // Before the message goes again, to wherever a redirect pointed it.
  void KeepCredentialsHome();

  static void OnSent(GObject*, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<Completion> completion(static_cast<Completion*>(data));
    if (const auto self = completion->exchange.lock(); self && !self->mEnded) self->Sent(result);
  }
  static void OnRead(GObject* stream, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<Completion> completion(static_cast<Completion*>(data));
    GError* error = nullptr;
    GBytes* piece = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, &error);
    if (const auto self = completion->exchange.lock(); self && !self->mEnded) {
      self->Read(piece, error);
    }
    if (piece) g_bytes_unref(piece);
    g_clear_error(&error);
  }
  static gboolean OnReadable(GObject*, gpointer data) {
    const auto self = static_cast<Soup3Exchange*>(data)->shared_from_this();
    self->StopWaiting();
    self->ReadOn(Inside::kOwnSource);
    return G_SOURCE_REMOVE;
  }
  static gboolean OnNextTurn(gpointer data) { return OnReadable(nullptr, data); }
  void StopWaiting() {
    if (mWait) {
      g_source_destroy(mWait);
      g_source_unref(std::exchange(mWait, nullptr));
    }
  }
  static gboolean OnCompleteSoon(gpointer data) {
    const auto self = static_cast<Soup3Exchange*>(data)->shared_from_this();
    self->mCompletion = 0;
    self->Complete();
    return G_SOURCE_REMOVE;
  }
  static void OnGotHeaders(Soup3Message*, gpointer data) {
    static_cast<Soup3Exchange*>(data)->shared_from_this()->GotHeaders();
  }
  static void OnRestarted(Soup3Message*, gpointer data) {
    auto* self = static_cast<Soup3Exchange*>(data);
    self->mHeld = false;
    // A stream of the body that was read is not read again: the body gets a new one, unless the
    // redirect changed the method and dropped the body.
    if (self->mBody && self->mRequest.method == Soup3().messageGetMethod(self->mMessage)) {
      self->AttachBody();
    }
    self->KeepCredentialsHome();
  }
  static gboolean OnAuthenticate(Soup3Message*, Soup3Auth* auth, gboolean retrying, gpointer data) {
    return static_cast<Soup3Exchange*>(data)->shared_from_this()->Authenticate(auth, retrying);
  }
  static gboolean OnAcceptCertificate(Soup3Message*, GTlsCertificate*, GTlsCertificateFlags,
                                      gpointer data) {
    return !static_cast<Soup3Exchange*>(data)->mRequest.validateCertificates;
  }

  ExchangeRequest mRequest;
  ExchangeListener& mListener;
  Soup3Session* mSession = nullptr;
  Soup3Message* mMessage = nullptr;
  GBytes* mBody = nullptr;  // a copy of the request body, for every stream that sends it
  GInputStream* mBodyStream = nullptr;        // the response's body
  GPollableInputStream* mPollable = nullptr;  // the same, when it can be read without waiting
  std::unique_ptr<char[]> mPiece;             // what is read without waiting goes here
  GSource* mWait = nullptr;                   // until the body stream has more
  GCancellable* mCancellable = nullptr;
  guint mCompletion = 0;  // the source that reports the end, shortly after the body was read
  gulong mHandlers[4] = {};
  GUri* mFirstURI = nullptr;    // as the library read it, whose origin the credentials are for
  GUri* mSpelledURI = nullptr;  // the one that mSpelledURL spells
  std::string mSpelledURL;
  bool mEnded = false;
  bool mInsideSend = false;
  bool mHeld = false;
};

bool Soup3Exchange::Prepare() {
  const Soup3Functions& soup = Soup3();
  if (!IsHTTPMethod(mRequest.method) || !IsWholeURL(mRequest.url) || !NamesAHost(mRequest.url)) {
    return false;
  }
  mMessage = soup.messageNew(mRequest.method.c_str(), mRequest.url.c_str());
  if (!mMessage) return false;
  mFirstURI = g_uri_ref(soup.messageGetUri(mMessage));
  return true;
}

void Soup3Exchange::Start() {
  const Soup3Functions& soup = Soup3();
  mSession = mRequest.timeout ? soup.sessionNewWithOptions("timeout", *mRequest.timeout, nullptr)
                              : soup.sessionNewWithOptions(nullptr);
  if (!mRequest.followRedirects) {
    soup.messageSetFlags(mMessage, soup.messageGetFlags(mMessage) | kSoup3NoRedirect);
  }
  Soup3MessageHeaders* headers = soup.messageGetRequestHeaders(mMessage);
  for (const auto& [name, value] : mRequest.headers) {
    soup.headersAppend(headers, name.c_str(), value.c_str());
  }
  if (mRequest.announceEmptyBody) {
    soup.headersAppend(headers, "Content-Length", "0");
  } else if (!mRequest.body.empty()) {
    if (!mRequest.contentType.empty()) {
      soup.headersSetContentType(headers, mRequest.contentType.c_str(), nullptr);
    }
    mBody = g_bytes_new(mRequest.body.data(), mRequest.body.size());
    AttachBody();
  }
  Connect();
  mCancellable = g_cancellable_new();
  if (mRequest.async) {
    soup.sessionSendAsync(mSession, mMessage, G_PRIORITY_DEFAULT, mCancellable, OnSent,
                          new Completion{weak_from_this()});
    return;
  }
  const auto self = shared_from_this();
  GError* error = nullptr;
  mInsideSend = true;
  GBytes* bytes = soup.sessionSendAndRead(mSession, mMessage, mCancellable, &error);
  mInsideSend = false;
  if (mEnded) {
    if (bytes) g_bytes_unref(bytes);
    g_clear_error(&error);
    ReleaseSession();
    return;
  }
  if (error || soup.messageGetStatus(mMessage) < 100) {
    if (bytes) g_bytes_unref(bytes);
    Fail(error ? error->message : "Connection failed, check the HTTPStatusCode.");
    g_clear_error(&error);
    return;
  }
  if (ReleaseHeld() && bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    if (data && size > 0 && !mListener.BodyArrived(std::string_view(data, size))) Cancel();
  }
  if (bytes) g_bytes_unref(bytes);
  if (!mEnded) Complete();
  ReleaseSession();
}

void Soup3Exchange::AttachBody() {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(mBody);
  // A body of no type goes without the header.
  const char* type = mRequest.contentType.empty() ? nullptr : mRequest.contentType.c_str();
  Soup3().messageSetRequestBody(mMessage, type, stream,
                                static_cast<gssize>(g_bytes_get_size(mBody)));
  g_object_unref(stream);
}

void Soup3Exchange::Connect() {
  // Unanswered, the library refuses a certificate that it does not trust.
  if (!mRequest.validateCertificates) {
    mHandlers[0] =
        g_signal_connect(mMessage, "accept-certificate", G_CALLBACK(OnAcceptCertificate), this);
  }
  mHandlers[1] = g_signal_connect(mMessage, "authenticate", G_CALLBACK(OnAuthenticate), this);
  mHandlers[2] = g_signal_connect(mMessage, "got-headers", G_CALLBACK(OnGotHeaders), this);
  mHandlers[3] = g_signal_connect(mMessage, "restarted", G_CALLBACK(OnRestarted), this);
}

void Soup3Exchange::Disconnect() {
  for (gulong& handler : mHandlers) {
    if (handler) g_signal_handler_disconnect(mMessage, std::exchange(handler, 0));
  }
  if (mCompletion) g_source_remove(std::exchange(mCompletion, 0));
  StopWaiting();
}

void Soup3Exchange::ReleaseSession() {
  if (mInsideSend) return;
  mPollable = nullptr;
  if (mBodyStream) g_object_unref(std::exchange(mBodyStream, nullptr));
  if (mSession) g_object_unref(std::exchange(mSession, nullptr));
  if (mCancellable) g_object_unref(std::exchange(mCancellable, nullptr));
}

void Soup3Exchange::Cancel() {
  if (!mEnded) {
    mEnded = true;
    Disconnect();
    if (mCancellable) g_cancellable_cancel(mCancellable);
  }
  ReleaseSession();
}

std::string Soup3Exchange::URL() {
  // The reference keeps the address from going to another URI while it is compared.
  GUri* uri = Soup3().messageGetUri(mMessage);
  if (uri != mSpelledURI) {
    if (mSpelledURI) g_uri_unref(mSpelledURI);
    mSpelledURI = g_uri_ref(uri);
    mSpelledURL = Spelled(uri);
  }
  return mSpelledURL;
}

void Soup3Exchange::GotHeaders() {
  mHeld = false;
  const uint32_t status = Soup3().messageGetStatus(mMessage);
  const bool followed =
      mRequest.followRedirects && (status == kMovedPermanently || status == kFound);
  if (followed || status == kUnauthorized || status == kProxyAuthenticationRequired) {
    mHeld = true;
    return;
  }
  mListener.HeadersArrived(URL(), status);
}

bool Soup3Exchange::ReleaseHeld() {
  if (mHeld) {
    mHeld = false;
    mListener.HeadersArrived(URL(), Soup3().messageGetStatus(mMessage));
  }
  return !mEnded;
}

bool Soup3Exchange::Authenticate(Soup3Auth* auth, bool retrying) {
  if (mEnded) return false;
  // A proxy stays the same whichever server a redirect leads to.
  const bool isHome = Soup3().messageGetStatus(mMessage) == kProxyAuthenticationRequired ||
                      MayAnswerChallengeFrom(Spelled(mFirstURI), URL());
  if (!retrying && isHome) {
    const char* realm = Soup3().authGetRealm(auth);
    std::string user;
    std::string password;
    const bool answer = mListener.Authenticate(realm ? realm : "", user, password);
    if (mEnded) return false;
    if (answer) {
      Soup3().authAuthenticate(auth, user.c_str(), password.c_str());
      return true;
    }
  }
  ReleaseHeld();
  return false;
}

void Soup3Exchange::Sent(GAsyncResult* result) {
  GError* error = nullptr;
  GInputStream* stream = Soup3().sessionSendFinish(mSession, result, &error);
  if (!stream) {
    Fail(error ? error->message : "Connection failed, check the HTTPStatusCode.");
    g_clear_error(&error);
    return;
  }
  mBodyStream = stream;
  if (G_IS_POLLABLE_INPUT_STREAM(stream) &&
      g_pollable_input_stream_can_poll(G_POLLABLE_INPUT_STREAM(stream))) {
    mPollable = G_POLLABLE_INPUT_STREAM(stream);
  }
  if (ReleaseHeld()) ReadOn(Inside::kLibrary);
}

// What has arrived is taken at once, up to some pieces in each turn of the main loop, which saves
// a turn for each piece and for the end of a small body, and leaves the loop free for other work
// between the turns of a large one. The rest is awaited on the main loop, so that a server that
// stalls holds up nothing else.
void Soup3Exchange::ReadOn(Inside inside) {
  if (!mPollable) {
    g_input_stream_read_bytes_async(mBodyStream, kReadSize, G_PRIORITY_DEFAULT, mCancellable,
                                    OnRead, new Completion{weak_from_this()});
    return;
  }
  const Stop stop = ReadWhatHasArrived(inside);
  if (stop != Stop::kEnded) Await(stop);
}

Soup3Exchange::Stop Soup3Exchange::ReadWhatHasArrived(Inside inside) {
  if (!mPiece) mPiece = std::make_unique_for_overwrite<char[]>(kReadSize);
  for (size_t taken = 0; taken < kTurnSize;) {
    GError* error = nullptr;
    const gssize count = g_pollable_input_stream_read_nonblocking(mPollable, mPiece.get(),
                                                                  kReadSize, mCancellable, &error);
    if (count < 0) {
      const bool waits = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      if (!waits) Fail(error ? error->message : "Connection failed, check the HTTPStatusCode.");
      g_clear_error(&error);
      return waits ? Stop::kWaits : Stop::kEnded;
    }
    if (!Take(std::string_view(mPiece.get(), static_cast<size_t>(count)), inside)) {
      return Stop::kEnded;
    }
    taken += static_cast<size_t>(count);
  }
  return Stop::kTurnTaken;
}

// A stream that would block has taken all that its source waits for; one that has more at hand may
// hold it where its source does not look, so it is read again in the next turn.
void Soup3Exchange::Await(Stop stop) {
  if (stop == Stop::kWaits) {
    mWait = g_pollable_input_stream_create_source(mPollable, mCancellable);
    g_source_set_callback(mWait, G_SOURCE_FUNC(OnReadable), this, nullptr);
  } else {
    mWait = g_idle_source_new();
    g_source_set_callback(mWait, OnNextTurn, this, nullptr);
  }
  g_source_set_priority(mWait, G_PRIORITY_DEFAULT);
  g_source_attach(mWait, g_main_context_get_thread_default());
}

void Soup3Exchange::Read(GBytes* piece, GError* error) {
  if (!piece) {
    Fail(error ? error->message : "Connection failed, check the HTTPStatusCode.");
    return;
  }
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(piece, &size));
  if (Take(std::string_view(data, size), Inside::kLibrary)) ReadOn(Inside::kLibrary);
}

bool Soup3Exchange::Take(std::string_view piece, Inside inside) {
  if (piece.empty()) {
    // What the application does on the end happens after GIO's callback has returned to it, in a
    // later turn of the loop and with the priority of the request's other work, which would hold
    // it up for as long as it lasts. In a source of the exchange's own it happens at once.
    if (inside == Inside::kLibrary) {
      mCompletion = g_idle_add_full(G_PRIORITY_DEFAULT, OnCompleteSoon, this, nullptr);
    } else {
      Complete();
    }
    return false;
  }
  if (!mListener.BodyArrived(piece)) Cancel();
  return !mEnded;
}

void Soup3Exchange::Fail(const char* reason) {
  const std::string text = reason;
  const uint32_t status = Soup3().messageGetStatus(mMessage);
  mEnded = true;
  Disconnect();
  ReleaseSession();
  mListener.Failed(status, text);
}

void Soup3Exchange::KeepCredentialsHome() {
  if (SameOrigin(Spelled(mFirstURI), URL())) return;
  Soup3MessageHeaders* headers = Soup3().messageGetRequestHeaders(mMessage);
  for (const char* name : kCredentialHeaders) Soup3().headersRemove(headers, name);
}

void Soup3Exchange::Complete() {
  const uint32_t status = Soup3().messageGetStatus(mMessage);
  mEnded = true;
  Disconnect();
  ReleaseSession();
  mListener.Completed(URL(), status);
}

}  // namespace

const Soup3Functions& Soup3() { return gSoup3.Get(); }

bool LoadLibSoup3() { return MayLoadLibSoup(3) && gSoup3.Complete() && ClaimLibSoupVersion(3); }

std::shared_ptr<SoupExchange> NewSoup3Exchange(ExchangeRequest request,
                                               ExchangeListener& listener) {
  if (!VELL_CHECK(LoadedLibSoupMajor() == 3)) return nullptr;
  return std::make_shared<Soup3Exchange>(std::move(request), listener);
}

}  // namespace vell
