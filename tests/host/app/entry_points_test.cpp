// Every entry point of the library, called with all of its arguments zero after an application's
// start-up, each in a process of its own (tests/programs/call_with_zeros.cpp). None may end the
// process or wait, and one that is given Nil for its object raises NilObjectException, or fails a
// check, unless its own rule answers Nil otherwise.

#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

// A test of its own for each share of the entry points keeps each one short, and a few children at
// a time for each keeps the memory of all the tests that run together in bounds.
constexpr int kShares = 16;
constexpr unsigned kChildrenAtATime = 4;

constexpr int kBlocked = 3;

// Not called, because that is their work: to wait for the user, to run the main loop or to end the
// process.
const std::set<std::string, std::less<>> kSetAside = {
    "RuntimeMsgBox",             // a message box
    "VB_RuntimeMsgBox",          //
    "RuntimeGetOpenFolderItem",  // file dialogs
    "RuntimeGetSaveFolderItem",  //
    "RuntimeSelectFolder",       //
    "RuntimeOpenPrinter",        // the printer dialog
    "RuntimeOpenPrinterDialog",  //
};

// Those whose object may be Nil and whose rules then give another answer than NilObjectException.
const std::map<std::string, std::string, std::less<>> kOtherNilAnswers = {};

struct EntryPoint {
  std::string name;
  bool isMethod = false;
};

std::vector<EntryPoint> ListEntryPoints() {
  const Finished listing = RunProgram(OurProgram("call_with_zeros"));
  std::vector<EntryPoint> entryPoints;
  std::istringstream lines(listing.output);
  for (std::string name, kind; lines >> name >> kind;) {
    entryPoints.push_back({.name = name, .isMethod = kind == "method"});
  }
  return entryPoints;
}

// What it raised, and whether it failed a check: "NilObjectException", "nothing", "a failed check
// and nothing"; or else what went wrong.
struct Outcome {
  bool isAnswer = false;
  std::string text;
};

Outcome CallWithZeros(const std::string& name) {
  const Finished run = RunProgram(OurProgram("call_with_zeros", {name}));
  if (run.status > 128) return {.text = "ended with signal " + std::to_string(run.status - 128)};
  if (run.status == kBlocked) return {.text = "did not return"};
  const std::string_view output = run.output;
  const size_t lastLine = output.rfind("\nraised ");
  if (run.status != 0 || lastLine == output.npos) {
    return {.text = "ended the process with status " + std::to_string(run.status)};
  }
  std::string answer(output.substr(lastLine + std::strlen("\nraised ")));
  answer.erase(answer.find_last_not_of('\n') + 1);
  if (run.errors.find("\nFailure Condition: ") != std::string::npos) {
    answer = "a failed check and " + answer;
  }
  return {.isAnswer = true, .text = answer};
}

// Empty when the outcome is right.
std::string Judge(const EntryPoint& entryPoint, const Outcome& outcome) {
  if (!outcome.isAnswer) return outcome.text;
  if (const auto other = kOtherNilAnswers.find(entryPoint.name); other != kOtherNilAnswers.end()) {
    if (outcome.text == other->second) return {};
    return "answered Nil with " + outcome.text + ", not " + other->second;
  }
  const bool isNilsAnswer =
      outcome.text == "NilObjectException" || outcome.text.starts_with("a failed check");
  if (!entryPoint.isMethod || isNilsAnswer) return {};
  return "answered Nil with " + outcome.text;
}

class EntryPointSweep : public testing::TestWithParam<int> {};

TEST_P(EntryPointSweep, NoneEndsTheProcessOrWaitsAndNilRaisesUnlessItsRuleSaysOtherwise) {
  StartDisplay();
  std::vector<EntryPoint> share;
  for (const EntryPoint& entryPoint : ListEntryPoints()) {
    const size_t index = std::hash<std::string>()(entryPoint.name);
    if (index % kShares == static_cast<size_t>(GetParam()) &&
        !kSetAside.contains(entryPoint.name)) {
      share.push_back(entryPoint);
    }
  }

  std::vector<std::string> problems(share.size());
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> workers(kChildrenAtATime);
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (size_t i; (i = next++) < share.size();) {
        problems[i] = Judge(share[i], CallWithZeros(share[i].name));
      }
    });
  }
  workers.clear();

  for (size_t i = 0; i < share.size(); ++i) {
    if (!problems[i].empty()) ADD_FAILURE() << share[i].name << " " << problems[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, EntryPointSweep, testing::Range(0, kShares));

TEST(EntryPointSweep, NamesOnlyEntryPointsThatExist) {
  std::set<std::string, std::less<>> names;
  for (const EntryPoint& entryPoint : ListEntryPoints()) names.insert(entryPoint.name);
  EXPECT_THAT(names, testing::Contains("RuntimeLockObject"));
  for (const std::string& name : kSetAside) EXPECT_TRUE(names.contains(name)) << name;
  for (const auto& [name, answer] : kOtherNilAnswers) EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace
}  // namespace test
