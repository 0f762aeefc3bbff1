#include <dlfcn.h>

#include <string>

#include "base/runtime_library.h"
#include "services/http/soup2_library.h"
#include "services/http/soup3_library.h"
#include "services/http/soup_exchange.h"
#include "tests/support/application.h"
#include "vell/http.h"

namespace test {
namespace {

using namespace vell;

constexpr char kPartialLibrary[] = VELL_PARTIAL_LIBRARY;

TEST(LibSoupTables, FindWhatALibraryHasAndNothingElse) {
  RuntimeLibrary<Soup2Functions> soup2(kPartialLibrary);
  EXPECT_TRUE(soup2.Get().soup_session_abort);
  EXPECT_FALSE(soup2.Get().soup_session_queue_message);
  EXPECT_FALSE(soup2.Get().soup_session_async_new_with_options);
  int session = 0;
  soup2.Get().soup_session_abort(reinterpret_cast<SoupSession*>(&session));
  EXPECT_EQ(session, 24);
  EXPECT_EQ(soup2.Complete(), nullptr);

  RuntimeLibrary<Soup3Functions> soup3(kPartialLibrary);
  EXPECT_TRUE(soup3.Get().messageGetStatus);
  EXPECT_FALSE(soup3.Get().messageNew);
  EXPECT_EQ(soup3.Get().messageGetStatus(nullptr), 3u);
  EXPECT_EQ(soup3.Complete(), nullptr);
}

TEST(LibSoupTables, EachVersionIsCompleteWhereItIsInstalled) {
  EXPECT_NE(RuntimeLibrary<Soup2Functions>(kLibSoup2Name, kLibSoup2File).Complete(), nullptr);
  EXPECT_NE(RuntimeLibrary<Soup3Functions>(kLibSoup3Name, kLibSoup3File).Complete(), nullptr);
}

TEST(LibSoupVersions, TheFirstThatLoadsIsTheOnlyOne) {
  EXPECT_TRUE(LoadLibSoup2());
  EXPECT_TRUE(LoadLibSoup2());
  EXPECT_FALSE(LoadLibSoup3());
  EXPECT_EQ(LoadedLibSoupMajor(), 2);
}

TEST(LibSoupVersions, AMissingVersionIsLookedForAgainAndLeavesTheOtherOpen) {
  WithholdLibrary(kLibSoup3Name);
  EXPECT_FALSE(LoadLibSoup3());
  EXPECT_FALSE(LoadLibSoup3());
  EXPECT_EQ(LoadedLibSoupMajor(), 0);
  EXPECT_TRUE(LoadLibSoup2());
}

class WithoutLibSoup : public ApplicationTest {
 protected:
  void SetUp() override {
    WithholdLibrary(kLibSoup2Name);
    WithholdLibrary(kLibSoup3Name);
    ApplicationTest::SetUp();
  }
};

TEST_F(WithoutLibSoup, TheClientsRaiseAndTheRestRuns) {
  const Object connection = New("URLConnection");
  EXPECT_RAISED("PlatformNotSupportedException",
                "Could not load libsoup-2.4, used by URLConnection.");
  URLConnection_Send(connection, Str("GET"), Str("http://127.0.0.1/"), 0, true);
  EXPECT_RAISED("PlatformNotSupportedException");
  EXPECT_EQ(URLConnection_HTTPStatusCode(connection), 0);
  EXPECT_RAISED("PlatformNotSupportedException");

  const Object socket = New("Vell.Net.HTTPSocket");
  EXPECT_RAISED("Vell.Core.PlatformNotSupportedException",
                "Could not load libsoup-2.4, used by Vell.Net.HTTPSocket");
  HTTPSocket_Disconnect(socket);
  EXPECT_RAISED("Vell.Core.PlatformNotSupportedException");

  const Object settings = New("Vell.Net.SSLSettings");
  EXPECT_EQ(SSLSettings_SecurityLevel(settings), 4);
  EXPECT_EQ(LoadedLibSoupMajor(), 0);
}

// As though the application had been linked with it, or a plug-in or module had brought it.
void LoadIntoTheProcess(const char* file) { ASSERT_TRUE(dlopen(file, RTLD_LAZY | RTLD_GLOBAL)); }

using WithLibSoupInTheProcess = ApplicationTest;

TEST_F(WithLibSoupInTheProcess, AURLConnectionUsesTheLibSoup2ThatIsThere) {
  LoadIntoTheProcess(kLibSoup2File);
  const Object connection = New("URLConnection");
  EXPECT_EQ(LoadedLibSoupMajor(), 2);
}

TEST_F(WithLibSoupInTheProcess, AnHTTPSocketLeavesTheLibSoup3ThatIsThereAlone) {
  LoadIntoTheProcess(kLibSoup3File);
  const Object socket = New("Vell.Net.HTTPSocket");
  EXPECT_RAISED("Vell.Core.PlatformNotSupportedException",
                "Could not load libsoup-2.4, used by Vell.Net.HTTPSocket");
  EXPECT_EQ(LoadedLibSoupMajor(), 0);
}

}  // namespace
}  // namespace test
