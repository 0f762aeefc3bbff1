#include "values/locale/locale.h"

#include <memory>

#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "core/reflection/member_lookup.h"
#include "core/string/string_functions.h"
#include "core/text/icu_handles.h"
#include "core/text/text_buffer.h"
#include "vell/locale.h"

namespace vell {
namespace {

struct VellLocale {
  // Null until a constructor has run; otherwise `owned`, or the raw locale.
  const VellLocaleImp* imp = nullptr;
  std::unique_ptr<VellLocaleImp> owned;
};

// The classic class is written in the language, around a Vell.Core.Locale.
struct PsuedoLocale {};

ClassDecl<VellLocale> FrameworkLocaleClass("vell.Core.Locale");
ClassDecl<PsuedoLocale> ClassicLocaleClass("Locale");

const VellLocaleImp* FindLocaleImp(RuntimeObject* locale) {
  if (!locale) return &VellLocaleImp::Raw();
  const VellLocale* data = FrameworkLocaleClass.GetData(locale);
  return data ? data->imp : nullptr;
}

void RaiseInvalidLocale(const std::string& name) {
  RaiseFrameworkException(UnsupportedOperationExceptionClass,
                          TextFromUTF8(name + " is not a valid locale"));
}

TextHandle ReadSymbol(const NumberFormatHandle& format, UNumberFormatSymbol symbol) {
  return TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return unum_getSymbol(format.get(), symbol, units, capacity, status);
  });
}

RuntimeText* GetText(RuntimeObject* self, const TextHandle& (VellLocaleImp::*getter)() const) {
  const VellLocaleImp* imp = GetLocaleImp(self);
  return imp ? (imp->*getter)().Retain() : nullptr;
}

}  // namespace

VellLocaleImp::VellLocaleImp()
    : mICUName(kRawLocaleICUName), mIdentifier("raw"), mDecimalSeparator(".") {}

VellLocaleImp::VellLocaleImp(const TextHandle& identifier)
    : mICUName(identifier ? TextToUTF8(identifier) : uloc_getDefault()) {
  char canonical[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getName(mICUName.c_str(), canonical, sizeof canonical, &status);
  if (U_FAILURE(status)) {
    RaiseInvalidLocale(mICUName);
    return;
  }
  mIdentifier = TextFromUTF8({canonical, static_cast<size_t>(length)});
  ReadSymbols();
}

void VellLocaleImp::ReadSymbols() {
  UErrorCode status = U_ZERO_ERROR;
  const NumberFormatHandle format(
      unum_open(UNUM_CURRENCY, nullptr, 0, mICUName.c_str(), nullptr, &status));
  if (U_FAILURE(status)) {
    RaiseInvalidLocale(mICUName);
    return;
  }
  mCurrencySymbol = ReadSymbol(format, UNUM_CURRENCY_SYMBOL);
  mDecimalSeparator = ReadSymbol(format, UNUM_MONETARY_SEPARATOR_SYMBOL);
  mGroupingSeparator = ReadSymbol(format, UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL);
}

const VellLocaleImp& VellLocaleImp::Raw() {
  static const auto& sRaw = *new VellLocaleImp;
  return sRaw;
}

const VellLocaleImp* GetLocaleImp(RuntimeObject* locale) {
  const VellLocaleImp* imp = FindLocaleImp(locale);
  if (!imp) RaiseNilObjectException();
  return imp;
}

bool IsNilOrRawLocale(RuntimeObject* locale) {
  return FindLocaleImp(locale) == &VellLocaleImp::Raw();
}

ObjectHandle GetLocaleImpProperty(RuntimeObject* classicLocale) {
  if (!classicLocale) return {};
  const string name("_LocaleImp", kEncodingASCII);
  const uint32_t count = QUIMCountClassProperties(classicLocale->classPtr);
  for (uint32_t index = 0; index < count; ++index) {
    const auto property = QUIMGetClassProperty(classicLocale->classPtr, index);
    if (property && property->getter &&
        stringContains(string(property->declaration, kEncodingUTF8), name)) {
      return ObjectHandle::Adopt(property->Get<RuntimeObject*>(classicLocale));
    }
  }
  return {};
}

ObjectHandle ResolveLocale(RuntimeObject* locale) {
  if (ClassicLocaleClass.IsInstance(locale)) return GetLocaleImpProperty(locale);
  return FrameworkLocaleClass.IsInstance(locale) ? ObjectHandle(locale) : ObjectHandle();
}

const char* LocaleIDForICU(RuntimeObject* locale) {
  const VellLocaleImp* imp = FindLocaleImp(locale);
  return imp && !imp->IsRaw() ? imp->ICUName().c_str() : kDefaultTextLocale;
}

std::optional<TextCompareOptions> MakeTextCompareOptions(int64_t value, RuntimeObject* locale) {
  if (value != kVellCaseInsensitive && value != kVellCaseSensitive) return std::nullopt;
  return TextCompareOptions{value == kVellCaseSensitive, LocaleIDForICU(locale)};
}

}  // namespace vell

using namespace vell;

void VellLocaleCtor(RuntimeObject* self, RuntimeText* identifier) {
  VellLocale* locale = FrameworkLocaleClass.GetData(self);
  if (!locale) return;
  locale->owned = std::make_unique<VellLocaleImp>(identifier);
  locale->imp = locale->owned.get();
}

void VellLocaleRawCtor(RuntimeObject* self) {
  if (VellLocale* locale = FrameworkLocaleClass.GetData(self))
    *locale = {&VellLocaleImp::Raw(), {}};
}

RuntimeText* VellLocaleGetIdentifier(RuntimeObject* self) {
  return GetText(self, &VellLocaleImp::Identifier);
}

RuntimeText* VellLocaleGetCurrencySymbol(RuntimeObject* self) {
  return GetText(self, &VellLocaleImp::CurrencySymbol);
}

RuntimeText* VellLocaleGetGroupingSeparator(RuntimeObject* self) {
  return GetText(self, &VellLocaleImp::GroupingSeparator);
}

RuntimeText* VellLocaleGetDecimalSeparator(RuntimeObject* self) {
  return GetText(self, &VellLocaleImp::DecimalSeparator);
}
