// Works a serial connection on the device at its first argument as its input tells it, and answers
// each line. With "classic" it is a Serial with a SerialPort, else a SerialConnection with a
// SerialDevice; with a user number it runs as that user. Preloaded with the modem-lines library,
// "inputs" sets the lines that the device drives.
//
//   open | close | reset | leave-dtr | tick | exit        answer "1" or "0" for open, else "done"
//   wait          waits until the device has bytes to read  "done"
//   set Baud|Bits|Stop VALUE, line LINE LEVEL, watch LINE...   "done"
//   get Baud|LastErrorCode|Handle|Speed|Written|Line LINE      the value
//   inputs LINES                                            "done"
//   events        the events since the last time, such as "Error 25,LineStateChanged 4"
//   drop-in EVENT  that event's handler lets go of the connection, its last reference
//   close-in EVENT  that event's handler closes the connection

#include <dlfcn.h>
#include <grp.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "vell/application.h"
#include "vell/exception.h"
#include "vell/serial.h"

using namespace standin;

namespace {

Object gConnection;
std::vector<std::string> gEvents;
std::string gDroppingEvent;
std::string gClosingEvent;

void Heard(const std::string& event, const std::string& detail = {}) {
  gEvents.push_back(detail.empty() ? event : event + " " + detail);
  if (event == gClosingEvent) serialClose(gConnection);
  if (event == gDroppingEvent) gConnection = nullptr;
}

std::string Join(const std::vector<int32_t>& codes) {
  std::string text;
  for (const int32_t code : codes) text += (text.empty() ? "" : " ") + std::to_string(code);
  return text;
}

void Listen(bool isClassic) {
  if (isClassic) {
    AddHandler(gConnection, "Error", [](RuntimeObject* self) {
      Heard("Error", std::to_string(SerialLastErrorCodeGetter(self)));
    });
  } else {
    AddHandler(gConnection, "Error", [](RuntimeObject*, RuntimeObject* exception) {
      Heard("Error", std::to_string(RuntimeExceptionErrorNumberGetter(exception)));
    });
  }
  AddHandler(gConnection, isClassic ? "DataAvailable" : "DataReceived",
             [](RuntimeObject*) { Heard("Data"); });
  AddHandler(gConnection, "LineStateChanged", [](RuntimeObject*, RuntimeArray* lines) {
    Heard("LineStateChanged", Join(Elements<int32_t>(lines)));
  });
}

template <typename Function>
Function* Fake(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

int64_t OutputSpeed() {
  termios settings = {};
  tcgetattr(static_cast<int>(SerialConnectionHandle(gConnection)), &settings);
  return cfgetospeed(&settings);
}

std::string Get(std::istream& words) {
  std::string name;
  words >> name;
  if (name == "Baud") return std::to_string(SerialBaudGetter(gConnection));
  if (name == "LastErrorCode") return std::to_string(SerialLastErrorCodeGetter(gConnection));
  if (name == "Handle") return std::to_string(SerialConnectionHandle(gConnection));
  if (name == "Speed") return std::to_string(OutputSpeed());
  if (name == "Written") return std::to_string(Fake<int()>("FakeModemWrittenLines")());
  int64_t line = 0;
  words >> line;
  return LineStateGetter(gConnection, line) ? "1" : "0";
}

std::string Set(std::istream& words) {
  std::string name;
  int64_t value = 0;
  words >> name >> value;
  if (name == "Baud") SerialBaudSetter(gConnection, value);
  if (name == "Bits") SerialBitsSetter(gConnection, value);
  if (name == "Stop") SerialStopSetter(gConnection, value);
  return "done";
}

std::string Answer(const std::string& command, std::istream& words) {
  if (command == "open") return serialOpen(gConnection) ? "1" : "0";
  if (command == "get") return Get(words);
  if (command == "set") return Set(words);
  if (command == "events") {
    std::string text;
    for (const std::string& event : gEvents) text += (text.empty() ? "" : ",") + event;
    gEvents.clear();
    return text;
  }
  if (command == "close") serialClose(gConnection);
  if (command == "reset") serialReset(gConnection);
  if (command == "leave-dtr") serialLeaveDTROnClose(gConnection);
  if (command == "tick") serialTick(gConnection);
  if (command == "wait") {
    pollfd device = {.fd = static_cast<int>(SerialConnectionHandle(gConnection)), .events = POLLIN};
    poll(&device, 1, -1);
  }
  if (command == "exit") RuntimeExit();
  if (command == "drop-in") words >> gDroppingEvent;
  if (command == "close-in") words >> gClosingEvent;
  if (command == "line") {
    int64_t line = 0;
    bool level = false;
    words >> line >> level;
    LineStateSetter(gConnection, line, level);
  }
  if (command == "watch") {
    Array<int64_t> lines;
    for (int64_t line = 0; words >> line;) lines.Append(line);
    SerialWatchLines(gConnection, lines);
  }
  if (command == "inputs") {
    int lines = 0;
    words >> lines;
    Fake<void(int)>("FakeModemInputs")(lines);
  }
  return "done";
}

}  // namespace

int main(int argc, char** argv) {
  const bool isClassic = argc > 2 && std::string(argv[2]) == "classic";
  if (argc > 3) {
    const auto user = static_cast<uid_t>(std::atoi(argv[3]));
    if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) return 1;
  }
  StandinBindClasses();
  gConnection = New(isClassic ? "Serial" : "SerialConnection");
  const Object port = Own(GetSerialDeviceByPath(isClassic, Str(argv[1])));
  (isClassic ? SerialSerialPortSetter : SerialDeviceSetter)(gConnection, port);
  Listen(isClassic);
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::cout << (gConnection || command == "events" ? Answer(command, words) : "gone")
              << std::endl;
  }
}
