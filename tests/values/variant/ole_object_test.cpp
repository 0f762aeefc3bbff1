/*
 * Checks how OLE objects behave where no OLE server can be reached: calls that would need one
 * raise an OLEException and still return something harmless to the caller. Calls are wrapped in
 * lambdas and run one at a time, so that each exception is checked before the next call can raise
 * its own. The last test covers OLEParameter, which is plain storage and works without a server.
 */
#include <functional>

#include "standin/arrays.h"
#include "standin/variants.h"
#include "tests/support/runtime.h"
#include "vell/array.h"
#include "vell/other_platforms.h"
#include "vell/variant.h"

namespace test {
namespace {

constexpr const char* kNotSupported = "OLE not supported on this platform.";

TEST(OLEObject, RaisesOnEveryCallThatWouldReachAServer) {
  const Object word = New("OLEObject");
  OLEObjectConstructor(word, Str("Word.Application"));
  const String name = Str("Quit");
  const Object value = Box(1);
  const Array<Object> parameters = {value};
  const std::function<RuntimeObject*()> kAnsweringCalls[] = {
      [&] { return OLEObjectInvoke(word, name); },
      [&] { return OLEObjectInvokeWithParams(word, name, parameters); },
      [&] { return OLEObjectPropertyGetter(word, name); },
      [&] { return OLEObjectOperatorLookup(word, name); },
  };
  // The lambdas that return an object must give nil as well as raise, since a caller receives the
  // return value along with the pending exception.
  for (const auto& call : kAnsweringCalls) {
    EXPECT_EQ(call(), nullptr);
    EXPECT_RAISED("OLEException", kNotSupported, 1);
  }

  const std::function<void()> kSilentCalls[] = {
      [&] { OLEObjectInvokeNoReturnValue(word, name); },
      [&] { OLEObjectInvokeWithParamsNoReturnValue(word, name, parameters); },
      [&] { OLEObjectPropertySetter(word, name, value); },
      [&] { OLEObjectPropertySetterWithParameters(word, name, parameters, value); },
      [&] { OLEObjectPropertySetterWithValue(word, name, value); },
      [&] { OLEObjectNoReturnOperatorLookup(word, name); },
      [&] { OLEObjectOperatorLookupSetterWithParameters(word, name, parameters, value); },
  };
  // With no return value to look at, the exception is the only sign that the call was refused.
  for (const auto& call : kSilentCalls) {
    call();
    EXPECT_RAISED("OLEException", kNotSupported, 1);
  }
}

TEST(OLEObject, GivesAnEmptyArrayForAnArrayProperty) {
  const Object sheet = New("OLEObject");
  const std::function<RuntimeArray*()> kCalls[] = {
      [&] { return OLEObjectPropertyArrayGetter(sheet, Str("Cells")); },
      [&] { return OLEObjectPropertyArrayWithParametersGetter(sheet, Str("Cells"), nullptr); },
  };
  for (const auto& call : kCalls) {
    // Own takes over the returned reference. The array must exist even though the call raised:
    // UBound of -1 means zero elements, not a nil array.
    const Array<Object> cells(Own(call()));
    EXPECT_RAISED("OLEException", kNotSupported, 1);
    EXPECT_EQ(cells.UBound(), -1);
  }
}

TEST(OLEObject, StandsForItselfAsAVariantAndHasNoValueToCompute) {
  const Object object = New("OLEObject");
  EXPECT_EQ(Own(OLEObjectOperatorConvert(object)), object);
  EXPECT_EQ(OLEObjectOperatorCompare(object, object), 0);
  EXPECT_EQ(OLEObjectTypeName(object), nullptr);
  EXPECT_EQ(OLEObjectGetHandle(object), nullptr);

  // Arithmetic has no value to work with, so it gives nil and raises NilObjectException rather
  // than OLEException, with the object on either side of the operator.
  EXPECT_EQ(OLEObjectOperatorAdd(object, Box(1)), nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(OLEObjectOperatorSubtractRight(object, Box(1)), nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(OLEParameter, KeepsWhatItIsGiven) {
  const Object parameter = New("OLEParameter");
  OLEParameterPassByrefSetter(parameter, 0, true);
  OLEParameterPositionSetter(parameter, 0, 3);
  OLEParameterTypeSetter(parameter, 0, 8);
  const Object value = Box("cell");
  OLEParameterValueSetter(parameter, 0, value);
  EXPECT_TRUE(OLEParameterPassByrefGetter(parameter, 0));
  EXPECT_EQ(OLEParameterPositionGetter(parameter, 0), 3);
  EXPECT_EQ(OLEParameterTypeGetter(parameter, 0), 8);
  EXPECT_EQ(Own(OLEParameterValueGetter(parameter, 0)), value);

  // Setting an array leaves the single value alone: the getter still returns the same "cell"
  // object, compared by identity.
  OLEParameterValueArraySetter(parameter, 0, Array<int64_t>{1, 2});
  EXPECT_EQ(Own(OLEParameterValueGetter(parameter, 0)), value);
}

}  // namespace
}  // namespace test
