#include <glib.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "standin/arrays.h"
#include "standin/io.h"
#include "tests/support/application.h"
#include "tests/support/http_peer.h"
#include "tests/support/network_peers.h"
#include "vell/exception.h"
#include "vell/folder_item.h"
#include "vell/http.h"
#include "vell/string.h"
#include "vell/virtual_volume.h"

namespace test {
namespace {

// Each test runs on the libsoup of its parameter: an HTTPSocket made first keeps a URLConnection on
// libsoup 2.4, which it would otherwise leave for libsoup 3.
class URLConnectionTest : public ApplicationTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ClearProxies();
    ApplicationTest::SetUp();
    if (GetParam() == 2) mSettler = New("Vell.Net.HTTPSocket");
    mConnection = New("URLConnection");
    Record();
  }

  void TearDown() override {
    mConnection = {};
    mSettler = {};
    ApplicationTest::TearDown();
  }

  bool OnLibSoup2() const { return GetParam() == 2; }

  // Every event but the progress ones, in the order in which they fire.
  void Record() {
    AddHandler(mConnection, "HeadersReceived",
               [this](RuntimeObject* self, stringStorage* url, int64_t status) {
                 mLog.push_back("headers " + std::to_string(status) + " " + Bytes(url));
                 if (mOnHeaders) mOnHeaders(self, Bytes(url));
               });
    AddHandler(mConnection, "ContentReceived",
               [this](RuntimeObject* self, stringStorage*, int64_t status, stringStorage* content) {
                 mLog.push_back("content " + std::to_string(status) + " " + Bytes(content));
                 ++mEnded;
                 if (mOnContent) mOnContent(self);
               });
    AddHandler(mConnection, "Error", [this](RuntimeObject*, RuntimeObject* error) {
      mLog.push_back("error " + std::to_string(RuntimeExceptionErrorNumberGetter(error)));
      ++mEnded;
    });
  }

  // Notes the realm of each challenge and answers it.
  void AnswerChallengesAsAnn(std::vector<std::string>& realms) {
    AddHandler(
        mConnection, "AuthenticationRequested",
        [&](RuntimeObject*, stringStorage* realm, stringStorage** name, stringStorage** password) {
          realms.push_back(Bytes(realm));
          *name = Str("ann").Release();
          *password = Str("secret").Release();
          return true;
        });
  }

  void SendAndWait(const std::string& method, const std::string& url) {
    const int ended = mEnded;
    URLConnection_Send(mConnection, Str(method), Str(url), 30, true);
    ASSERT_TRUE(RunUntil([&] { return mEnded > ended; }));
  }

  HttpPeer mPeer;
  Object mSettler;
  Object mConnection;
  std::vector<std::string> mLog;
  int mEnded = 0;
  std::function<void(RuntimeObject*, const std::string& url)> mOnHeaders;
  std::function<void(RuntimeObject*)> mOnContent;
};

INSTANTIATE_TEST_SUITE_P(LibSoup, URLConnectionTest, testing::Values(2, 3),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

TEST_P(URLConnectionTest, DecodesABodyByTheCharsetOfItsType) {
  SendAndWait("get", mPeer.URL("/text"));
  EXPECT_THAT(mLog, ElementsAre("headers 200 " + mPeer.URL("/text"), "content 200 caf\xe9"));
  const String content =
      Own(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/text")), 30));
  EXPECT_EQ(content.Get()->mEncoding, 0x201u);
  EXPECT_EQ(URLConnection_HTTPStatusCode(mConnection), 200);
  EXPECT_EQ(Take(URLConnection_ResponseHeader(mConnection, Str("content-type"))),
            "text/plain ;\tcharset=ISO-8859-1");
}

TEST_P(URLConnectionTest, PostsItsContentWithItsTypeAndAnEmptyPostAnnouncesNoBody) {
  URLConnection_SetRequestContent(mConnection, Str("a=1"),
                                  Str("application/x-www-form-urlencoded"));
  URLConnection_SetRequestContent(mConnection, Str("b=2"), Str("text/plain"));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("post"), Str(mPeer.URL("/echo")), 30)),
            "POST application/x-www-form-urlencoded b=2");

  URLConnection_ClearRequestHeaders(mConnection);
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("PUT"), Str(mPeer.URL("/echo")), 30)),
            "PUT - ");
  URLConnection_SetRequestContent(mConnection, Str(""), Str("text/plain"));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("POST"),
                                        Str(mPeer.URL("/header?Content-Length")), 30)),
            "0");
  URLConnection_SetRequestHeader(mConnection, Str("X-Note"), Str("one"));
  URLConnection_SetRequestHeader(mConnection, Str("x-note"), Str("two"));
  EXPECT_EQ(Take(URLConnection_RequestHeader(mConnection, Str("X-NOTE"))), "two");
  EXPECT_EQ(Take(URLConnection_RequestHeader(mConnection, Str("Absent"))), "");
  EXPECT_EQ(
      Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/header?X-Note")), 30)),
      "two");
  // Content of no type goes all the same.
  URLConnection_SetRequestContent(mConnection, Str("c=3"), Str(""));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("POST"), Str(mPeer.URL("/echo")), 30)),
            "POST - c=3");
}

// The length of what goes is the body's own, whatever length the application gave.
TEST_P(URLConnectionTest, AnnouncesTheLengthOfTheBodyThatItSends) {
  URLConnection_SetRequestHeader(mConnection, Str("Content-Length"), Str("1"));
  URLConnection_SetRequestContent(mConnection, Str("abc"), Str("text/plain"));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("POST"), Str(mPeer.URL("/echo")), 30)),
            "POST text/plain abc");
  URLConnection_SetRequestContent(mConnection, Str(""), Str(""));
  URLConnection_SetRequestHeader(mConnection, Str("Content-Length"), Str("0"));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("POST"),
                                        Str(mPeer.URL("/header?Content-Length")), 30)),
            "0");
}

// A length or a transfer coding that the application gives, which the body that goes does not
// have, would have the request wait for ever.
TEST_P(URLConnectionTest, FramesABodyAndTheLackOfOneItself) {
  URLConnection_SetRequestHeader(mConnection, Str("Content-Length"), Str("3"));
  SendAndWait("GET", mPeer.URL("/header?Content-Length"));
  URLConnection_ClearRequestHeaders(mConnection);
  URLConnection_SetRequestHeader(mConnection, Str("Transfer-Encoding"), Str("chunked"));
  SendAndWait("GET", mPeer.URL("/header?Transfer-Encoding"));
  URLConnection_SetRequestContent(mConnection, Str("abc"), Str("text/plain"));
  SendAndWait("POST", mPeer.URL("/echo"));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/header?Content-Length"), "content 200 -",
                          "headers 200 " + mPeer.URL("/header?Transfer-Encoding"), "content 200 -",
                          "headers 200 " + mPeer.URL("/echo"), "content 200 POST text/plain abc"));
}

// Headers that the application may have taken from outside, which would break the request's
// lines or name other headers, are left out; the request goes with the rest.
TEST_P(URLConnectionTest, SendsNoHeaderThatWouldBreakTheRequestsLines) {
  URLConnection_SetRequestHeader(mConnection, Str("X-Injected"), Str("one\r\nX-Other: two"));
  URLConnection_SetRequestHeader(mConnection, Str("X-Other: two\r\nX-Injected"), Str("three"));
  URLConnection_SetRequestHeader(mConnection, Str(""), Str("four"));
  URLConnection_SetRequestHeader(mConnection, Str("X Other"), Str("five"));
  URLConnection_SetRequestHeader(mConnection, Str("X-Kept"), Str("six"));
  // libsoup reads a header as C text, which a NUL would cut short.
  URLConnection_SetRequestHeader(mConnection, Str(std::string("X-Kept\0-Other", 13)), Str("seven"));
  URLConnection_SetRequestHeader(mConnection, Str("X-Cut"), Str(std::string("eight\0nine", 10)));
  const auto received = [&](const std::string& name) {
    return Take(
        URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/header?" + name)), 0));
  };
  EXPECT_EQ(received("X-Injected"), "-");
  EXPECT_EQ(received("X-Other"), "-");
  EXPECT_EQ(received("X-Kept"), "six");
  EXPECT_EQ(received("X-Cut"), "-");

  URLConnection_ClearRequestHeaders(mConnection);
  URLConnection_SetRequestContent(mConnection, Str("body"), Str("text/plain\r\nX-Other: two"));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("POST"), Str(mPeer.URL("/echo")), 0)),
            "POST - body");
}

TEST_P(URLConnectionTest, FollowsRedirectsAndDeliversOnlyTheFinalBody) {
  SendAndWait("GET", mPeer.URL("/redirect/302"));
  SendAndWait("GET", mPeer.URL("/redirect-bare"));
  SendAndWait("GET", mPeer.URL("/redirect/307"));
  EXPECT_THAT(mLog, ElementsAre("headers 200 " + mPeer.URL("/echo"), "content 200 GET - ",
                                "headers 302 " + mPeer.URL("/redirect-bare"), "content 302 nowhere",
                                "headers 307 " + mPeer.URL("/redirect/307"),
                                "headers 200 " + mPeer.URL("/echo"), "content 200 GET - "));

  mLog.clear();
  URLConnection_SetFollowRedirects(mConnection, false);
  SendAndWait("GET", mPeer.URL("/redirect/302"));
  EXPECT_THAT(mLog, ElementsAre("headers 302 " + mPeer.URL("/redirect/302"), "content 302 moved"));
}

// A server may point a redirect at any port with any scheme, whose service would then be spoken to
// in HTTP. Such a redirect is not followed.
TEST_P(URLConnectionTest, FollowsNoRedirectToASchemeOtherThanHTTP) {
  const HttpPeer other;
  const std::string port = std::to_string(other.Port());
  for (const std::string scheme : {"ftp", "gopher", "smtp"}) {
    mLog.clear();
    const std::string url = mPeer.URL("/redirect-to?" + scheme + "://127.0.0.1:" + port + "/echo");
    SendAndWait("GET", url);
    if (OnLibSoup2()) {
      EXPECT_THAT(mLog, ElementsAre("headers 302 " + url, "content 302 moved"));
    } else {
      EXPECT_THAT(mLog, ElementsAre("error 302"));
    }
  }
  // Either scheme of HTTP, in any case, is followed.
  mLog.clear();
  SendAndWait("GET", mPeer.URL("/redirect-to?HTTP://127.0.0.1:" + port + "/echo"));
  EXPECT_THAT(mLog, ElementsAre("headers 200 " + other.URL("/echo"), "content 200 GET - "));
}

// Credentials that the application gave for one server go to that server alone.
TEST_P(URLConnectionTest, KeepsItsCredentialsFromAnotherServerThatItIsRedirectedTo) {
  const HttpPeer other;
  URLConnection_SetRequestHeader(mConnection, Str("Authorization"), Str("Basic YW5uOnNlY3JldA=="));
  URLConnection_SetRequestHeader(mConnection, Str("Cookie"), Str("session=1"));
  const auto through = [&](const std::string& target) {
    return Take(URLConnection_SendSync(mConnection, Str("GET"),
                                       Str(mPeer.URL("/redirect-to?" + target)), 30));
  };
  EXPECT_EQ(through(other.URL("/header?Authorization")), "-");
  EXPECT_EQ(through(other.URL("/header?Cookie")), "-");
  EXPECT_EQ(through(mPeer.URL("/header?Authorization")), "Basic YW5uOnNlY3JldA==");
  EXPECT_EQ(through(mPeer.URL("/header?Cookie")), "session=1");
  // Escapes that name no text are the server's own affair.
  for (const std::string escapes : {"%ff", "%00"}) {
    EXPECT_EQ(through(mPeer.URL("/header?Cookie&" + escapes)), "session=1") << escapes;
  }
  EXPECT_EQ(Take(URLConnection_RequestHeader(mConnection, Str("Authorization"))),
            "Basic YW5uOnNlY3JldA==");

  mLog.clear();
  SendAndWait("GET", mPeer.URL("/redirect-to?" + other.URL("/header?Authorization")));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + other.URL("/header?Authorization"), "content 200 -"));
}

TEST_P(URLConnectionTest, AnswersAChallengeFromItsHandlerAndDeliversARefusal) {
  SendAndWait("GET", mPeer.URL("/auth"));
  SendAndWait("GET", mPeer.URL("/bare-401"));
  std::vector<std::string> realms;
  AnswerChallengesAsAnn(realms);
  // The body goes again with the answer.
  URLConnection_SetRequestContent(mConnection, Str("kept"), Str("text/plain"));
  SendAndWait("POST", mPeer.URL("/auth"));
  EXPECT_THAT(realms, ElementsAre("vault"));
  EXPECT_THAT(mLog, ElementsAre("headers 401 " + mPeer.URL("/auth"), "content 401 denied",
                                "headers 401 " + mPeer.URL("/bare-401"), "content 401 no entry",
                                "headers 200 " + mPeer.URL("/auth"), "content 200 welcome kept"));
}

// The handler learns only the realm, which the server names, so it answers for the server that it
// was asked to reach; one that a redirect leads to is another, but for the same host over HTTPS.
TEST_P(URLConnectionTest, AnswersNoChallengeOfAnotherServerThatItIsRedirectedTo) {
  const HttpPeer other;
  const CertificateFiles certificate = SelfSignedCertificate();
  const HttpPeer secure(certificate.certificate, certificate.key);
  URLConnection_SetValidateCertificates(mConnection, false);
  std::vector<std::string> realms;
  AnswerChallengesAsAnn(realms);
  const auto through = [&](const std::string& target) {
    return Take(URLConnection_SendSync(mConnection, Str("GET"),
                                       Str(mPeer.URL("/redirect-to?" + target)), 30));
  };
  EXPECT_EQ(through(other.URL("/auth")), "denied");
  EXPECT_EQ(URLConnection_HTTPStatusCode(mConnection), 401);
  EXPECT_EQ(through(mPeer.URL("/auth", "localhost")), "denied");
  EXPECT_THAT(realms, IsEmpty());
  EXPECT_EQ(through(mPeer.URL("/auth")), "welcome");
  EXPECT_EQ(through(secure.URL("/auth")), "welcome");
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/auth?%ff")), 30)),
            "welcome");
  EXPECT_THAT(realms, ElementsAre("vault", "vault", "vault"));

  mLog.clear();
  SendAndWait("GET", mPeer.URL("/redirect-to?" + other.URL("/auth")));
  EXPECT_THAT(mLog, ElementsAre("headers 401 " + other.URL("/auth"), "content 401 denied"));
}

// Some schemes put the user's name as it stands into a header line, which the credentials that a
// handler gives must not break. A challenge that they cannot answer is delivered as refused.
TEST_P(URLConnectionTest, AnswersNoChallengeWithCredentialsThatWouldBreakTheRequestsLines) {
  std::pair<std::string, std::string> given;
  AddHandler(mConnection, "AuthenticationRequested",
             [&](RuntimeObject*, stringStorage*, stringStorage** name, stringStorage** password) {
               *name = Str(given.first).Release();
               *password = Str(given.second).Release();
               return true;
             });
  const std::pair<std::string, std::string> refused[] = {
      {"ann\r\nX-Other: injected\r\nX-Pad: ", "secret"},
      {"ann\"\r\nX-Other: injected\r\nX-Pad: \"", "secret"},
      {"ann\nX-Other: injected", "secret"},
      {std::string("ann\0X", 5), "secret"},
      {"ann", "secret\r\nX-Other: injected"},
      {"ann", std::string("sec\0ret", 7)}};
  for (const auto& credentials : refused) {
    given = credentials;
    EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/digest")), 30)),
              "denied");
    EXPECT_EQ(URLConnection_HTTPStatusCode(mConnection), 401);
  }
  given = {"ann", "secret"};
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/digest")), 30)),
            "-");
}

// A handler of a challenge that ends its request and starts another.
TEST_P(URLConnectionTest, SendsAgainFromItsHandlerOfAChallenge) {
  AddHandler(mConnection, "AuthenticationRequested",
             [&](RuntimeObject* self, stringStorage*, stringStorage**, stringStorage**) {
               URLConnection_Disconnect(self);
               URLConnection_Send(self, Str("GET"), Str(mPeer.URL("/bytes/2")), 0, true);
               return false;
             });
  SendAndWait("GET", mPeer.URL("/auth"));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/bytes/2"), "content 200 " + PeerPattern(2)));
}

TEST_P(URLConnectionTest, DownloadsIntoAFileThatItEmptiesFirst) {
  const std::string path = TemporaryPath("download");
  WriteFile(path, std::string(100000, 'x'));
  const Object file = Own(RuntimeGetFolderItem(Str(path), 0));
  std::vector<RuntimeObject*> received;
  AddHandler(mConnection, "FileReceived",
             [&](RuntimeObject*, stringStorage*, int64_t status, RuntimeObject* item) {
               EXPECT_EQ(status, 200);
               received.push_back(item);
             });
  URLConnection_SendWithFile(mConnection, Str("GET"), Str(mPeer.URL("/bytes/70000")), file, 0,
                             true);
  ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received[0], file.Get());
  EXPECT_EQ(ReadFile(path), PeerPattern(70000));

  URLConnection_SendWithFile(mConnection, Str("GET"), Str(mPeer.URL("/")), nullptr, 0, true);
  EXPECT_RAISED("NilObjectException", "file cannot be Nil.");
  const Object folder = Own(RuntimeGetFolderItem(Str(TemporaryPath()), 0));
  URLConnection_SendWithFile(mConnection, Str("GET"), Str(mPeer.URL("/")), folder, 0, true);
  EXPECT_RAISED("Vell.IO.IOException");
  // An item of a virtual volume has no file of its own to write.
  const Object container = Own(RuntimeGetFolderItem(Str(TemporaryPath("volume")), 0));
  const Object volume = Own(FolderItemCreateVirtualVolume(container));
  const Object inside = Own(FolderChild(Own(VirtVolRootGetter(volume)), Str("page")));
  URLConnection_SendWithFile(mConnection, Str("GET"), Str(mPeer.URL("/")), inside, 0, true);
  EXPECT_RAISED("Vell.IO.IOException", "This file could not be opened");
  // A request that cannot be made leaves the file as it was.
  WriteFile(path, "kept");
  URLConnection_SendWithFile(mConnection, Str("GET"), Str("nonsense"), file, 0, true);
  EXPECT_RAISED("InvalidArgumentException",
                "Could not construct message 'GET' with URL at nonsense");
  EXPECT_EQ(ReadFile(path), "kept");
  // A synchronous request raises what the file could not take.
  const Object full = Own(RuntimeGetFolderItem(Str("/dev/full"), 0));
  URLConnection_SendWithFile(mConnection, Str("GET"), Str(mPeer.URL("/bytes/70000")), full, 0,
                             false);
  EXPECT_RAISED("Vell.IO.IOException");
  EXPECT_EQ(received.size(), 1u);
}

// More of a body than is taken in a few turns of the loop, which one server writes a chunk at a
// time and the other as fast as it can. Over libsoup 3 the loop goes on turning while it arrives.
TEST_P(URLConnectionTest, DeliversWholeABodyThatArrivesInManyPieces) {
  for (const std::string path : {"/chunked/4000000", "/bytes/8000000"}) {
    const int64_t size = std::stoll(path.substr(path.rfind('/') + 1));
    mLog.clear();
    int turns = 0;
    guint counter = 0;
    mOnHeaders = [&](RuntimeObject*, const std::string&) {
      counter = g_idle_add_full(
          G_PRIORITY_DEFAULT,
          +[](gpointer turns) -> gboolean {
            ++*static_cast<int*>(turns);
            return G_SOURCE_CONTINUE;
          },
          &turns, nullptr);
    };
    SendAndWait("GET", mPeer.URL(path));
    g_source_remove(counter);
    ASSERT_EQ(mLog.size(), 2u);
    EXPECT_EQ(mLog[0], "headers 200 " + mPeer.URL(path));
    EXPECT_TRUE(mLog[1] == "content 200 " + PeerPattern(size)) << mLog[1].size();
    if (!OnLibSoup2()) {
      EXPECT_GT(turns, 2) << path;
    }
    mOnHeaders = nullptr;
  }
}

// Work of the same priority that never lets the loop sleep, as another download's can.
TEST_P(URLConnectionTest, EndsARequestWhileOtherWorkKeepsTheLoopBusy) {
  const guint busy = g_idle_add_full(
      G_PRIORITY_DEFAULT, +[](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr,
      nullptr);
  SendAndWait("GET", mPeer.URL("/bytes/4"));
  g_source_remove(busy);
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/bytes/4"), "content 200 " + PeerPattern(4)));
}

TEST_P(URLConnectionTest, ReportsTheProgressOfABodyOnlyOnLibSoup2) {
  std::vector<int64_t> before;
  AddHandler(mConnection, "ReceivingProgressed",
             [&](RuntimeObject*, int64_t received, int64_t total, stringStorage*) {
               EXPECT_EQ(total, 3);
               before.push_back(received);
             });
  SendAndWait("GET", mPeer.URL("/bytes/3"));
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/bytes/3")), 0)),
            PeerPattern(3));
  if (OnLibSoup2()) {
    EXPECT_THAT(before, ElementsAre(0, 0));
  } else {
    EXPECT_THAT(before, IsEmpty());
  }
}

// A request holds its object from its start to its end, and no longer.
TEST_P(URLConnectionTest, DeliversToAnObjectDroppedMidRequestAndThenLetsItGo) {
  const Object weak = Own(WeakRef_Create(mConnection));
  URLConnection_Send(mConnection, Str("GET"), Str(mPeer.URL("/bytes/4")), 30, true);
  mConnection = {};
  ASSERT_TRUE(Own(WeakRef_Value(weak)));
  ASSERT_TRUE(RunUntil([&] { return mEnded > 0; }));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/bytes/4"), "content 200 " + PeerPattern(4)));
  EXPECT_FALSE(Own(WeakRef_Value(weak)));
}

// The caller of a synchronous request is given its body, though the handler of that body let go
// of the object's last reference.
TEST_P(URLConnectionTest, ReturnsTheBodyToTheCallerOfAnObjectThatItsHandlerDropped) {
  const Object weak = Own(WeakRef_Create(mConnection));
  mOnContent = [&](RuntimeObject*) { mConnection = {}; };
  RuntimeObject* const connection = mConnection.Get();
  EXPECT_EQ(Take(URLConnection_SendSync(connection, Str("GET"), Str(mPeer.URL("/bytes/4")), 30)),
            PeerPattern(4));
  EXPECT_EQ(mEnded, 1);
  EXPECT_FALSE(Own(WeakRef_Value(weak)));
}

// A handler of a body may send again and wait for the next body; the one that it was given stays
// its own meanwhile.
TEST_P(URLConnectionTest, KeepsTheBodyGivenToAHandlerThatWaitsForTheNextOne) {
  std::vector<std::string> bodies;
  bool hasSentAgain = false;
  const Object connection = New("URLConnection");
  AddHandler(connection, "ContentReceived",
             [&](RuntimeObject* self, stringStorage*, int64_t, stringStorage* content) {
               if (!std::exchange(hasSentAgain, true)) {
                 bodies.push_back(
                     Take(URLConnection_SendSync(self, Str("GET"), Str(mPeer.URL("/bytes/3")), 0)));
               }
               bodies.push_back(Bytes(content));
             });
  URLConnection_Send(connection, Str("GET"), Str(mPeer.URL("/bytes/70000")), 0, true);
  ASSERT_TRUE(RunUntil([&] { return bodies.size() == 3; }));
  // The inner request's handler, the inner request's caller, and then the outer handler.
  EXPECT_EQ(bodies[0], PeerPattern(3));
  EXPECT_EQ(bodies[1], PeerPattern(3));
  EXPECT_TRUE(bodies[2] == PeerPattern(70000)) << bodies[2].size();
}

// The caller of a synchronous request is given the body of that request, though its handler has
// sent another one since.
TEST_P(URLConnectionTest, ReturnsItsOwnBodyToTheCallerOfARequestWhoseHandlerSentAgain) {
  std::string inner;
  mOnContent = [&](RuntimeObject* self) {
    mOnContent = nullptr;
    inner = Take(URLConnection_SendSync(self, Str("GET"), Str(mPeer.URL("/bytes/2")), 0));
  };
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/bytes/4")), 0)),
            PeerPattern(4));
  EXPECT_EQ(inner, PeerPattern(2));
  EXPECT_EQ(mEnded, 2);
}

TEST_P(URLConnectionTest, SendsAgainFromItsOwnHandlerAndStopsWhenDisconnected) {
  mOnContent = [&](RuntimeObject* self) {
    URLConnection_Send(self, Str("GET"), Str(mPeer.URL("/stall")), 0, true);
  };
  mOnHeaders = [&](RuntimeObject* self, const std::string& url) {
    if (url.ends_with("/stall")) URLConnection_Disconnect(self);
  };
  SendAndWait("GET", mPeer.URL("/bytes/4"));
  // The next request ends as its headers arrive, with nothing more from it.
  ASSERT_TRUE(RunUntil([&] { return mLog.size() == 3; }));
  mOnContent = nullptr;
  SendAndWait("GET", mPeer.URL("/bytes/2"));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/bytes/4"), "content 200 " + PeerPattern(4),
                          "headers 200 " + mPeer.URL("/stall"),
                          "headers 200 " + mPeer.URL("/bytes/2"), "content 200 " + PeerPattern(2)));

  URLConnection_Send(mConnection, Str("GET"), Str(mPeer.URL("/stall")), 0, true);
  URLConnection_Send(mConnection, Str("GET"), Str(mPeer.URL("/bytes/2")), 0, true);
  EXPECT_RAISED("UnsupportedOperationException", "A request is already in progress.");
  URLConnection_Disconnect(mConnection);
  URLConnection_Disconnect(mConnection);
}

// The caller of a request that its own handler ends is given no body, least of all an earlier one.
TEST_P(URLConnectionTest, RaisesFromASynchronousRequestThatItsHandlerDisconnects) {
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/bytes/3")), 0)),
            PeerPattern(3));
  mOnHeaders = [](RuntimeObject* self, const std::string&) { URLConnection_Disconnect(self); };
  EXPECT_EQ(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/stall")), 0), nullptr);
  EXPECT_RAISED("NetworkException", "Cancelled", 1);
  mOnHeaders = nullptr;
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/bytes/2")), 0)),
            PeerPattern(2));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/bytes/3"), "content 200 " + PeerPattern(3),
                          "headers 200 " + mPeer.URL("/stall"),
                          "headers 200 " + mPeer.URL("/bytes/2"), "content 200 " + PeerPattern(2)));
}

// A server that stops in mid-body holds up neither the main loop nor the next request.
TEST_P(URLConnectionTest, KeepsTheLoopTurningWhileABodyStalls) {
  bool hasHeaders = false;
  mOnHeaders = [&](RuntimeObject*, const std::string&) { hasHeaders = true; };
  URLConnection_Send(mConnection, Str("GET"), Str(mPeer.URL("/stall")), 0, true);
  ASSERT_TRUE(RunUntil([&] { return hasHeaders; }));
  // What is fed to the loop from now on runs only if the body is awaited, not read in one go.
  bool hasTurned = false;
  g_idle_add(
      +[](gpointer turned) -> gboolean {
        *static_cast<bool*>(turned) = true;
        return G_SOURCE_REMOVE;
      },
      &hasTurned);
  ASSERT_TRUE(RunUntil([&] { return hasTurned; }));
  URLConnection_Disconnect(mConnection);
  SendAndWait("GET", mPeer.URL("/bytes/2"));
  EXPECT_THAT(mLog,
              ElementsAre("headers 200 " + mPeer.URL("/stall"),
                          "headers 200 " + mPeer.URL("/bytes/2"), "content 200 " + PeerPattern(2)));
}

TEST_P(URLConnectionTest, GivesWhatAHandlerRaisesToTheApplicationAndAnErrorStatusToTheCaller) {
  std::vector<std::string> unhandled;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    unhandled.push_back(exception->classPtr->name);
    return true;
  });
  mOnContent = [](RuntimeObject*) { RuntimeRaiseException(New("OutOfBoundsException")); };
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/missing")), 0)),
            "not found");
  EXPECT_EQ(URLConnection_HTTPStatusCode(mConnection), 404);
  EXPECT_THAT(unhandled, ElementsAre("OutOfBoundsException"));
}

// Another source of the same turn of the loop, such as a timer whose Action raised, may leave an
// exception pending. A request's handlers start with nothing pending all the same, and what was
// is offered to the application first.
TEST_P(URLConnectionTest, StartsItsHandlersWithNothingPendingFromElsewhereInTheTurn) {
  std::vector<Object> unoffered;
  CollectUnhandledExceptions(unoffered);
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> started;
  const auto note = [&](const std::string& event) {
    started.push_back(event + (RuntimeGetCurrentException() ? " late" : ""));
  };
  mOnHeaders = [&](RuntimeObject*, const std::string&) { note("headers"); };
  mOnContent = [&](RuntimeObject*) { note("content"); };
  const guint raising = g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer) -> gboolean {
        RaiseIOException("elsewhere");
        return G_SOURCE_CONTINUE;
      },
      nullptr, nullptr);
  SendAndWait("GET", mPeer.URL("/bytes/4"));
  g_source_remove(raising);
  EXPECT_THAT(started, ElementsAre("headers", "content"));
  EXPECT_THAT(offered, testing::AllOf(testing::Not(IsEmpty()), testing::Each("elsewhere")));
}

TEST_P(URLConnectionTest, RefusesASelfSignedServerUnlessValidationIsOff) {
  const CertificateFiles certificate = SelfSignedCertificate();
  const HttpPeer secure(certificate.certificate, certificate.key);
  EXPECT_TRUE(URLConnection_ValidateCertificates(mConnection));
  SendAndWait("GET", secure.URL("/bytes/3"));
  ASSERT_EQ(mLog.size(), 1u);
  EXPECT_THAT(mLog[0], testing::StartsWith("error "));
  URLConnection_SendSync(mConnection, Str("GET"), Str(secure.URL("/bytes/3")), 30);
  EXPECT_RAISED("NetworkException");

  URLConnection_SetValidateCertificates(mConnection, false);
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"), Str(secure.URL("/bytes/3")), 30)),
            PeerPattern(3));
}

TEST_P(URLConnectionTest, TrustsAServerThatTheSystemsAuthoritySigned) {
  const TestAuthority authority = MakeTestAuthority();
  TrustOnly(authority.authority);
  const HttpPeer secure(authority.server.certificate, authority.server.key);
  EXPECT_EQ(Take(URLConnection_SendSync(mConnection, Str("GET"),
                                        Str(secure.URL("/bytes/5", "localhost")), 30)),
            PeerPattern(5));
}

TEST_P(URLConnectionTest, ReportsWhatCannotBeSent) {
  URLConnection_Send(mConnection, Str(""), Str(mPeer.URL("/")), 0, true);
  EXPECT_RAISED("InvalidArgumentException", "HTTP method cannot be empty");
  URLConnection_Send(mConnection, Str("GET"), Str(""), 0, true);
  EXPECT_RAISED("InvalidArgumentException", "URL cannot be empty");
  URLConnection_SendSync(mConnection, Str("GET"), Str("nonsense"), 0);
  EXPECT_RAISED("InvalidArgumentException",
                "Could not construct message 'GET' with URL at nonsense");
  // A URL that names no host, whose empty name libsoup 2.4 looks up.
  URLConnection_SendSync(mConnection, Str("GET"), Str("http:///page"), 0);
  if (OnLibSoup2()) {
    EXPECT_RAISED("NetworkException");
  } else {
    EXPECT_RAISED("InvalidArgumentException",
                  "Could not construct message 'GET' with URL at http:///page");
  }
  // A URL that a NUL would cut short, to another one.
  const std::string cut = mPeer.URL("/bytes/2") + std::string("\0/more", 6);
  EXPECT_EQ(URLConnection_SendSync(mConnection, Str("GET"), Str(cut), 0), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "Could not construct message 'GET' with URL at " + cut);
  // A port beyond the range of ports, whose low bits name the peer's.
  const std::string wrapped =
      "http://127.0.0.1:" + std::to_string(mPeer.Port() + (int64_t{1} << 32)) + "/bytes/2";
  EXPECT_EQ(URLConnection_SendSync(mConnection, Str("GET"), Str(wrapped), 0), nullptr);
  EXPECT_RAISED("InvalidArgumentException",
                "Could not construct message 'GET' with URL at " + wrapped);
  // The password stays out of the message, and the user and the rest stay in it.
  for (const auto& [given, shown] : std::vector<std::pair<std::string, std::string>>{
           {"http://user:secret@127.0.0.1:99999/a:b@c", "http://user@127.0.0.1:99999/a:b@c"},
           {"http://:secret@127.0.0.1:99999?q", "http://@127.0.0.1:99999?q"},
           {"http://a:b:c@d@127.0.0.1:99999", "http://a@127.0.0.1:99999"},
           {"http://user@127.0.0.1:99999", "http://user@127.0.0.1:99999"}}) {
    EXPECT_EQ(URLConnection_SendSync(mConnection, Str("GET"), Str(given), 0), nullptr);
    EXPECT_RAISED("InvalidArgumentException",
                  "Could not construct message 'GET' with URL at " + shown);
  }
  // A host that an encoded NUL would cut short, to the peer's.
  const std::string host = "http://127.0.0.1%00.example.org:" + std::to_string(mPeer.Port()) + "/";
  EXPECT_EQ(URLConnection_SendSync(mConnection, Str("GET"), Str(host), 0), nullptr);
  EXPECT_RAISED("InvalidArgumentException",
                "Could not construct message 'GET' with URL at " + host);
  // A user or password that libsoup 2.4 would decode into a line break of its answer to a
  // challenge, or cut short at a NUL; libsoup 3 sends them as they are written.
  for (const std::string userInfo :
       {"ann%0D%0AX-Other:%20injected%0D%0AX-Pad:%20:secret", "ann:sec%0aret", "ann%00x:secret"}) {
    const std::string given =
        "http://" + userInfo + "@127.0.0.1:" + std::to_string(mPeer.Port()) + "/digest";
    const std::string received =
        Take(URLConnection_SendSync(mConnection, Str("GET"), Str(given), 0));
    if (OnLibSoup2() || userInfo.find("%00") != std::string::npos) {
      EXPECT_RAISED("InvalidArgumentException", "Could not construct message 'GET' with URL at " +
                                                    given.substr(0, given.find(':', 7)) +
                                                    given.substr(given.find('@')));
    } else {
      EXPECT_EQ(received, "-");
    }
  }
  mLog.clear();
  // A method that would be more than the request line's first word.
  const std::string url = mPeer.URL("/bytes/2");
  for (const std::string method : {"get /header?A HTTP/1.1\r\nA: b\r\nC:", "GE T", "GET\n"}) {
    EXPECT_EQ(URLConnection_SendSync(mConnection, Str(method), Str(url), 0), nullptr);
    std::string upper = method;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_RAISED("InvalidArgumentException",
                  "Could not construct message '" + upper + "' with URL at " + url);
  }
  URLConnection_ResponseHeader(mConnection, Str("A"));
  EXPECT_RAISED("UnsupportedOperationException", "There is no HTTP response yet.");
  EXPECT_EQ(Array<String>(Own(URLConnection_ResponseHeaders(mConnection))).Count(), 0);

  // A cut body is no response.
  SendAndWait("GET", mPeer.URL("/cut"));
  ASSERT_EQ(mLog.size(), 2u);
  EXPECT_THAT(mLog[1], testing::StartsWith("error "));

  EXPECT_EQ(
      Take(URLConnection_SendSync(mConnection, Str("GET"), Str(mPeer.URL("/three-headers")), 0)),
      "ok");
  const Array<String> headers(Own(URLConnection_ResponseHeaders(mConnection)));
  std::vector<std::string> pairs;
  for (int32_t index = 0; index + 1 < headers.Count(); index += 2) {
    pairs.push_back(Bytes(headers.At(index)) + ": " + Bytes(headers.At(index + 1)));
  }
  EXPECT_EQ(headers.Count(), 6);
  EXPECT_THAT(pairs, testing::UnorderedElementsAre("A: 1", "B: 2", "Content-Length: 2"));
}

}  // namespace
}  // namespace test
