// URLConnection: the classic face of the HTTP client, with Strings and classic FolderItems.
#include <memory>
#include <string>
#include <utility>

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "core/string/string.h"
#include "services/files/vell_folder_item.h"
#include "services/http/bound_record.h"
#include "services/http/http_client.h"
#include "values/array/array.h"
#include "values/memory/memory_block.h"
#include "vell/http.h"

namespace vell {
namespace {

string UTF8String(std::string_view text) {
  string value(text, kEncodingASCII);
  if (!value.IsASCII()) value.SetEncoding(kEncodingUTF8);
  return value;
}

ObjectHandle ExceptionWithMessage(const ClassDeclBase& decl, std::string_view message,
                                  int64_t errorNumber = 0) {
  ObjectHandle exception = MakeFrameworkException(decl, {}, errorNumber);
  if (RuntimeExceptionObject* data = RuntimeExceptionClass.GetData(exception)) {
    data->message = UTF8String(message);
  }
  return exception;
}

class URLConnectionClient;

struct URLConnectionData {
  std::unique_ptr<URLConnectionClient> client;  // none without a libsoup

  ~URLConnectionData();
  void Bind(RuntimeObject* owner);

  static void RaiseNotSupported() {
    RaiseExceptionWithMessage(PlatformNotSupportedExceptionClass,
                              "Could not load libsoup-2.4, used by URLConnection.");
  }
};

BoundClassDecl<URLConnectionData> URLConnectionClass("URLConnection");

const Event<bool(stringStorage* realm, stringStorage** name, stringStorage** password)>
    kAuthenticationRequested(URLConnectionClass, "AuthenticationRequested");
const Event<void(stringStorage* url, int64_t status, stringStorage* content)> kContentReceived(
    URLConnectionClass, "ContentReceived");
const Event<void(RuntimeObject* exception)> kError(URLConnectionClass, "Error");
const Event<void(stringStorage* url, int64_t status, RuntimeObject* file)> kFileReceived(
    URLConnectionClass, "FileReceived");
const Event<void(stringStorage* url, int64_t status)> kHeadersReceived(URLConnectionClass,
                                                                       "HeadersReceived");
const Event<void(int64_t received, int64_t total, stringStorage* data)> kReceivingProgressed(
    URLConnectionClass, "ReceivingProgressed");
const Event<void(int64_t sent, int64_t left)> kSendingProgressed(URLConnectionClass,
                                                                 "SendingProgressed");

class URLConnectionClient final : public HttpClient {
 public:
  URLConnectionClient(RuntimeObject* owner, Library library)
      : HttpClient({.library = library,
                    .hasTimeout = true,
                    .decodesContent = library == Library::kSoup2,
                    .returnsSyncFailure = true,
                    .yieldsWhileWaiting = library == Library::kSoup2,
                    .keepsResponse = true}),
        mOwner(owner) {}

  // The body of this request, though a handler of it sends another one meanwhile.
  ErrorOr<string> SendSync(const string& method, const string& url, uint32_t timeout) {
    string body;
    string* const outer = std::exchange(mSyncBody, &body);
    ErrorOr<bool> sent = Send(method, url, timeout, false);
    mSyncBody = outer;
    if (!sent.HasValue()) return std::move(sent.Error());
    return body;
  }

  ErrorOr<bool> Send(const string& method, const string& url, uint32_t timeout, bool async) {
    VELL_TRY(CheckStart(method.View()));
    ObjectHandle block = VELL_TRY(NewMemoryBlockFromBytes({}));
    StreamOpener intoBlock = IntoMemoryBlock(block.Get());
    return Start(method.ToStdString(), url.ToStdString(), async, timeout, intoBlock,
                 std::move(block), {});
  }

  ErrorOr<bool> SendWithFile(const string& method, const string& url, RuntimeObject* file,
                             uint32_t timeout, bool async) {
    VELL_TRY(CheckStart(method.View()));
    // An item inside a virtual volume has no file on disk to write.
    ObjectHandle item = FrameworkFolderItemFromClassic(file);
    FolderItemData* data = VellFolderItemClass.GetDataIfInstance(item.Get());
    if (!data || !data->imp) return IOFailure("This file could not be opened");
    return Start(method.ToStdString(), url.ToStdString(), async, timeout,
                 IntoFile(data->imp->Path().ToStdString()), ObjectHandle(file), std::move(item));
  }

 private:
  void Lock() override { RuntimeLockObject(mOwner); }
  void Unlock() override { RuntimeUnlockObject(mOwner); }

  ObjectHandle MakeInvalidArgument(const std::string& message) const override {
    return ExceptionWithMessage(InvalidArgumentExceptionClass, message);
  }
  ObjectHandle MakeUnsupported(const std::string& message) const override {
    return ExceptionWithMessage(UnsupportedOperationExceptionClass, message);
  }
  ObjectHandle MakeNetworkFailure(uint32_t status, const std::string& reason) const override {
    return ExceptionWithMessage(NetworkExceptionClass, reason, status);
  }

  bool OnAuthenticate(const std::string& realm, std::string& user, std::string& password) override {
    stringStorage* name = nullptr;
    stringStorage* secret = nullptr;
    const bool answer = kAuthenticationRequested.FireReportingExceptions(
        mOwner, UTF8String(realm).Get(), &name, &secret);
    string nameHeld;
    nameHeld.Adopt(name);
    string secretHeld;
    secretHeld.Adopt(secret);
    user = nameHeld.ToStdString();
    password = secretHeld.ToStdString();
    return answer;
  }

  void OnHeaders(const std::string& url, uint32_t status) override {
    kHeadersReceived.FireReportingExceptions(mOwner, UTF8String(url).Get(), status);
  }

  bool OnPiece(uint64_t receivedBefore, int64_t total, std::string_view piece) override {
    if (kReceivingProgressed.IsHandled(mOwner)) {
      const string data(piece, kEncodingUnknown);
      kReceivingProgressed.FireReportingExceptions(mOwner, static_cast<int64_t>(receivedBefore),
                                                   total, data.Get());
    }
    return true;
  }

  void OnSent(uint64_t piece, uint64_t left) override {
    kSendingProgressed.FireReportingExceptions(mOwner, static_cast<int64_t>(piece),
                                               static_cast<int64_t>(left));
  }

  void OnDelivered(const std::string& url, uint32_t status, const ObjectHandle& target,
                   const ObjectHandle& file) override {
    const string urlText = UTF8String(url);
    if (file) {
      kFileReceived.FireReportingExceptions(mOwner, urlText.Get(), status, target.Get());
      return;
    }
    const MemoryBlockData* block = GetMemoryBlockData(target.Get());
    if (!block) return;
    mContent = string(block->Bytes(), CharsetOf(ResponseHeader("Content-Type")));
    if (mSyncBody) *std::exchange(mSyncBody, nullptr) = mContent;
    // The handler's own, though it sends again and so replaces the connection's content.
    const string content = mContent;
    kContentReceived.FireReportingExceptions(mOwner, urlText.Get(), status, content.Get());
  }

  void OnError(const ObjectHandle& exception) override {
    kError.FireReportingExceptions(mOwner, exception.Get());
  }

  RuntimeObject* mOwner;  // not counted: the object owns this client
  string mContent;
  string* mSyncBody = nullptr;  // where the synchronous request in progress leaves its body
};

URLConnectionData::~URLConnectionData() = default;

void URLConnectionData::Bind(RuntimeObject* owner) {
  // libsoup 3 is preferred, unless an HTTPSocket has settled this process on libsoup 2.4.
  if (LoadLibSoup3()) {
    client = std::make_unique<URLConnectionClient>(owner, HttpClient::Library::kSoup3);
  } else if (LoadLibSoup2()) {
    client = std::make_unique<URLConnectionClient>(owner, HttpClient::Library::kSoup2);
  } else {
    RaiseNotSupported();
  }
}

URLConnectionClient* ClientOrRaise(RuntimeObject* self) {
  URLConnectionData* data = URLConnectionClass.RecordOrRaise(self);
  if (data && !data->client) URLConnectionData::RaiseNotSupported();
  return data ? data->client.get() : nullptr;
}

uint32_t TimeoutSeconds(int64_t timeout) { return static_cast<uint32_t>(timeout); }

}  // namespace
}  // namespace vell

using namespace vell;

void URLConnection_ClearRequestHeaders(RuntimeObject* self) {
  if (URLConnectionClient* client = ClientOrRaise(self)) client->RequestHeaders().clear();
}

void URLConnection_SetRequestHeader(RuntimeObject* self, stringStorage* name,
                                    stringStorage* value) {
  URLConnectionClient* client = ClientOrRaise(self);
  if (!client) return;
  client->RequestHeaders()[string(name).ToStdString()] = string(value).ToStdString();
}

stringStorage* URLConnection_RequestHeader(RuntimeObject* self, stringStorage* name) {
  URLConnectionClient* client = ClientOrRaise(self);
  if (!client) return nullptr;
  const HeaderMap& headers = client->RequestHeaders();
  const auto found = headers.find(string(name).ToStdString());
  return UTF8String(found == headers.end() ? std::string_view() : found->second).Release();
}

void URLConnection_SetRequestContent(RuntimeObject* self, stringStorage* content,
                                     stringStorage* mimeType) {
  URLConnectionClient* client = ClientOrRaise(self);
  if (client) client->SetRequestContent(string(content).View(), string(mimeType).ToStdString());
}

void URLConnection_Send(RuntimeObject* self, stringStorage* method, stringStorage* url,
                        int64_t timeout, bool async) {
  URLConnectionClient* client = ClientOrRaise(self);
  if (client)
    client->Send(string(method), string(url), TimeoutSeconds(timeout), async).RaiseIfError();
}

stringStorage* URLConnection_SendSync(RuntimeObject* self, stringStorage* method,
                                      stringStorage* url, int64_t timeout) {
  URLConnectionClient* client = ClientOrRaise(self);
  if (!client) return nullptr;
  // A handler of the request may let go of the object, whose body is still the caller's.
  const ObjectHandle keepAlive(self);
  ErrorOr<string> body = client->SendSync(string(method), string(url), TimeoutSeconds(timeout));
  if (body.RaiseIfError()) return nullptr;
  return body.Value().Retain();
}

void URLConnection_SendWithFile(RuntimeObject* self, stringStorage* method, stringStorage* url,
                                RuntimeObject* file, int64_t timeout, bool async) {
  URLConnectionClient* client = ClientOrRaise(self);
  if (!client) return;
  if (!file) {
    RaiseExceptionWithMessage(NilObjectExceptionClass, "file cannot be Nil.");
    return;
  }
  client->SendWithFile(string(method), string(url), file, TimeoutSeconds(timeout), async)
      .RaiseIfError();
}

void URLConnection_Disconnect(RuntimeObject* self) {
  if (URLConnectionClient* client = ClientOrRaise(self)) client->Disconnect();
}

int64_t URLConnection_HTTPStatusCode(RuntimeObject* self) {
  const URLConnectionClient* client = ClientOrRaise(self);
  return client ? client->StatusCode() : 0;
}

stringStorage* URLConnection_ResponseHeader(RuntimeObject* self, stringStorage* name) {
  const URLConnectionClient* client = ClientOrRaise(self);
  if (!client) return nullptr;
  if (!client->HasResponse()) {
    RaiseExceptionWithMessage(UnsupportedOperationExceptionClass, "There is no HTTP response yet.");
    return nullptr;
  }
  const std::optional<std::string> value = client->ResponseHeader(string(name).ToStdString());
  return value ? UTF8String(*value).Release() : nullptr;
}

RuntimeArray* URLConnection_ResponseHeaders(RuntimeObject* self) {
  const URLConnectionClient* client = ClientOrRaise(self);
  if (!client) return nullptr;
  std::vector<string> pairs;
  for (const auto& [name, value] : client->ResponseHeaders()) {
    pairs.emplace_back(name, kEncodingASCII);
    pairs.emplace_back(value, kEncodingASCII);
  }
  return MakeArray(pairs).Release();
}

bool URLConnection_FollowRedirects(RuntimeObject* self) {
  const URLConnectionClient* client = ClientOrRaise(self);
  return client && client->mFollowRedirects;
}

void URLConnection_SetFollowRedirects(RuntimeObject* self, bool follow) {
  if (URLConnectionClient* client = ClientOrRaise(self)) client->mFollowRedirects = follow;
}

bool URLConnection_ValidateCertificates(RuntimeObject* self) {
  const URLConnectionClient* client = ClientOrRaise(self);
  return client && client->mValidateCertificates;
}

void URLConnection_SetValidateCertificates(RuntimeObject* self, bool validate) {
  if (URLConnectionClient* client = ClientOrRaise(self)) client->mValidateCertificates = validate;
}
