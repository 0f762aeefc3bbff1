#include "host/plugin/data_sources.h"
#include "tests/host/plugin/host_functions.h"

namespace test {
namespace {

using Factory = RuntimeObject* (*)(const void* data, int32_t length);

int gLastFactory = 0;
int32_t gLastLength = 0;

RuntimeObject* First(const void*, int32_t length) {
  gLastFactory = 1;
  gLastLength = length;
  return nullptr;
}

RuntimeObject* Second(const void*, int32_t length) {
  gLastFactory = 2;
  gLastLength = length;
  return nullptr;
}

TEST(PluginDataSources, AnswerWithTheNewestFactoryOfTheName) {
  HostFunctions host;
  const vell::string books("Books", vell::kEncodingASCII);
  EXPECT_EQ(vell::CallDataSourceFactory(books, nullptr, 0), nullptr);
  EXPECT_EQ(gLastFactory, 0);
  auto* registerSource = host.Host<void(const char*, Factory)>("RegisterDataSource");
  registerSource("Books", First);
  registerSource("BOOKS", Second);
  vell::CallDataSourceFactory(books, "x", 7);
  EXPECT_EQ(gLastFactory, 2);
  EXPECT_EQ(gLastLength, 7);
  EXPECT_EQ(vell::CallDataSourceFactory(vell::string("Films", vell::kEncodingASCII), nullptr, 0),
            nullptr);
}

}  // namespace
}  // namespace test
