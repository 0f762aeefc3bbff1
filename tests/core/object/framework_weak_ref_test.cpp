#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(FrameworkWeakRef, NamesItsTargetForAsLongAsThatLives) {
  Object target = New("Semaphore");
  const Object weakRefs[] = {Own(WeakRef_Create(target)), Own(WeakRef_Create(target))};
  Own(WeakRef_Create(target));
  EXPECT_EQ(Own(WeakRef_Value(weakRefs[0])), target);
  target = nullptr;
  for (const Object& weakRef : weakRefs) EXPECT_EQ(WeakRef_Value(weakRef), nullptr);

  EXPECT_EQ(WeakRef_Create(nullptr), nullptr);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
