// Sends back every byte that reaches the serial device at its argument, from the main loop of an
// application. It prints "ready" once the device is open, and quits when it receives a "q".

#include <cstdio>
#include <string>

#include "standin/application.h"
#include "vell/application.h"
#include "vell/serial.h"

using namespace standin;

namespace {

Object gConnection;

void Echo(RuntimeObject* self) {
  const String bytes = Own(serialReadAll(self, nullptr));
  if (Bytes(bytes).find('q') != std::string::npos) return Drov_ApplicationQuit(0);
  serialWrite(self, bytes);
}

void Open(RuntimeObject* app, const char* path) {
  AppAutoCloseSetter(app, 0, false);
  gConnection = New("SerialConnection");
  SerialDeviceSetter(gConnection, Own(GetSerialDeviceByPath(false, Str(path))));
  AddHandler(gConnection, "DataReceived", Echo);
  serialOpen(gConnection);
  std::puts("ready");
  std::fflush(stdout);
}

}  // namespace

int main(int, char** argv) {
  return Run({.handlers = {{"Opening", [path = argv[1]](RuntimeObject* app) { Open(app, path); }},
                           {"Closing", [](RuntimeObject*) { gConnection = nullptr; }}}});
}
