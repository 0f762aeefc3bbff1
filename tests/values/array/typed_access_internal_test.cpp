#include "core/string/string.h"
#include "tests/support/runtime.h"
#include "values/array/array.h"

namespace vell {
namespace {

using testing::ElementsAre;

TEST(TypedArrayAccess, MakesReadsAndChangesAnArray) {
  const ArrayHandle flags = MakeArray<bool>({true, false});
  AppendToArray(flags.Get(), true);
  SetArrayElement(flags.Get(), 0, false);
  EXPECT_EQ(ElementTypeOf(flags.Get()), kArrayOfBoolean);
  EXPECT_THAT(ArrayToVector<bool>(flags.Get()), ElementsAre(false, false, true));

  const ArrayHandle names = MakeArray<string>({});
  AppendToArray(names.Get(), string('a'));
  EXPECT_EQ(ArrayElement<string>(names.Get(), 0).View(), "a");
}

TEST(TypedArrayAccess, NeverReadsAnArrayAsAnotherType) {
  const ArrayHandle numbers = MakeArray<int64_t>({1});
  EXPECT_TRUE(ArrayToVector<string>(numbers.Get()).empty());
  EXPECT_EQ(test::TakeFailedChecks().size(), 1U);
  EXPECT_TRUE(ArrayToVector<string>(nullptr).empty());
  ArrayElement<int64_t>(nullptr, 0);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace vell
