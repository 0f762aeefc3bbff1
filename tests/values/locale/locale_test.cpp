/*
 * Locales are made from valid, empty and invalid identifiers or left without a constructor call,
 * then read directly or handed to text conversions. Failing calls still return, so the tests look
 * at the returned value as well as the exception. The conversions must accept both kinds of locale
 * object and tolerate an object that is neither.
 */
#include "vell/locale.h"

#include "standin/locales.h"
#include "tests/support/runtime.h"
#include "vell/integer.h"
#include "vell/number.h"
#include "vell/text.h"

namespace test {
namespace {

// The order is identifier, currency symbol, grouping separator, decimal separator; the expected
// lists in the tests rely on it.
std::vector<std::string> Describe(RuntimeObject* locale) {
  return {Take(VellLocaleGetIdentifier(locale)), Take(VellLocaleGetCurrencySymbol(locale)),
          Take(VellLocaleGetGroupingSeparator(locale)),
          Take(VellLocaleGetDecimalSeparator(locale))};
}

TEST(Locale, KnowsItsNameAndSymbols) {
  EXPECT_THAT(Describe(NewLocale("en-US")), ElementsAre("en_US", "$", ",", "."));
  EXPECT_THAT(Describe(NewLocale("de_DE")), ElementsAre("de_DE", "€", ".", ","));
  EXPECT_THAT(Describe(NewRawLocale()), ElementsAre("raw", "", "", "."));
}

TEST(Locale, WithoutAnIdentifierIsTheUsers) {
  UseLocale("de_DE");
  EXPECT_EQ(Take(VellLocaleGetIdentifier(NewLocale(""))), "de_DE");
}

TEST(Locale, WithAnInvalidIdentifierRaisesAndStaysHarmless) {
  const std::string identifier = "en_US_" + std::string(300, 'X');
  const Object locale = NewLocale(identifier);
  EXPECT_RAISED("UnsupportedOperationException", identifier + " is not a valid locale");

  // The object exists although its constructor raised, and its properties read as empty strings
  // rather than null.
  EXPECT_THAT(Describe(locale), ElementsAre("", "", "", ""));
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("a"), Txt("B"), kVellCaseInsensitive, locale), -1);
  EXPECT_THAT(Take(Int32ToText(5, locale)), testing::AnyOf("", "5"));
}

TEST(Locale, RaisesWhenItsConstructorNeverRan) {
  // No constructor is called on this object, so the calls below raise and return null or 0.
  const Object locale = New("Vell.Core.Locale");
  EXPECT_EQ(VellLocaleGetIdentifier(locale), nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(Int32FromText(Txt("5"), locale), 0);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(Double_ToString(locale, 5), nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(RuntimeTextUCase(Txt("a"), locale), nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(Locale, OfEitherKindServesTheStringConversions) {
  const Object german = NewLocale("de_DE");
  EXPECT_EQ(Take(Int32ToString(1234567, german)), "1.234.567");
  EXPECT_EQ(Take(Int32ToString(1234567, NewClassicLocale(german))), "1.234.567");
  // Neither a classic locale around null nor an object of another class supplies a grouping
  // separator, so the digits stay together.
  EXPECT_EQ(Take(Int32ToString(1234567, NewClassicLocale(nullptr))), "1234567");
  EXPECT_EQ(Take(Int32ToString(1234567, New("Random"))), "1234567");
}

}  // namespace
}  // namespace test
