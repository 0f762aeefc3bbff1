#include <cstdint>
#include <string>
#include <vector>

#include "standin/io.h"
#include "standin/memory_blocks.h"
#include "tests/support/application.h"
#include "tests/support/http_peer.h"
#include "tests/support/network_peers.h"
#include "vell/exception.h"
#include "vell/http.h"
#include "vell/memory_block.h"

namespace test {
namespace {

class HTTPSocketTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ClearProxies();
    ApplicationTest::SetUp();
    mSocket = New("Vell.Net.HTTPSocket");
    AddHandler(mSocket, "HeadersReceived", [this](RuntimeObject*, RuntimeText*, int64_t status) {
      mLog.push_back("headers " + std::to_string(status));
    });
    AddHandler(mSocket, "PageReceived",
               [this](RuntimeObject*, RuntimeText* url, int64_t status, RuntimeObject* page) {
                 mLog.push_back("page " + std::to_string(status) + " " + Bytes(url));
                 mPage = BlockBytes(page);
                 ++mEnded;
               });
    AddHandler(mSocket, "Error", [this](RuntimeObject*, RuntimeObject* error) {
      mLog.push_back("error " + Take(RuntimeExceptionReasonGetter(error)));
      mErrorNumbers.push_back(RuntimeExceptionErrorNumberGetter(error));
      ++mEnded;
    });
  }

  void TearDown() override {
    mSocket = {};
    ApplicationTest::TearDown();
  }

  HttpPeer mPeer;
  Object mSocket;
  std::vector<std::string> mLog;
  std::string mPage;
  std::vector<int64_t> mErrorNumbers;
  int mEnded = 0;
};

TEST_F(HTTPSocketTest, ReportsEachPieceOfAnUploadAndADownload) {
  std::vector<int64_t> sent;
  std::vector<int64_t> left;
  AddHandler(mSocket, "SendProgress", [&](RuntimeObject*, int64_t piece, int64_t remaining) {
    sent.push_back(piece);
    left.push_back(remaining);
  });
  std::vector<int64_t> before;
  std::vector<int64_t> totals;
  std::string pieces;
  AddHandler(mSocket, "ReceiveProgress",
             [&](RuntimeObject*, int64_t received, int64_t total, RuntimeObject* data) {
               before.push_back(received);
               totals.push_back(total);
               pieces += BlockBytes(data);
             });
  const std::string upload = PeerPattern(300000);
  HTTPSocket_SetRequestContent(mSocket, NewBlock(upload), Txt("application/octet-stream"));
  HTTPSocket_Send(mSocket, Txt("put"), Txt(mPeer.URL("/echo")), true);
  ASSERT_TRUE(RunUntil([&] { return mEnded == 1; }));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(left.back(), 0);
  int64_t sum = 0;
  for (const int64_t piece : sent) sum += piece;
  EXPECT_EQ(sum, 300000);
  EXPECT_EQ(mPage, "PUT application/octet-stream " + upload);
  EXPECT_EQ(pieces, mPage);
  EXPECT_EQ(before.front(), 0);
  EXPECT_EQ(totals.front(), static_cast<int64_t>(mPage.size()));

  // Without a length the total is unknown.
  HTTPSocket_SetRequestContent(mSocket, nullptr, nullptr);
  totals.clear();
  pieces.clear();
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/chunked/5000")), false);
  EXPECT_EQ(mEnded, 2);
  EXPECT_EQ(pieces, PeerPattern(5000));
  EXPECT_EQ(totals.front(), -1);
  EXPECT_EQ(mPage, PeerPattern(5000));
}

// What SendProgress counts is the body that the request sends, which a handler may replace for
// the next one while the library sends this one again.
TEST_F(HTTPSocketTest, CountsTheBodyBeingSentWhenAHandlerReplacesTheContent) {
  std::vector<std::string> progress;
  AddHandler(mSocket, "SendProgress", [&](RuntimeObject*, int64_t piece, int64_t remaining) {
    progress.push_back(std::to_string(piece) + " " + std::to_string(remaining));
  });
  AddHandler(mSocket, "AuthenticationRequired",
             [&](RuntimeObject* self, RuntimeText*, RuntimeText** name, RuntimeText** password) {
               HTTPSocket_SetRequestContent(self, NewBlock(std::string(1000, 'x')),
                                            Txt("text/plain"));
               *name = Txt("ann").Release();
               *password = Txt("secret").Release();
               return true;
             });
  HTTPSocket_SetRequestContent(mSocket, NewBlock("abc"), Txt("text/plain"));
  HTTPSocket_Send(mSocket, Txt("POST"), Txt(mPeer.URL("/auth")), false);
  EXPECT_EQ(mPage, "welcome abc");
  EXPECT_THAT(progress, ElementsAre("3 0"));
}

TEST_F(HTTPSocketTest, SendsContentOfNoType) {
  HTTPSocket_SetRequestContent(mSocket, NewBlock("abc"), Txt(""));
  HTTPSocket_Send(mSocket, Txt("POST"), Txt(mPeer.URL("/echo")), false);
  EXPECT_EQ(mPage, "POST - abc");
}

TEST_F(HTTPSocketTest, DeliversThePageOfAnObjectThatWasDroppedMidRequest) {
  std::string page;
  {
    Object dropped = New("Vell.Net.HTTPSocket");
    AddHandler(dropped, "PageReceived",
               [&](RuntimeObject* self, RuntimeText*, int64_t, RuntimeObject* content) {
                 page = BlockBytes(content);
                 EXPECT_EQ(Take(HTTPSocket_ResponseHeader(self, Txt("content-length"))), "70000");
               });
    HTTPSocket_Send(dropped, Txt("GET"), Txt(mPeer.URL("/bytes/70000")), true);
  }
  ASSERT_TRUE(RunUntil([&] { return !page.empty(); }));
  EXPECT_EQ(page, PeerPattern(70000));
}

TEST_F(HTTPSocketTest, StopsInMidBodyWhenDisconnectedAndCanSendAgain) {
  int64_t pieces = 0;
  AddHandler(mSocket, "ReceiveProgress",
             [&](RuntimeObject* self, int64_t, int64_t total, RuntimeObject*) {
               ++pieces;
               if (total == 1000) HTTPSocket_Disconnect(self);
             });
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/stall")), true);
  ASSERT_TRUE(RunUntil([&] { return pieces > 0; }));
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/bytes/3")), false);
  EXPECT_EQ(pieces, 2);
  EXPECT_EQ(mPage, PeerPattern(3));
  EXPECT_THAT(mLog, ElementsAre("headers 200", "headers 200", "page 200 " + mPeer.URL("/bytes/3")));
}

// A body that the server cuts short is no page, whether it was awaited or sent for.
TEST_F(HTTPSocketTest, ReportsABodyCutShortAsAnError) {
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/cut")), true);
  ASSERT_TRUE(RunUntil([&] { return mEnded == 1; }));
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/cut")), false);
  ASSERT_EQ(mEnded, 2);
  ASSERT_EQ(mLog.size(), 4u);
  EXPECT_EQ(mLog[0], "headers 200");
  EXPECT_THAT(mLog[1], testing::StartsWith("error "));
  EXPECT_EQ(mLog[2], "headers 200");
  EXPECT_THAT(mLog[3], testing::StartsWith("error "));
  // The library's own status for a broken transfer.
  ASSERT_EQ(mErrorNumbers.size(), 2u);
  EXPECT_GT(mErrorNumbers[0], 0);
  EXPECT_LT(mErrorNumbers[0], 100);
  EXPECT_EQ(mErrorNumbers[1], mErrorNumbers[0]);
}

TEST_F(HTTPSocketTest, KeepsTheFirstValueOfAHeaderAndDeliversARefusedChallenge) {
  HTTPSocket_SetRequestHeader(mSocket, Txt("X-Note"), Txt("one"));
  HTTPSocket_SetRequestHeader(mSocket, Txt("x-note"), Txt("two"));
  EXPECT_EQ(Take(HTTPSocket_RequestHeader(mSocket, Txt("X-NOTE"))), "one");
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/header?X-Note")), false);
  EXPECT_EQ(mPage, "one");
  HTTPSocket_ResponseHeader(mSocket, Txt("Content-Length"));
  EXPECT_RAISED("Vell.Core.UnsupportedOperationException", "There is no HTTP response yet.");

  HTTPSocket_Send(mSocket, Txt("GET"), Txt(mPeer.URL("/auth")), false);
  EXPECT_EQ(mPage, "denied");
  EXPECT_THAT(mLog, ElementsAre("headers 200", "page 200 " + mPeer.URL("/header?X-Note"),
                                "headers 401", "page 401 " + mPeer.URL("/auth")));
}

TEST_F(HTTPSocketTest, DownloadsIntoAFile) {
  const std::string path = TemporaryPath("download");
  WriteFile(path, std::string(100000, 'x'));
  const Object file = NewFolderItem(path);
  std::vector<std::string> received;
  AddHandler(mSocket, "FileReceived",
             [&](RuntimeObject*, RuntimeText* url, int64_t status, RuntimeObject* item) {
               EXPECT_EQ(item, file.Get());
               received.push_back(std::to_string(status) + " " + Bytes(url));
               received.push_back(ReadFile(path));
             });
  HTTPSocket_SendWithFile(mSocket, Txt("GET"), Txt(mPeer.URL("/chunked/70000")), file, true);
  ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
  EXPECT_THAT(received, ElementsAre("200 " + mPeer.URL("/chunked/70000"), PeerPattern(70000)));

  // A request that cannot be made leaves the file as it was.
  HTTPSocket_SendWithFile(mSocket, Txt("GET "), Txt(mPeer.URL("/bytes/3")), file, true);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException");
  EXPECT_TRUE(ReadFile(path) == PeerPattern(70000));
}

TEST_F(HTTPSocketTest, ReportsAFullDiskAndRefusesWhatItCannotSend) {
  HTTPSocket_SendWithFile(mSocket, Txt("GET"), Txt(mPeer.URL("/bytes/70000")),
                          NewFolderItem("/dev/full"), false);
  ASSERT_EQ(mEnded, 1);
  EXPECT_THAT(mLog.back(), testing::StartsWith("error "));
  EXPECT_EQ(mLog.size(), 2u);

  HTTPSocket_SendWithFile(mSocket, Txt("GET"), Txt(mPeer.URL("/")), nullptr, false);
  EXPECT_RAISED("NilObjectException", "file cannot be Nil.");
  HTTPSocket_Send(mSocket, Txt(""), Txt(mPeer.URL("/")), false);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException", "HTTP method cannot be empty");
  char bytes[4] = "abc";
  const Object unsized = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtr(unsized, bytes);
  HTTPSocket_SetRequestContent(mSocket, unsized, Txt("text/plain"));
  EXPECT_RAISED("Vell.Core.InvalidArgumentException",
                "Can only send in MemoryBlocks with a known size.");
  HTTPSocket_Send(mSocket, Txt("GET"), Txt("nonsense"), false);
  EXPECT_RAISED("Vell.Core.InvalidArgumentException",
                "Could not construct message 'GET' with URL at nonsense");
}

TEST_F(HTTPSocketTest, ReportsAHostThatDoesNotResolveAndStaysUsable) {
  EnterPrivateNetwork("127.0.0.1 localhost\n");
  const HttpPeer peer;
  HTTPSocket_Send(mSocket, Txt("GET"), Txt("http://nowhere.invalid/"), false);
  ASSERT_EQ(mEnded, 1);
  EXPECT_THAT(mLog[0], testing::StartsWith("error "));
  HTTPSocket_Send(mSocket, Txt("GET"), Txt(peer.URL("/bytes/3")), false);
  EXPECT_EQ(mPage, PeerPattern(3));
}

TEST_F(HTTPSocketTest, KeepsAURLConnectionMadeAfterItOnLibSoup2) {
  const Object connection = New("URLConnection");
  int64_t progressed = 0;
  AddHandler(connection, "ReceivingProgressed",
             [&](RuntimeObject*, int64_t, int64_t, stringStorage*) { ++progressed; });
  EXPECT_EQ(Take(URLConnection_SendSync(connection, Str("GET"), Str(mPeer.URL("/bytes/3")), 0)),
            PeerPattern(3));
  // Only libsoup 2.4 reports progress.
  EXPECT_EQ(progressed, 1);
}

using HTTPClients = ApplicationTest;

TEST_F(HTTPClients, AnHTTPSocketCannotJoinAURLConnectionOnLibSoup3) {
  const Object connection = New("URLConnection");
  const Object socket = New("Vell.Net.HTTPSocket");
  EXPECT_RAISED("Vell.Core.PlatformNotSupportedException",
                "Could not load libsoup-2.4, used by Vell.Net.HTTPSocket");
  HTTPSocket_Send(socket, Txt("GET"), Txt("http://127.0.0.1/"), true);
  EXPECT_RAISED("Vell.Core.PlatformNotSupportedException");

  const Object settings = New("Vell.Net.SSLSettings");
  EXPECT_EQ(SSLSettings_SecurityLevel(settings), 4);
  EXPECT_TRUE(SSLSettings_ValidateCertificates(settings));
  SSLSettings_SetSecurityLevel(settings, 99);
  SSLSettings_SetValidateCertificates(settings, false);
  EXPECT_EQ(SSLSettings_SecurityLevel(settings), 99);
  EXPECT_FALSE(SSLSettings_ValidateCertificates(settings));
}

}  // namespace
}  // namespace test
