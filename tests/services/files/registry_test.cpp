/*
 * Checks that a registry item does nothing here: both constructors raise an exception with an
 * empty message, and the getters called on the same item afterwards answer -1 or null.
 */
#include "standin/variants.h"
#include "tests/support/runtime.h"
#include "vell/other_platforms.h"

namespace test {
namespace {

TEST(RegistryItem, CannotBeOpenedAndCountsNothing) {
  const Object item = New("RegistryItem");
  RegistryItemPathCtor(item, Str("HKEY_CURRENT_USER\\Software"), true);
  EXPECT_RAISED("RegistryAccessErrorException", "");
  RegistryItemCopyCtor(item, item);
  EXPECT_RAISED("RegistryAccessErrorException", "");

  EXPECT_EQ(RegistryItemFolderCountGetter(item, 0), -1);
  EXPECT_EQ(RegistryItemKeyCountGetter(item, 0), -1);
  EXPECT_EQ(RegistryItemKeyTypeGetter(item, 0), -1);
  EXPECT_EQ(RegistryItemChild(item, Str("Vell")), nullptr);
  // The value is not kept, so reading it back gives null.
  RegistryItemValueSetter(item, Str("Size"), Box(1));
  EXPECT_EQ(RegistryItemValueGetter(item, Str("Size")), nullptr);
}

}  // namespace
}  // namespace test
