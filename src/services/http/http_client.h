// What URLConnection and HTTPSocket share: the request that an application prepares, the one
// request in progress, and where its body goes. Each class's record derives from HttpClient and
// turns its reports into the class's own events and values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/encoding/encoding_code.h"
#include "core/exception/error_or.h"
#include "core/object/handle.h"
#include "services/http/soup_exchange.h"
#include "services/streams/binary_stream_imp.h"

namespace vell {

// Header names are compared without regard to ASCII case.
struct HeaderNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using HeaderMap = std::map<std::string, std::string, HeaderNameLess>;

// A "Content-Length" value, or -1 when it is absent or no valid count.
int64_t ParseContentLength(const std::optional<std::string>& text);

// The encoding that a "Content-Type" names in its first "charset" field, taken as it stands, or
// kEncodingUnknown.
TextEncodingCode CharsetOf(const std::optional<std::string>& contentType);

class HttpClient : private ExchangeListener {
 public:
  enum class Library { kSoup2, kSoup3 };

  // How the two classes differ in what they ask of the library and in the order of their work.
  struct Manner {
    Library library = Library::kSoup2;
    bool hasTimeout = false;          // each request passes the timeout, 0 for none
    bool decodesContent = false;      // compressed bodies arrive decoded
    bool reportsPieceFirst = false;   // a piece is announced before it is stored
    bool returnsSyncFailure = false;  // a synchronous request raises where one in the background
                                      // reports "Error"
    bool yieldsWhileWaiting = false;  // a synchronous request lets other threads run between pieces
    bool keepsResponse = false;       // the response stays readable after its request
  };

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient() override;

  HeaderMap& RequestHeaders() { return mRequestHeaders; }
  // Non-empty content is kept with its type, unless a "Content-Type" is set already; empty
  // content drops the body and its type.
  void SetRequestContent(std::string_view content, const std::string& type);
  void ClearRequestContent();
  bool HasRequestContent() const { return !mRequestContent.empty(); }

  bool IsBusy() const { return mExchange && mLocked; }
  bool HasResponse() const { return mHasResponse; }
  uint32_t StatusCode() const { return mStatusCode; }
  std::optional<std::string> ResponseHeader(const std::string& name) const;
  // Of the last request, whatever its state; none before the first.
  HeaderList ResponseHeaders() const;

  bool mFollowRedirects = true;
  bool mValidateCertificates = true;

  // Checks that a request may start: none is in progress and the method is not empty.
  ErrorOr<bool> CheckStart(std::string_view method) const;

  // Opens the stream into which a response's body goes, once the request can be made.
  using StreamOpener = std::function<ErrorOr<std::unique_ptr<BinaryStreamImp>>()>;

  // The streams of the two kinds of request: into a MemoryBlock, which the caller keeps, and into
  // the file at a path, which opening creates or empties.
  static StreamOpener IntoMemoryBlock(RuntimeObject* block);
  static StreamOpener IntoFile(const std::string& path);

  // Starts a request whose body goes into the stream that it opens, and `target` is what the
  // application receives at the end. A synchronous one has ended on return; its failure is the
  // error when the manner says so. A URL that libsoup cannot use is an InvalidArgumentException,
  // and the stream is then not opened.
  ErrorOr<bool> Start(std::string_view method, const std::string& url, bool async, uint32_t timeout,
                      const StreamOpener& openStream, ObjectHandle target, ObjectHandle file);

  // Ends the request in progress, if there is one, without a further event. A synchronous one
  // then fails, when the manner says so, as a cancelled request.
  void Disconnect();

 protected:
  explicit HttpClient(const Manner& manner) : mManner(manner) {}

  // The language object, kept alive while a request is in progress.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  // The exceptions of this class's face.
  virtual ObjectHandle MakeInvalidArgument(const std::string& message) const = 0;
  virtual ObjectHandle MakeUnsupported(const std::string& message) const = 0;
  virtual ObjectHandle MakeNetworkFailure(uint32_t status, const std::string& reason) const = 0;

  // The events. Each may end the request or start another.
  virtual bool OnAuthenticate(const std::string& realm, std::string& user,
                              std::string& password) = 0;
  virtual void OnHeaders(const std::string& url, uint32_t status) = 0;
  // False when the piece could not be announced; the error event has fired.
  virtual bool OnPiece(uint64_t receivedBefore, int64_t total, std::string_view piece) = 0;
  virtual void OnSent(uint64_t piece, uint64_t left) = 0;
  // The request is over, and this client idle again: `target` and `file` are those given to
  // Start, with the body stored.
  virtual void OnDelivered(const std::string& url, uint32_t status, const ObjectHandle& target,
                           const ObjectHandle& file) = 0;
  virtual void OnError(const ObjectHandle& exception) = 0;

 private:
  // Keeps the language object, and so this client, alive across one report.
  class Hold;
  // What a synchronous request leaves for its caller.
  struct SyncOutcome {
    ObjectHandle failure;
  };

  bool Authenticate(const std::string& realm, std::string& user, std::string& password) override;
  void HeadersArrived(const std::string& url, uint32_t status) override;
  bool BodyArrived(std::string_view piece) override;
  void BodyWritten(uint64_t pieceLength) override;
  void Completed(const std::string& url, uint32_t status) override;
  void Failed(uint32_t status, const std::string& reason) override;

  // Ends the request with an error: the synchronous caller's, or the event's.
  void EndWithError(ObjectHandle exception);
  // Forgets the request, and gives whether the request's own lock is still to be released.
  bool Finish();

  const Manner mManner;
  HeaderMap mRequestHeaders;
  std::string mRequestContent;
  std::shared_ptr<SoupExchange> mExchange;  // the last request's, until the next one starts
  std::unique_ptr<BinaryStreamImp> mStream;
  ObjectHandle mTarget;
  ObjectHandle mFile;
  SyncOutcome* mSyncOutcome = nullptr;  // the caller of the synchronous request in progress
  uint64_t mBytesReceived = 0;
  uint64_t mBytesSent = 0;
  // Of the body that this request sends, which the application may replace meanwhile.
  uint64_t mBodyLength = 0;
  int64_t mContentLength = -1;
  uint32_t mStatusCode = 0;
  bool mHasResponse = false;
  bool mResponseStarted = false;  // a response of this request had headers already
  bool mAsync = false;
  uint64_t mGeneration = 0;  // changes whenever a request starts or ends
  bool mLocked = false;      // the request holds its lock on the language object
};

}  // namespace vell
