/*
 * Tests the arithmetic, logical and comparison operators on variants, by comparing a text such as
 * "Int32 9" that gives both the kind and the value of a result. Tables of operands cover promotion
 * to a common type, overflow, nil and kinds that cannot be combined. Further tests define classes
 * with their own Operator_Convert methods, to check which converter runs, in what order, and that
 * operands stay alive meanwhile. An operation can return a value and raise as well, so results and
 * exceptions are checked separately.
 */
#include <cmath>
#include <vector>

#include "tests/values/variant/samples.h"
#include "vell/exception.h"

namespace test {
namespace {

using Operator = RuntimeObject* (*)(RuntimeObject*, RuntimeObject*);

// One operation and the text expected from Describe. The operands are held as Object, which keeps
// them alive until the whole table has run.
struct Expression {
  Object left;
  Operator operation;
  Object right;
  const char* result;
};

// With an exception given, every expression in the list must raise it, in addition to giving its
// result. Without one, only the results are compared.
void ExpectResults(const std::vector<Expression>& expressions, const char* exception = nullptr) {
  for (const Expression& each : expressions) {
    SCOPED_TRACE(Describe(each.left) + ", " + Describe(each.right));
    EXPECT_EQ(Describe(Own(each.operation(each.left, each.right))), each.result);
    if (exception) {
      EXPECT_RAISED(exception);
    }
  }
}

TEST(VariantOperator, ComputesInTheCommonType) {
  // Integers wrap: 65536 * 65537 is 4294967296 + 65536, which leaves 65536 in an Int32. Power
  // stops at the limit instead, so 2 ^ 31 gives 2147483647. The Right forms swap their operands:
  // VariantPowerRight of 0.5 and 9 is 9 ^ 0.5, or 3. Currency counts ten-thousandths, so
  // Currency(5000) + 1 is 1.5. And works on bits for integers but on truth for colors: 1 And 2
  // would be 0 by bits, yet two nonzero colors give True.
  ExpectResults({
      {Box(INT32_MAX), VariantAdd, Box(1), "Int32 -2147483648"},
      {Box(1), VariantAdd, Box(2L), "Int64 3"},
      {Box(1U), VariantAdd, Box(true), "Int32 2"},
      {Box(1), VariantAdd, Box(0.5F), "Double 1.5"},
      {Box(1.F), VariantAdd, Box(0.5F), "Single 1.5"},
      {Currency(5000), VariantAdd, Box(1), "Currency 1.5"},
      {Ptr(0x10), VariantAdd, Box(-1), "Ptr 0000000F"},
      {Date(100), VariantAdd, Box(1), "Int64 101"},
      {Box(5), VariantAdd, Box("a"), "String 5a"},
      {Box("2"), VariantAddRight, CString("3"), "String 32"},
      {Box("2"), VariantSubtract, Box("3"), "Double -1"},
      {Date(100), VariantSubtract, Date(40), "Double 60"},
      {Box(1), VariantSubtractRight, Box(INT64_MIN), "Int64 9223372036854775807"},
      {Box(65536), VariantMultiply, Box(65537), "Int32 65536"},
      {Currency(15000), VariantMultiply, Box(3), "Currency 4.5"},
      {Box(7), VariantDivide, Box(2), "Double 3.5"},
      {Box(7), VariantDivide, Box(0), "Double inf"},
      {Box(4), VariantDivideRight, Currency(10000), "Currency 0.25"},
      {Box(-7.9), VariantIntegerDivide, Box(2), "Int32 -3"},
      {Box(7), VariantIntegerDivide, Box(0), "Int32 0"},
      {Box(INT32_MIN), VariantIntegerDivide, Box(-1), "Int32 -2147483648"},
      {Box(2), VariantIntegerDivideRight, Currency(75000), "Int64 3"},
      {Box(-7), VariantModulo, Box(2), "Int32 -1"},
      {Box(INT64_MIN), VariantModulo, Box(-1), "Int64 0"},
      {Box(5), VariantModulo, nullptr, "Int32 5"},
      {Box(5), VariantModuloRight, nullptr, "Int32 0"},
      {Box(2), VariantPower, Box(31), "Int32 2147483647"},
      {Box(2L), VariantPower, Box(-1), "Int64 0"},
      {Box(0.5), VariantPowerRight, Box(9), "Double 3"},
      {Box(12), VariantAnd, Box(10), "Int32 8"},
      {Box(12L), VariantOr, Box(10), "Int64 14"},
      {Box(12), VariantXOr, Box(10), "Int32 6"},
      {Color(1), VariantAnd, Color(2), "Boolean True"},
      {Box(1.0), VariantXOr, Box("true"), "Boolean False"},
      {nullptr, VariantAnd, PlainObject(), "Boolean False"},
      {Box(true), VariantOr, PlainObject(), "Boolean True"},
  });
}

// What an operation gave, followed by " !" and the class of what it raised. A NaN is "nan"
// whatever its sign.
std::string Outcome(std::string result) {
  // Only the minus sign is erased, which turns "Double -nan" into "Double nan". The sign of a NaN
  // may differ between platforms and carries no meaning here.
  if (const size_t nan = result.find("-nan"); nan != result.npos) result.erase(nan, 1);
  // Taking the exception also clears it, so the next operation in AllOperations does not report it
  // a second time.
  const Object exception = Own(RuntimeTakeCurrentException());
  return exception ? result + " !" + exception->classPtr->name : result;
}

// Runs the operators in the order of the columns in the table below. A change to this order has to
// be made in every row there too.
std::vector<std::string> AllOperations(RuntimeObject* a, RuntimeObject* b) {
  std::vector<std::string> outcomes;
  for (const Operator operation : {VariantAdd, VariantSubtract, VariantMultiply, VariantDivide,
                                   VariantIntegerDivide, VariantModulo, VariantPower, VariantAnd}) {
    outcomes.push_back(Outcome(Describe(Own(operation(a, b)))));
  }
  // The comparison returns a number instead of an object, so it cannot join the loop and comes
  // last.
  outcomes.push_back(Outcome(std::to_string(VariantCompare(a, b))));
  return outcomes;
}

TEST(VariantOperator, WorksInEachCommonTypeByItsTable) {
  // The outcome of an operator that does not exist for a kind: no result at all. Others raise but
  // still return a value, such as "Double nan" or "Int32 0", and those are spelled out in the
  // rows.
  const std::string kNo = "Nil !TypeMismatchException";
  // Two values of one kind, 7 and 2 where the kind has numbers. Then: +, -, *, /, \, Mod, ^, And
  // and the comparison.
  const struct {
    Object a;
    Object b;
    std::vector<std::string> outcomes;
  } kRows[] = {
      {Box(7),
       Box(2),
       {"Int32 9", "Int32 5", "Int32 14", "Double 3.5", "Int32 3", "Int32 1", "Int32 49", "Int32 2",
        "1"}},
      {OSType(7),
       OSType(2),
       {"Int32 9", "Int32 5", "Int32 14", "Double nan !TypeMismatchException", "Int32 3", "Int32 1",
        "Int32 49", "Boolean False !TypeMismatchException", "1"}},
      {Box(int64_t{7}),
       Box(int64_t{2}),
       {"Int64 9", "Int64 5", "Int64 14", "Double 3.5", "Int64 3", "Int64 1", "Int64 49", "Int64 2",
        "1"}},
      {Box(7.F),
       Box(2.F),
       {"Single 9", "Single 5", "Single 14", "Double 3.5", "Int32 3", "Int32 1", "Single 49",
        "Boolean True", "1"}},
      {Box(7.0),
       Box(2.0),
       {"Double 9", "Double 5", "Double 14", "Double 3.5", "Int32 3", "Int32 1", "Double 49",
        "Boolean True", "1"}},
      {Currency(70000),
       Currency(20000),
       {"Currency 9", "Currency 5", "Currency 14", "Currency 3.5", "Int64 3", "Int32 1", kNo,
        "Boolean True", "1"}},
      {Box("7"),
       Box("2"),
       {"String 72", "Double 5", "Double 14", "Double 3.5", "Int32 3", "Int32 1", kNo,
        "Boolean False", "1"}},
      {CString("7"),
       CString("2"),
       {"String 72", "Double 5", "Double 14", "Double 3.5", "Int32 3", "Int32 1", kNo,
        "Boolean False", "1"}},
      {Ptr(7),
       Ptr(2),
       {"Ptr 00000009", "Ptr 00000005", "Ptr 0000000E", "Double nan !TypeMismatchException",
        "Int32 3", "Int32 1", "Ptr 00000031", "Boolean False !TypeMismatchException", "1"}},
      {Box(Txt("7")),
       Box(Txt("2")),
       {kNo, "Double 5", "Double 14", "Double 3.5", "Int32 0 !TypeMismatchException",
        "Int32 0 !TypeMismatchException", kNo, "Boolean False !TypeMismatchException", "1"}},
      {Box(true),
       Box(false),
       {kNo, "Double 1", "Double 0", "Double inf", "Int32 0", "Int32 1", kNo, "Boolean False",
        "-1"}},
      {Color(7),
       Color(2),
       {kNo, "Double 5", "Double 14", "Double 3.5", "Int32 3", "Int32 1", kNo, "Boolean True",
        "1"}},
      {Date(7),
       Date(2),
       {kNo, "Double 5", "Double 14", "Double 3.5", "Int32 3", "Int32 1", kNo, "Boolean True",
        "1"}},
      {DateTime(7),
       DateTime(2),
       {kNo, "Double 5", "Double 14", "Double 3.5", "Int32 3", "Int32 1", kNo, "Boolean True",
        "1"}},
      {Structure("S", "7"),
       Structure("S", "2"),
       {kNo, "Double 0 !TypeMismatchException", "Double 0 !TypeMismatchException",
        "Double nan !TypeMismatchException", "Int32 0 !TypeMismatchException",
        "Int32 0 !TypeMismatchException", kNo, "Boolean False !TypeMismatchException",
        "0 !TypeMismatchException"}},
  };
  // The matcher reports the position of a wrong outcome, which identifies the operator, and the
  // description of the first operand identifies the row.
  for (const auto& row : kRows) {
    EXPECT_THAT(AllOperations(row.a, row.b), testing::ElementsAreArray(row.outcomes))
        << Describe(row.a);
  }
}

TEST(VariantOperator, RaisesForNilAndForKindsItCannotCombine) {
  // Modulo is left out because it accepts nil: the first table expects 5 Mod nil to be 5.
  for (const Operator operation : {VariantAdd, VariantSubtract, VariantMultiply, VariantDivide,
                                   VariantIntegerDivide, VariantPower}) {
    ExpectResults({{nullptr, operation, Box(1), "Nil"}, {Box(1), operation, nullptr, "Nil"}},
                  "NilObjectException");
  }
  // The last expression shows that a mismatch need not give nil: the plain object counts as 0, so
  // 0 - 2 returns -2 along with the exception.
  ExpectResults({{Box(Txt("a")), VariantAdd, Box(Txt("b")), "Nil"},
                 {SomeDelegate(), VariantAdd, Box(1), "Nil"},
                 {Currency(1), VariantPower, Box(2), "Nil"},
                 {PlainObject(), VariantSubtract, Box(2), "Double -2"}},
                "TypeMismatchException");
}

TEST(VariantOperator, UsesTheConvertersOfAnApplicationsClass) {
  // Half can only convert to a double. Multiplication asks for that and computes 0.5 * 5 = 2.5,
  // but addition needs a common type for the two kinds first and finds none.
  Define({.name = "Half",
          .methods = {{"Operator_Convert", "%f8%", [](RuntimeObject*) { return 0.5; }}}});
  ExpectResults({{New("Half"), VariantMultiply, Box(5), "Double 2.5"}});
  ExpectResults({{New("Half"), VariantAdd, Box(5), "Nil"}}, "TypeMismatchException");
}

// The left operand's converter is the application's code, which may let go of the last reference
// to the right operand before that one is converted.
TEST(VariantOperator, KeepsTheRightOperandWhileTheLeftOneConverts) {
  // Objects whose destructor has run. The addresses are only compared, never followed.
  std::vector<RuntimeObject*> dead;
  Object right;
  const auto convert = [&](RuntimeObject* self) {
    // When the left operand converts, this drops the only reference the test has to the right one.
    // Unless the operation holds a reference of its own, the right operand dies here and its
    // converter is then called on a dead object, which the next check detects.
    if (self != right.Get()) right = nullptr;
    EXPECT_THAT(dead, testing::Not(testing::Contains(self)));
  };
  const auto converter = [&]<typename T>(const char* signature, T value) {
    // The value is captured by copy because it is a parameter that is gone once the factory
    // returns. The check object is a local of the test and can be captured by reference.
    return Method{"Operator_Convert", signature, [&convert, value](RuntimeObject* self) {
                    convert(self);
                    return value;
                  }};
  };
  // Every numeric converter gives 2 and the Boolean one true, so the expected results hold
  // whichever type an operation asks for: 2 - 2 = 0, 2 * 2 = 4, 2 / 2 = 1.
  const std::vector<Method> kConverters = {converter("%f8%", 2.0),
                                           converter("%i8%", int64_t{2}),
                                           converter("%i4%", int32_t{2}),
                                           converter("%b%", true),
                                           {"Operator_Convert", "%s%", [&](RuntimeObject* self) {
                                              convert(self);
                                              // Release hands the string's reference to the
                                              // caller, so that it outlives the temporary that
                                              // created it.
                                              return Str("due ").Release();
                                            }}};
  const auto die = [&](RuntimeObject* self) { dead.push_back(self); };
  Define({.name = "Departing", .destructor = die, .methods = kConverters});
  Define({.name = "DepartingDate", .base = "Date", .methods = kConverters});

  const struct {
    Operator operation;
    const char* result;
  } kOperations[] = {{VariantSubtract, "Double 0"}, {VariantMultiply, "Double 4"},
                     {VariantDivide, "Double 1"},   {VariantIntegerDivide, "Int32 1"},
                     {VariantModulo, "Int32 0"},    {VariantAnd, "Boolean True"},
                     {VariantXOr, "Boolean False"}};
  for (const auto& [operation, result] : kOperations) {
    // A new object may get the address of one destroyed in an earlier round, and would then look
    // dead while it is still alive.
    dead.clear();
    const Object left = New("Departing");
    right = New("Departing");
    // A raw pointer adds no reference, so the variable right stays the sole owner outside the
    // operation.
    RuntimeObject* const asked = right;
    EXPECT_EQ(Describe(Own(operation(left, asked))), result);
    // An empty variable proves that the left converter ran. The destructor record then proves that
    // the operation let go of its own reference afterwards, so nothing leaked.
    EXPECT_FALSE(right);
    EXPECT_THAT(dead, testing::Contains(asked)) << result;
  }

  // A date of the application's class converts as the class says, also to be compared.
  const Object date = New("DepartingDate");
  // The date converts to 2, which is less than 3, hence -1. With a string on the right, the same
  // date converts to "due " instead and the two are joined.
  right = Box(3);
  RuntimeObject* const number = right;
  EXPECT_EQ(VariantCompare(date, number), -1);
  EXPECT_FALSE(right);
  right = Box("today");
  RuntimeObject* const text = right;
  EXPECT_EQ(Describe(Own(VariantAdd(date, text))), "String due today");
  EXPECT_FALSE(right);
}

// An exception raised by the conversion of the left operand ends the application's part: the
// right operand's converter is not called with it pending.
TEST(VariantOperator, CallsNoConverterOnceTheLeftOperandHasRaised) {
  int calls = 0;
  // Raising does not leave the converter: it still returns a value, so the operation has to look
  // for a pending exception itself.
  const auto refuse = [] { RuntimeRaiseException(New("IOException")); };
  Define(
      {.name = "Refusing",
       .methods = {{"Operator_Convert", "%f8%", [&](RuntimeObject*) { return refuse(), 1.0; }},
                   {"Operator_Convert", "%b%", [&](RuntimeObject*) { return refuse(), true; }}}});
  Define({.name = "Counted",
          .methods = {{"Operator_Convert", "%f8%", [&](RuntimeObject*) { return ++calls, 1.0; }},
                      {"Operator_Convert", "%b%", [&](RuntimeObject*) { return ++calls, true; }}}});
  for (const Operator operation :
       {VariantSubtract, VariantMultiply, VariantDivide, VariantAnd, VariantOr, VariantXOr}) {
    Own(operation(New("Refusing"), New("Counted")));
    EXPECT_RAISED("IOException");
    // A WeakRef has no converter, so here the operation itself raises for the left operand. That
    // too must keep the right converter from being called.
    Own(operation(New("WeakRef"), New("Counted")));
    EXPECT_RAISED("TypeMismatchException");
  }
  EXPECT_EQ(calls, 0);
  // Shows that the counter works: as a left operand, Counted converts exactly once, and 1 - 3 is
  // -2.
  EXPECT_EQ(Describe(Own(VariantSubtract(New("Counted"), Box(3)))), "Double -2");
  EXPECT_EQ(calls, 1);
}

// Not flips bits for integers, so 5 becomes -6, but tests truth for the other kinds, where 0.5 as
// currency counts as true. Negating INT32_MIN wraps back to itself. Nil raises nothing here: it
// negates to -0 and its complement is True.
TEST(VariantOperator, NegatesAndComplements) {
  const struct {
    Object value;
    const char* negated;
    const char* complement;
  } kCases[] = {{Box(5), "Int32 -5", "Int32 -6"},
                {Box(0L), "Int64 0", "Int64 -1"},
                {Box(INT32_MIN), "Int32 -2147483648", "Int32 2147483647"},
                {Box(1.5F), "Single -1.5", "Boolean False"},
                {Currency(5000), "Currency -0.5", "Boolean False"},
                {Box(true), "Double -1", "Boolean False"},
                {nullptr, "Double -0", "Boolean True"}};
  for (const auto& each : kCases) {
    EXPECT_EQ(Describe(Own(VariantNegate(each.value))), each.negated);
    EXPECT_EQ(Describe(Own(VariantNot(each.value))), each.complement);
  }
  EXPECT_EQ(VariantNegate(Ptr(1)), nullptr);
  EXPECT_RAISED("TypeMismatchException");
}

TEST(VariantOperator, Compares) {
  // Each pair is in ascending order, some of them unexpectedly. UINT32_MAX sorts before 0 because
  // it is compared as a signed Int32, -1. The number 10 sorts before "9" because both are compared
  // as text. The last pair has different epochs: 3e9 seconds from 1904 is about 917 million from
  // 1970, which is before 1e9.
  const std::pair<Object, Object> kAscending[] = {
      {Box(5), nullptr},        {Box(true), Box(false)},    {Box(UINT32_MAX), Box(0)},
      {Box(2), Box(2.5F)},      {Currency(15000), Box(2L)}, {Box(10), Box("9")},
      {Box(""), Box("a")},      {Box("a"), Box("B")},       {Box(Txt("é")), Box(Txt("z"))},
      {Box(10), Box(Txt("9"))}, {Ptr(1), Ptr(UINTPTR_MAX)}, {Color(0xFF000000), Color(0)},
      {Date(1), Date(2)},       {Date(3e9), DateTime(1e9)}};
  for (const auto& [lower, higher] : kAscending) {
    EXPECT_EQ(VariantCompare(lower, higher), -1) << Describe(lower);
    EXPECT_EQ(VariantCompare(higher, lower), 1) << Describe(lower);
  }
  // Equal does not mean identical: a number equals its text, case is ignored, and NaN equals 1
  // because neither sorts before the other.
  const std::pair<Object, Object> kEqual[] = {
      {nullptr, nullptr}, {Box(5), Box("5")}, {Box(NAN), Box(1)}, {Box("abc"), WString(L"ABC")}};
  for (const auto& [a, b] : kEqual) EXPECT_TRUE(VariantEqual(a, b)) << Describe(a);

  for (const Object& object : {PlainObject(), SomeDelegate(), AsVariant(Array<int32_t>())}) {
    const Object number = Box(5);
    EXPECT_TRUE(VariantEqual(object, object));
    // Without a common type the order is that of the addresses. std::less is used because < on
    // pointers to unrelated objects has no guaranteed result.
    EXPECT_EQ(VariantCompare(object, number), std::less()(object.Get(), number.Get()) ? -1 : 1);
  }
  // The 0 does not mean equal here, since the bytes differ. Only the exception tells that
  // structures cannot be compared.
  EXPECT_EQ(VariantCompare(Structure("S", "a"), Structure("S", "b")), 0);
  EXPECT_RAISED("TypeMismatchException");
}

}  // namespace
}  // namespace test
