// One HTTP request carried out by libsoup, which the run time opens when it is first needed, in
// either of its two major versions but never both in one process. Nothing here names a libsoup
// type: each version's exchange lives in a source file of its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vell {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Whether a libsoup of that major version can serve this process: it is installed, and the other
// one was not loaded first, by the run time or by anything else in the process. The first that is
// loaded settles the version for good; a version that was not found is looked for again at the next
// call.
bool LoadLibSoup2();
bool LoadLibSoup3();

// Only the loaders take a version; tests of what the program does without libsoup withhold it.
inline constexpr const char* kLibSoup2Name = "libsoup-2.4";
inline constexpr const char* kLibSoup3Name = "libsoup-3";
// Their versions' file names, which the dynamic linker finds on any processor.
inline constexpr const char* kLibSoup2File = "libsoup-2.4.so.1";
inline constexpr const char* kLibSoup3File = "libsoup-3.0.so.0";

struct ExchangeRequest {
  std::string method;  // upper case
  std::string url;
  HeaderList headers;  // sent in this order
  std::string body;
  std::string contentType;         // empty names none
  bool announceEmptyBody = false;  // sends "Content-Length: 0"
  bool async = true;
  std::optional<uint32_t> timeout;  // seconds; none leaves the library's default
  bool decodeContent = false;
  bool followRedirects = true;
  bool validateCertificates = true;
};

// What an exchange reports, always on the thread that runs the request. A report may end the
// exchange (Cancel), which the exchange notices before it goes on.
class ExchangeListener {
 public:
  virtual ~ExchangeListener() = default;

  // The server asks for credentials; true answers with them.
  virtual bool Authenticate(const std::string& realm, std::string& user, std::string& password) = 0;
  // The headers of a response that is delivered: every one but a redirect that the library follows
  // and a challenge that is answered.
  virtual void HeadersArrived(const std::string& url, uint32_t status) = 0;
  // A piece of the body of the response whose headers arrived last. False ends the exchange with
  // the error that the listener has reported.
  virtual bool BodyArrived(std::string_view piece) = 0;
  virtual void BodyWritten(uint64_t pieceLength) = 0;
  // The exchange ends with one of these.
  virtual void Completed(const std::string& url, uint32_t status) = 0;
  // No HTTP response: `status` is libsoup's, below 100.
  virtual void Failed(uint32_t status, const std::string& reason) = 0;
};

class SoupExchange {
 public:
  virtual ~SoupExchange() = default;

  // Makes the request's message. False, with nothing else done, when libsoup cannot make one of the
  // method and URL.
  virtual bool Prepare() = 0;
  // Starts the request, once it is prepared. A synchronous one has ended when this returns.
  virtual void Start() = 0;

  // Ends the request without a further report. Idempotent.
  virtual void Cancel() = 0;

  // Of the last response, which stays readable after the request.
  virtual std::optional<std::string> ResponseHeader(const std::string& name) const = 0;
  virtual HeaderList ResponseHeaders() const = 0;
  virtual uint32_t Status() const = 0;
};

// Each needs its version loaded. The listener outlives the exchange.
std::shared_ptr<SoupExchange> NewSoup2Exchange(ExchangeRequest request, ExchangeListener& listener);
std::shared_ptr<SoupExchange> NewSoup3Exchange(ExchangeRequest request, ExchangeListener& listener);

// The major version that this process has loaded, or 0.
int LoadedLibSoupMajor();
// False when the process has settled on the other version, or holds a libsoup of the other version
// already, whoever loaded it.
bool MayLoadLibSoup(int major);
// Claims the process for a version; false when the other one has it.
bool ClaimLibSoupVersion(int major);

// Whether a method may stand in a request line: an HTTP token. libsoup sends whatever it is given
// there, so that a space or a line break in it would make the request another one.
constexpr bool IsHTTPMethod(std::string_view method) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  const auto isTokenByte = [&](char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || kSymbols.find(byte) != std::string_view::npos;
  };
  return !method.empty() && std::ranges::all_of(method, isTokenByte);
}

// Whether a URL reaches libsoup whole: the library reads it as C text, which a NUL would cut short,
// to another URL.
constexpr bool IsWholeURL(std::string_view url) { return url.find('\0') == std::string_view::npos; }

// The request headers in which an application hands over its credentials. They are meant for the
// server that it asked, so a redirect to another origin drops them.
inline constexpr const char* kCredentialHeaders[] = {"Authorization", "Cookie"};

// Whether two absolute URLs share scheme, host and port, a missing port being the scheme's own.
// A URL that does not parse shares nothing.
bool SameOrigin(const std::string& first, const std::string& second);

// Whether the application, which sent its request to `asked`, is asked for its credentials when a
// redirect has led to `challenger`: it gives them for the server that it asked, unaware of any
// other, since it learns of nothing but the realm that the challenger names. The same host over
// HTTPS is that server still.
bool MayAnswerChallengeFrom(const std::string& asked, const std::string& challenger);

// The URL as a message may show it: without the password of its user, if it names one.
std::string URLWithoutPassword(std::string_view url);

}  // namespace vell
