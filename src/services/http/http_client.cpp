#include "services/http/http_client.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "base/check.h"
#include "core/encoding/encoding_names.h"
#include "core/string/string.h"
#include "services/streams/binary_stream_imp.h"
#include "services/streams/file_stream.h"
#include "services/streams/memory_block_stream.h"
#include "vell/thread.h"

namespace vell {
namespace {

std::string ASCIIUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view TrimSpacesAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// libsoup 2.4's own status and reason for a request that was cancelled.
constexpr uint32_t kCancelledStatus = 1;
constexpr char kCancelledReason[] = "Cancelled";

bool SendsEmptyBody(const std::string& upperMethod) {
  return upperMethod == "POST" || upperMethod == "PUT" || upperMethod == "PATCH";
}

// A name or value that would end the header's line or name another header. libsoup takes one for
// its caller's mistake and leaves the header out. It reads both as C text, so that a NUL would cut
// the header short.
bool BreaksHeaderLine(std::string_view text, std::string_view breaks) {
  return text.find_first_of(breaks) != std::string_view::npos;
}

bool IsSendable(const std::pair<const std::string, std::string>& header) {
  using namespace std::string_view_literals;
  return !header.first.empty() && !BreaksHeaderLine(header.first, " \t\r\n:\0"sv) &&
         !BreaksHeaderLine(header.second, "\r\n\0"sv);
}

}  // namespace

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
  // The whole of each name: one that holds a NUL is not the name in front of it.
  const auto lower = [](char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  };
  return std::ranges::lexicographical_compare(a, b, {}, lower, lower);
}

int64_t ParseContentLength(const std::optional<std::string>& text) {
  // Only digits: the number reader would also take a sign.
  if (!text || text->empty() || text->front() < '0' || text->front() > '9') return -1;
  int64_t length = -1;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, length);
  if (error != std::errc() || stop != end) return -1;
  return length;
}

TextEncodingCode CharsetOf(const std::optional<std::string>& contentType) {
  if (!contentType) return kEncodingUnknown;
  std::string_view rest = *contentType;
  while (true) {
    const size_t end = rest.find(';');
    const std::string_view field = TrimSpacesAndTabs(rest.substr(0, end));
    if (field.size() >= 7 && strncasecmp(field.data(), "charset", 7) == 0) {
      const size_t equals = field.find('=');
      if (equals == std::string_view::npos) return kEncodingUnknown;
      const std::string_view name = TrimSpacesAndTabs(field.substr(equals + 1));
      return EncodingAtPosition(PositionOfEncodingName(string(name, kEncodingASCII)));
    }
    if (end == std::string_view::npos) return kEncodingUnknown;
    rest.remove_prefix(end + 1);
  }
}

class HttpClient::Hold {
 public:
  explicit Hold(HttpClient& client) : mClient(client) { mClient.Lock(); }
  Hold(const Hold&) = delete;
  // The client may be gone after this.
  ~Hold() { mClient.Unlock(); }

 private:
  HttpClient& mClient;
};

HttpClient::~HttpClient() {
  if (mExchange) mExchange->Cancel();
}

void HttpClient::SetRequestContent(std::string_view content, const std::string& type) {
  if (content.empty()) {
    ClearRequestContent();
    return;
  }
  mRequestHeaders.try_emplace("Content-Type", type);
  mRequestContent.assign(content);
}

void HttpClient::ClearRequestContent() {
  mRequestHeaders.erase("Content-Type");
  mRequestContent.clear();
}

std::optional<std::string> HttpClient::ResponseHeader(const std::string& name) const {
  return mExchange ? mExchange->ResponseHeader(name) : std::nullopt;
}

HeaderList HttpClient::ResponseHeaders() const {
  return mExchange ? mExchange->ResponseHeaders() : HeaderList();
}

ErrorOr<bool> HttpClient::CheckStart(std::string_view method) const {
  if (IsBusy()) {
    return Failure{MakeUnsupported("A request is already in progress.")};
  }
  if (method.empty()) return Failure{MakeInvalidArgument("HTTP method cannot be empty")};
  return true;
}

HttpClient::StreamOpener HttpClient::IntoMemoryBlock(RuntimeObject* block) {
  return [block]() -> ErrorOr<std::unique_ptr<BinaryStreamImp>> {
    return std::unique_ptr<BinaryStreamImp>(std::make_unique<MemoryBlockStreamImp>(block));
  };
}

HttpClient::StreamOpener HttpClient::IntoFile(const std::string& path) {
  return [path]() -> ErrorOr<std::unique_ptr<BinaryStreamImp>> {
    auto stream = std::make_unique<FileIOStreamPOSIXImp>();
    VELL_TRY(stream->OpenForPieces(path));
    return std::unique_ptr<BinaryStreamImp>(std::move(stream));
  };
}

ErrorOr<bool> HttpClient::Start(std::string_view method, const std::string& url, bool async,
                                uint32_t timeout, const StreamOpener& openStream,
                                ObjectHandle target, ObjectHandle file) {
  ExchangeRequest request;
  request.method = ASCIIUpper(method);
  request.url = url;
  // The application's headers may come from outside: one that libsoup cannot send stays out.
  std::ranges::copy_if(mRequestHeaders, std::back_inserter(request.headers), IsSendable);
  if (mRequestContent.empty()) {
    request.announceEmptyBody = SendsEmptyBody(request.method);
  } else if (const auto type = mRequestHeaders.find("Content-Type");
             type != mRequestHeaders.end()) {
    request.body = mRequestContent;
    if (IsSendable(*type)) request.contentType = type->second;
    // An empty type names none, on either library.
    if (request.contentType.empty()) {
      std::erase_if(request.headers, [](const auto& header) {
        return strcasecmp(header.first.c_str(), "Content-Type") == 0;
      });
    }
  }
  // How the body is framed follows from the body that goes, which is known here. libsoup 2.4 would
  // send the application's own framing beside or instead of it, so that the server read the body
  // short or waited for more, and would itself wait for ever for a body that it was not given.
  std::erase_if(request.headers, [](const auto& header) {
    return strcasecmp(header.first.c_str(), "Content-Length") == 0 ||
           strcasecmp(header.first.c_str(), "Transfer-Encoding") == 0;
  });
  request.async = async;
  if (mManner.hasTimeout) request.timeout = timeout;
  request.decodeContent = mManner.decodesContent;
  request.followRedirects = mFollowRedirects;
  request.validateCertificates = mValidateCertificates;

  const std::string upperMethod = request.method;
  const uint64_t bodyLength = request.body.size();
  std::shared_ptr<SoupExchange> exchange = mManner.library == Library::kSoup2
                                               ? NewSoup2Exchange(std::move(request), *this)
                                               : NewSoup3Exchange(std::move(request), *this);
  if (!exchange) return true;
  if (!exchange->Prepare()) {
    mExchange.reset();
    mStatusCode = 0;
    mHasResponse = false;
    return Failure{MakeInvalidArgument(url.empty()
                                           ? "URL cannot be empty"
                                           : "Could not construct message '" + upperMethod +
                                                 "' with URL at " + URLWithoutPassword(url))};
  }
  // Only now, since opening a file empties it.
  std::unique_ptr<BinaryStreamImp> stream = VELL_TRY(openStream());

  mExchange = exchange;
  mStream = std::move(stream);
  mTarget = std::move(target);
  mFile = std::move(file);
  SyncOutcome outcome;
  mSyncOutcome = async ? nullptr : &outcome;
  mBytesReceived = 0;
  mBytesSent = 0;
  mBodyLength = bodyLength;
  mContentLength = -1;
  mStatusCode = 0;
  mHasResponse = false;
  mResponseStarted = false;
  mAsync = async;
  ++mGeneration;
  mLocked = true;
  Lock();
  exchange->Start();
  if (outcome.failure) return Failure{std::move(outcome.failure)};
  return true;
}

void HttpClient::Disconnect() {
  if (!mLocked) return;
  if (mExchange) mExchange->Cancel();
  SyncOutcome* const caller = mManner.returnsSyncFailure ? mSyncOutcome : nullptr;
  const bool locked = Finish();
  // The caller would otherwise take what an earlier request left for the body of this one.
  if (caller) caller->failure = MakeNetworkFailure(kCancelledStatus, kCancelledReason);
  if (!mManner.keepsResponse) mHasResponse = false;
  if (locked) Unlock();
}

bool HttpClient::Finish() {
  ++mGeneration;
  mSyncOutcome = nullptr;
  mStream.reset();
  mTarget = {};
  mFile = {};
  mBytesReceived = 0;
  mBytesSent = 0;
  return std::exchange(mLocked, false);
}

bool HttpClient::Authenticate(const std::string& realm, std::string& user, std::string& password) {
  using namespace std::string_view_literals;
  const Hold hold(*this);
  if (!OnAuthenticate(realm, user, password)) return false;
  // Some schemes put the name into a header line as it stands, where a line break would make other
  // headers; and libsoup reads both as C text, which a NUL would cut short.
  return !BreaksHeaderLine(user, "\r\n\0"sv) && !BreaksHeaderLine(password, "\r\n\0"sv);
}

void HttpClient::HeadersArrived(const std::string& url, uint32_t status) {
  const Hold hold(*this);
  if (!mStream) return;
  // A response that the library went on from (a redirect) leaves nothing in front of the next.
  if (mResponseStarted && mBytesReceived > 0) {
    mBytesReceived = 0;
    ErrorOr<bool> emptied = mStream->SetLength(0);
    if (emptied.HasValue()) emptied = mStream->SetPosition(0);
    if (!emptied.HasValue()) {
      EndWithError(std::move(emptied.Error().exception));
      return;
    }
  }
  mResponseStarted = true;
  mHasResponse = true;
  mStatusCode = status;
  mContentLength = ParseContentLength(ResponseHeader("Content-Length"));
  OnHeaders(url, status);
}

bool HttpClient::BodyArrived(std::string_view piece) {
  const Hold hold(*this);
  if (!mStream || !mHasResponse) return true;
  const uint64_t generation = mGeneration;
  const uint64_t before = mBytesReceived;
  if (mManner.reportsPieceFirst) {
    if (!OnPiece(before, mContentLength, piece)) {
      if (generation == mGeneration) Disconnect();
      return false;
    }
    if (generation != mGeneration) return true;
  }
  ErrorOr<bool> written = mStream->WriteBytes(piece);
  if (!written.HasValue()) {
    EndWithError(std::move(written.Error().exception));
    return false;
  }
  mBytesReceived += piece.size();
  if (!mManner.reportsPieceFirst) {
    // Over libsoup 3 the pieces are those of the client's own reads, of no meaning to the caller.
    if (mManner.library == Library::kSoup2) OnPiece(before, mContentLength, piece);
    if (!mAsync && mManner.yieldsWhileWaiting && generation == mGeneration) YieldToNextThread();
  }
  return true;
}

void HttpClient::BodyWritten(uint64_t pieceLength) {
  const Hold hold(*this);
  if (!mLocked || mBytesSent >= mBodyLength) return;
  mBytesSent += std::min(pieceLength, mBodyLength - mBytesSent);
  OnSent(pieceLength, mBodyLength - mBytesSent);
}

void HttpClient::Completed(const std::string& url, uint32_t status) {
  mStatusCode = status;
  if (!mStream) {
    if (Finish()) Unlock();
    return;
  }
  // Closing a file writes what it still holds, which can fail.
  ErrorOr<bool> closed = mStream->Close();
  if (!closed.HasValue()) {
    EndWithError(std::move(closed.Error().exception));
    return;
  }
  const ObjectHandle target = mTarget;
  const ObjectHandle file = mFile;
  const bool locked = Finish();
  OnDelivered(url, status, target, file);
  if (!mManner.keepsResponse && !mLocked) mHasResponse = false;
  if (locked) Unlock();
}

void HttpClient::Failed(uint32_t status, const std::string& reason) {
  if (mManner.library == Library::kSoup3 || mAsync) mStatusCode = status;
  EndWithError(MakeNetworkFailure(status, reason));
}

void HttpClient::EndWithError(ObjectHandle exception) {
  if (mExchange) mExchange->Cancel();
  SyncOutcome* const caller = mManner.returnsSyncFailure ? mSyncOutcome : nullptr;
  const bool locked = Finish();
  if (caller) {
    caller->failure = std::move(exception);
  } else {
    OnError(exception);
  }
  if (!mManner.keepsResponse && !mLocked) mHasResponse = false;
  if (locked) Unlock();
}

}  // namespace vell
