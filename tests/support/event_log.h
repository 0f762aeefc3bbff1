// Notes which events fire, and with what:
//
//   EventLog log;
//   ... .handlers = {log.Of("Pressed"), log.Of<int64_t, int64_t>("MouseUp")} ...
//   EXPECT_THAT(log.Take(), ElementsAre("OK.MouseUp 5 7", "OK.Pressed"));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "standin/class_builder.h"

namespace test {

// An entry starts with the Name of a control, followed by its Index in a control set, or with the
// class of anything else. Handlers may outlive the log.
class EventLog {
 public:
  // A handler of an event whose arguments are integers, Booleans, Strings or objects. An object is
  // noted as its class.
  template <typename... Args>
  standin::Handler Of(const char* event) const {
    return {event, [log = *this, event](RuntimeObject* self, Args... args) {
              log.Note(self, event, args...);
            }};
  }

  // The same for an event with a Boolean result.
  template <typename... Args>
  standin::Handler Answering(bool answer, const char* event) const {
    return {event, [log = *this, answer, event](RuntimeObject* self, Args... args) {
              log.Note(self, event, args...);
              return answer;
            }};
  }

  // A handler that notes nothing and raises an IOException whose message is the object's entry
  // followed by "late" if another exception was pending as it began, and by the event:
  // "OK.Opening", "OK.lateOpening".
  template <typename... Args>
  static standin::Handler Raising(const char* event) {
    return {event, [event](RuntimeObject* self, Args...) { RaiseNamed(self, event); }};
  }

  template <typename... Args>
  void Note(RuntimeObject* self, const std::string& event, Args... args) const {
    mEntries->push_back(((NameOf(self) + '.' + event) + ... + (' ' + Describe(args))));
  }

  // The entries since the last call.
  std::vector<std::string> Take() const { return std::exchange(*mEntries, {}); }

  bool IsEmpty() const { return mEntries->empty(); }

 private:
  static std::string NameOf(RuntimeObject* object);
  static void RaiseNamed(RuntimeObject* self, const char* event);
  static std::string Describe(int64_t number) { return std::to_string(number); }
  static std::string Describe(bool flag) { return flag ? "true" : "false"; }
  static std::string Describe(stringStorage* text) { return standin::Bytes(text); }
  static std::string Describe(RuntimeObject* object);

  std::shared_ptr<std::vector<std::string>> mEntries = std::make_shared<std::vector<std::string>>();
};

}  // namespace test
