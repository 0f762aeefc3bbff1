// For the entry points of services that this platform lacks: each takes its arguments, uses none
// of them and answers nothing. A list of them reads as a table:
//
//   VELL_ANSWERS_ZERO(bool, appleEventSend, RuntimeObject*)
//   VELL_DOES_NOTHING(appleEventDestructor, RuntimeObject*)
#pragma once

// Answers the value-initialised result: 0, false, 0.0 or null.
#define VELL_ANSWERS_ZERO(Result, name, ...) \
  Result name(__VA_ARGS__) { return {}; }

#define VELL_DOES_NOTHING(name, ...) \
  void name(__VA_ARGS__) {}
