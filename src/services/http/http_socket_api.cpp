// Vell.Net.HTTPSocket, the newer face of the HTTP client, with Texts, MemoryBlocks and
// vell.IO.FolderItems; and Vell.Net.SSLSettings.
#include <memory>
#include <string>
#include <utility>

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "core/text/text.h"
#include "services/files/vell_folder_item.h"
#include "services/http/bound_record.h"
#include "services/http/http_client.h"
#include "values/memory/memory_block.h"
#include "vell/http.h"

namespace vell {
namespace {

class HTTPSocketClient;

struct HTTPSocketData {
  std::unique_ptr<HTTPSocketClient> client;  // none without libsoup 2.4

  ~HTTPSocketData();
  void Bind(RuntimeObject* owner);

  static void RaiseNotSupported() {
    RaiseFrameworkException(FrameworkPlatformNotSupportedExceptionClass,
                            "Could not load libsoup-2.4, used by Vell.Net.HTTPSocket");
  }
};

BoundClassDecl<HTTPSocketData> HTTPSocketClass("Vell.Net.HTTPSocket");

const Event<bool(RuntimeText* realm, RuntimeText** name, RuntimeText** password)>
    kAuthenticationRequired(HTTPSocketClass, "AuthenticationRequired");
const Event<void(RuntimeObject* exception)> kError(HTTPSocketClass, "Error");
const Event<void(RuntimeText* url, int64_t status, RuntimeObject* file)> kFileReceived(
    HTTPSocketClass, "FileReceived");
const Event<void(RuntimeText* url, int64_t status)> kHeadersReceived(HTTPSocketClass,
                                                                     "HeadersReceived");
const Event<void(RuntimeText* url, int64_t status, RuntimeObject* content)> kPageReceived(
    HTTPSocketClass, "PageReceived");
const Event<void(int64_t received, int64_t total, RuntimeObject* data)> kReceiveProgress(
    HTTPSocketClass, "ReceiveProgress");
const Event<void(int64_t sent, int64_t left)> kSendProgress(HTTPSocketClass, "SendProgress");

class HTTPSocketClient final : public HttpClient {
 public:
  explicit HTTPSocketClient(RuntimeObject* owner)
      : HttpClient({.library = Library::kSoup2, .reportsPieceFirst = true}), mOwner(owner) {}

  ErrorOr<bool> Send(const TextHandle& method, const TextHandle& url, bool async) {
    const std::string methodBytes = TextToUTF8(method);
    VELL_TRY(CheckStart(methodBytes));
    ObjectHandle block = VELL_TRY(NewMemoryBlockFromBytes({}));
    StreamOpener intoBlock = IntoMemoryBlock(block.Get());
    return Start(methodBytes, TextToUTF8(url), async, 0, intoBlock, std::move(block), {});
  }

  ErrorOr<bool> SendWithFile(const TextHandle& method, const TextHandle& url, RuntimeObject* file,
                             bool async) {
    const std::string methodBytes = TextToUTF8(method);
    VELL_TRY(CheckStart(methodBytes));
    FolderItemData* data = VellFolderItemClass.GetDataIfInstance(file);
    if (!data || !data->imp) return IOFailure("This file could not be opened");
    ObjectHandle item(file);
    return Start(methodBytes, TextToUTF8(url), async, 0, IntoFile(data->imp->Path().ToStdString()),
                 item, item);
  }

 private:
  void Lock() override { RuntimeLockObject(mOwner); }
  void Unlock() override { RuntimeUnlockObject(mOwner); }

  ObjectHandle MakeInvalidArgument(const std::string& message) const override {
    return MakeFrameworkException(FrameworkInvalidArgumentExceptionClass, TextFromUTF8(message));
  }
  ObjectHandle MakeUnsupported(const std::string& message) const override {
    return MakeFrameworkException(FrameworkUnsupportedOperationExceptionClass,
                                  TextFromUTF8(message));
  }
  ObjectHandle MakeNetworkFailure(uint32_t status, const std::string& reason) const override {
    return MakeFrameworkException(FrameworkNetExceptionClass, TextFromUTF8(reason), status);
  }

  bool OnAuthenticate(const std::string& realm, std::string& user, std::string& password) override {
    RuntimeText* name = nullptr;
    RuntimeText* secret = nullptr;
    const bool answer = kAuthenticationRequired.FireReportingExceptions(
        mOwner, TextFromUTF8(realm).Get(), &name, &secret);
    user = TextToUTF8(TextHandle::Adopt(name));
    password = TextToUTF8(TextHandle::Adopt(secret));
    return answer;
  }

  void OnHeaders(const std::string& url, uint32_t status) override {
    kHeadersReceived.FireReportingExceptions(mOwner, TextFromUTF8(url).Get(), status);
  }

  bool OnPiece(uint64_t receivedBefore, int64_t total, std::string_view piece) override {
    if (!kReceiveProgress.IsHandled(mOwner)) return true;
    ErrorOr<ObjectHandle> data = NewMemoryBlockFromBytes(piece);
    if (!data.HasValue()) {
      OnError(data.Error().exception);
      return false;
    }
    kReceiveProgress.FireReportingExceptions(mOwner, static_cast<int64_t>(receivedBefore), total,
                                             data.Value().Get());
    return true;
  }

  void OnSent(uint64_t piece, uint64_t left) override {
    kSendProgress.FireReportingExceptions(mOwner, static_cast<int64_t>(piece),
                                          static_cast<int64_t>(left));
  }

  void OnDelivered(const std::string& url, uint32_t status, const ObjectHandle& target,
                   const ObjectHandle& file) override {
    const TextHandle urlText = TextFromUTF8(url);
    if (file) {
      kFileReceived.FireReportingExceptions(mOwner, urlText.Get(), status, file.Get());
    } else {
      kPageReceived.FireReportingExceptions(mOwner, urlText.Get(), status, target.Get());
    }
  }

  void OnError(const ObjectHandle& exception) override {
    kError.FireReportingExceptions(mOwner, exception.Get());
  }

  RuntimeObject* mOwner;  // not counted: the object owns this client
};

HTTPSocketData::~HTTPSocketData() = default;

void HTTPSocketData::Bind(RuntimeObject* owner) {
  if (LoadLibSoup2()) {
    client = std::make_unique<HTTPSocketClient>(owner);
  } else {
    RaiseNotSupported();
  }
}

HTTPSocketClient* ClientOrRaise(RuntimeObject* self) {
  HTTPSocketData* data = HTTPSocketClass.RecordOrRaise(self);
  if (data && !data->client) HTTPSocketData::RaiseNotSupported();
  return data ? data->client.get() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

void HTTPSocket_ClearRequestHeaders(RuntimeObject* self) {
  if (HTTPSocketClient* client = ClientOrRaise(self)) client->RequestHeaders().clear();
}

void HTTPSocket_SetRequestHeader(RuntimeObject* self, RuntimeText* name, RuntimeText* value) {
  HTTPSocketClient* client = ClientOrRaise(self);
  if (client) client->RequestHeaders().try_emplace(TextToUTF8(name), TextToUTF8(value));
}

RuntimeText* HTTPSocket_RequestHeader(RuntimeObject* self, RuntimeText* name) {
  HTTPSocketClient* client = ClientOrRaise(self);
  if (!client) return nullptr;
  const HeaderMap& headers = client->RequestHeaders();
  const auto found = headers.find(TextToUTF8(name));
  return found == headers.end() ? nullptr : TextFromUTF8(found->second).Release();
}

void HTTPSocket_SetRequestContent(RuntimeObject* self, RuntimeObject* content,
                                  RuntimeText* mimeType) {
  HTTPSocketClient* client = ClientOrRaise(self);
  if (!client) return;
  if (!content) {
    if (client->HasRequestContent()) client->ClearRequestContent();
    return;
  }
  const MemoryBlockData* block = GetMemoryBlockData(content);
  if (!block || block->Size() == 0) return;
  if (!block->KnowsSize()) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            "Can only send in MemoryBlocks with a known size.");
    return;
  }
  client->SetRequestContent(block->Bytes(), TextToUTF8(mimeType));
}

void HTTPSocket_Send(RuntimeObject* self, RuntimeText* method, RuntimeText* url, bool async) {
  HTTPSocketClient* client = ClientOrRaise(self);
  if (client) client->Send(method, url, async).RaiseIfError();
}

void HTTPSocket_SendWithFile(RuntimeObject* self, RuntimeText* method, RuntimeText* url,
                             RuntimeObject* file, bool async) {
  HTTPSocketClient* client = ClientOrRaise(self);
  if (!client) return;
  if (!file) {
    RaiseFrameworkException(NilObjectExceptionClass, "file cannot be Nil.");
    return;
  }
  client->SendWithFile(method, url, file, async).RaiseIfError();
}

RuntimeText* HTTPSocket_ResponseHeader(RuntimeObject* self, RuntimeText* name) {
  const HTTPSocketClient* client = ClientOrRaise(self);
  if (!client) return nullptr;
  if (!client->HasResponse()) {
    RaiseFrameworkException(FrameworkUnsupportedOperationExceptionClass,
                            "There is no HTTP response yet.");
    return nullptr;
  }
  const std::optional<std::string> value = client->ResponseHeader(TextToUTF8(name));
  return value ? TextFromUTF8(*value).Release() : nullptr;
}

void HTTPSocket_Disconnect(RuntimeObject* self) {
  if (HTTPSocketClient* client = ClientOrRaise(self)) client->Disconnect();
}

bool HTTPSocket_ValidateCertificates(RuntimeObject* self) {
  const HTTPSocketClient* client = ClientOrRaise(self);
  return client && client->mValidateCertificates;
}

void HTTPSocket_SetValidateCertificates(RuntimeObject* self, bool validate) {
  if (HTTPSocketClient* client = ClientOrRaise(self)) client->mValidateCertificates = validate;
}
