#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/object/handle.h"
#include "core/text/text.h"
#include "core/text/text_compare.h"

namespace vell {

// The ICU name behind the raw locale's formatters. The order of its fields is deliberate: ICU
// groups thousands for it, which it does not for "en_US_POSIX".
inline constexpr char kRawLocaleICUName[] = "en_POSIX_US";

// What a Vell.Core.Locale object stands for. Number and date formatters are made from its
// ICUName(), one for each conversion.
class VellLocaleImp {
 public:
  // An empty identifier means ICU's default locale. Raises for one that ICU refuses, and the
  // symbols then stay empty.
  explicit VellLocaleImp(const TextHandle& identifier);

  // The invariant locale, which formats alike on every machine.
  static const VellLocaleImp& Raw();
  bool IsRaw() const { return this == &Raw(); }

  const std::string& ICUName() const { return mICUName; }
  const TextHandle& Identifier() const { return mIdentifier; }
  const TextHandle& CurrencySymbol() const { return mCurrencySymbol; }
  const TextHandle& GroupingSeparator() const { return mGroupingSeparator; }
  const TextHandle& DecimalSeparator() const { return mDecimalSeparator; }

 private:
  VellLocaleImp();
  void ReadSymbols();

  std::string mICUName;
  TextHandle mIdentifier;
  TextHandle mCurrencySymbol;
  TextHandle mGroupingSeparator;
  TextHandle mDecimalSeparator;
};

// The implementation of a Vell.Core.Locale, or the raw locale for Nil. Null, with a
// NilObjectException pending, for an object whose constructor never ran.
const VellLocaleImp* GetLocaleImp(RuntimeObject* locale);

bool IsNilOrRawLocale(RuntimeObject* locale);

// The Vell.Core.Locale that a classic Locale object keeps in its "_LocaleImp" property, or Nil.
ObjectHandle GetLocaleImpProperty(RuntimeObject* classicLocale);

// The Vell.Core.Locale meant by a locale argument of the String API, which may be a Locale of
// either kind. Anything else gives Nil.
ObjectHandle ResolveLocale(RuntimeObject* locale);

// The ICU locale of a Text operation: "en_US" for Nil and for the raw locale. Valid while the
// object lives.
const char* LocaleIDForICU(RuntimeObject* locale);

// The settings for a ComparisonOptions value and a Vell.Core.Locale or Nil; nothing when the value
// is not valid.
std::optional<TextCompareOptions> MakeTextCompareOptions(int64_t value, RuntimeObject* locale);

}  // namespace vell
