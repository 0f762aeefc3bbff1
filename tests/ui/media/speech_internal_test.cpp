// Speech on a system without libespeak.

#include "base/runtime_library.h"
#include "standin/variants.h"
#include "tests/support/application.h"
#include "tests/support/media.h"
#include "vell/media.h"

namespace test {
namespace {

class SpeechWithoutTheSynthesiser : public ApplicationTest {
 protected:
  void SetUp() override {
    vell::WithholdLibrary("libespeak.so");
    ApplicationTest::SetUp();
  }
};

TEST_F(SpeechWithoutTheSynthesiser, SaysNothingAndRaisesNothing) {
  const SoundServer server;
  RuntimeSpeak(Box("Hello there."), true);
  RuntimeSpeak(Box("Hello again."), false);
  // Had anything been said, the server would have passed it on within a second.
  const size_t end = server.Recorded().Frames() + 44100;
  EXPECT_TRUE(RunUntil([&] { return server.Recorded().Frames() >= end; }));
  EXPECT_EQ(server.Recorded().LoudFrames(), 0u);
}

}  // namespace
}  // namespace test
