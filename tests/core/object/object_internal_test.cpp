#include "core/object/object.h"

#include <string>
#include <vector>

#include "core/object/class_decl.h"
#include "standin/class_builder.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

std::vector<std::string> gLog;
RuntimeObject* gWatched = nullptr;

struct NotedData {
  NotedData() = default;
  NotedData(const NotedData&) = delete;
  NotedData& operator=(const NotedData&) = delete;
  ~NotedData() { gLog.emplace_back("native data"); }
};

vell::ClassDecl<NotedData> NotedClass("ObjectTestNoted");

const BuiltInClasses kNotedClasses{
    {.name = "ObjectTestNoted", .release = [](RuntimeObject*) { gLog.emplace_back("release"); }}};

// A debugger that is told of a freed object has already been told of what the object released.
TEST(Object, IsReportedFreedAfterItsHooksAndNativeData) {
  Object noted = New("ObjectTestNoted");
  gWatched = noted.Get();
  vell::SetObjectFreedHook([](RuntimeObject* object) {
    if (object == gWatched) gLog.emplace_back("freed");
  });
  noted = nullptr;
  vell::SetObjectFreedHook(nullptr);
  EXPECT_THAT(gLog, ElementsAre("release", "native data", "freed"));
}

}  // namespace
}  // namespace test
