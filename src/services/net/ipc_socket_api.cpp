// The language class IPCSocket.

#include "vell/ipc_socket.h"

#include <memory>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "services/net/ipc_socket.h"
#include "services/net/socket_errors.h"
#include "services/net/socket_records.h"

namespace vell {
namespace {

class IPCSocketEvents;

struct IPCSocketData : RuntimeObject {
  std::unique_ptr<IPCSocketEvents> events;
  std::unique_ptr<IPCSocket> imp;
  string path;
  int64_t lastErrorCode = 0;
};

ClassDecl<IPCSocketData> IPCSocketClass("IPCSocket");
const Event<void()> kConnected(IPCSocketClass, "Connected");
const Event<void()> kDataAvailable(IPCSocketClass, "DataAvailable");
const Event<void(RuntimeObject* error)> kError(IPCSocketClass, "Error");

// The object owns this, and each event holds the object: a handler may drop it. Like the other
// sockets' handlers, each starts with nothing pending from the one before.
class IPCSocketEvents final : public IPCSocketDelegate {
 public:
  explicit IPCSocketEvents(RuntimeObject* owner) : mOwner(owner) {}

  void Connected(IPCSocket&) override { kConnected.FireInTurn(mOwner); }
  void DataAvailable(IPCSocket&) override { kDataAvailable.FireInTurn(mOwner); }

  void Error(IPCSocket&, int64_t code) override {
    const ObjectHandle keepAlive(mOwner);
    IPCSocketClass.GetData(mOwner)->lastErrorCode = code;
    if (!kError.IsHandled(mOwner)) return;
    kError.FireInTurn(mOwner, MakeFrameworkException(RuntimeExceptionClass, {}, code).Get());
  }

 private:
  RuntimeObject* mOwner;
};

// The descriptor's and the queues' counts report a missing object as "obj", the rest as "ctl".
IPCSocket* ImpOf(RuntimeObject* self, const char* missing = "ctl") {
  const IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(data, missing) || !VELL_CHECK_AS(data->imp, "ctl->mImp")) return nullptr;
  return data->imp.get();
}

template <typename Start>
void StartWithPath(RuntimeObject* self, Start start) {
  IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(data, "ctl") || !data->imp) return;
  if (data->path.IsEmpty()) return data->events->Error(*data->imp, kSocketInvalidState);
  data->imp->SetPath(data->path);
  start(*data->imp);
}

}  // namespace
}  // namespace vell

using namespace vell;

void IPCSocketInitializer(RuntimeObject* self) {
  IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(data, "ctl")) return;
  data->events = std::make_unique<IPCSocketEvents>(self);
  data->imp = std::make_unique<IPCSocket>(data->events.get());
}

void IPCSocketFinalizer(RuntimeObject* self) {
  IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(data, "ctl")) return;
  data->path = {};
  data->imp.reset();
  data->events.reset();
}

stringStorage* IPCSocketPathGetter(RuntimeObject* self) {
  const IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  return VELL_CHECK_AS(data, "ctl") ? data->path.Retain() : nullptr;
}

void IPCSocketPathSetter(RuntimeObject* self, stringStorage* path) {
  IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  if (VELL_CHECK_AS(data, "ctl")) data->path = string(path);
}

void IPCSocketConnect(RuntimeObject* self) {
  StartWithPath(self, [](IPCSocket& imp) { imp.Connect(); });
}

void IPCSocketListen(RuntimeObject* self) {
  StartWithPath(self, [](IPCSocket& imp) { imp.Listen(); });
}

void IPCSocketClose(RuntimeObject* self) {
  if (IPCSocket* imp = ImpOf(self)) imp->Close();
}

void IPCSocketPoll(RuntimeObject* self) {
  if (IPCSocket* imp = ImpOf(self)) imp->Poll();
}

void IPCSocketFlush(RuntimeObject* self) {
  const ObjectHandle keepAlive(self);
  if (IPCSocket* imp = ImpOf(self)) imp->Poll();
  if (IPCSocket* imp = ImpOf(self)) imp->Flush();
}

stringStorage* IPCSocketRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  IPCSocket* imp = ImpOf(self);
  return imp ? LabelledBytes(imp->Read(count), encoding).Release() : nullptr;
}

stringStorage* IPCSocketReadAll(RuntimeObject* self, RuntimeObject* encoding) {
  IPCSocket* imp = ImpOf(self);
  return imp ? LabelledBytes(imp->ReadAll(), encoding).Release() : nullptr;
}

stringStorage* IPCSocketLookahead(RuntimeObject* self, RuntimeObject* encoding) {
  const IPCSocket* imp = ImpOf(self);
  return imp ? LabelledBytes(imp->Lookahead(), encoding).Release() : nullptr;
}

void IPCSocketWrite(RuntimeObject* self, stringStorage* data) {
  IPCSocket* imp = ImpOf(self);
  if (imp && data) imp->Write(StringRef(data).View());
}

bool IPCSocketEOF(RuntimeObject* self) {
  const IPCSocket* imp = ImpOf(self);
  return imp && !imp->IsConnected() && imp->BytesAvailable() == 0;
}

bool IPCSocketIsConnected(RuntimeObject* self) {
  const IPCSocket* imp = ImpOf(self);
  return imp && imp->IsConnected();
}

bool IPCSocketHadError(RuntimeObject* self) {
  const IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  return VELL_CHECK_AS(data, "ctl") && data->lastErrorCode != 0;
}

int64_t IPCSocketLastErrorGetter(RuntimeObject* self) {
  IPCSocketData* data = IPCSocketClass.GetDataIfInstance(self);
  if (!VELL_CHECK_AS(data, "ctl") || !data->imp) return 0;
  return data->lastErrorCode = data->imp->LastErrorCode();
}

int64_t IPCSocketGetHandle(RuntimeObject* self) {
  const IPCSocket* imp = ImpOf(self, "obj");
  return imp ? imp->GetHandle() : -1;
}

int64_t IPCSocketBytesAvailable(RuntimeObject* self) {
  const IPCSocket* imp = ImpOf(self, "obj");
  return imp ? imp->BytesAvailable() : 0;
}

int64_t IPCSocketBytesLeftToSend(RuntimeObject* self) {
  const IPCSocket* imp = ImpOf(self, "obj");
  return imp ? imp->BytesLeftToSend() : 0;
}
