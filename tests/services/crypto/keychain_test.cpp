#include "tests/support/runtime.h"
#include "vell/other_platforms.h"

namespace test {
namespace {

TEST(KeyChain, KeepsNoPasswordsAndSaysNothing) {
  const Object keyChain = New("KeyChain");
  const Object item = New("KeyChainItem");
  KeyChainUnlock(keyChain, Str("secret"));
  KeyChainAddPassword(keyChain, item, Str("secret"));
  KeyChainItemAttributeSetter(item, 0, Str("vell"));
  EXPECT_EQ(KeyChainFindPassword(keyChain, item), nullptr);
  EXPECT_EQ(KeyChainItemAttributeGetter(item, 0), nullptr);
  EXPECT_EQ(KeyChainHandleGetter(keyChain, 0), 0);
  EXPECT_EQ(systemGetKeyChainCount(nullptr), 0);
  EXPECT_EQ(systemGetDefaultKeyChain(nullptr), nullptr);
}

}  // namespace
}  // namespace test
