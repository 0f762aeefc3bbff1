// The Operator_Convert methods of the boxes that hold characters.

#include <string_view>

#include "base/bytes.h"
#include "base/saturate.h"
#include "values/number/currency.h"
#include "values/variant/box_converter.h"
#include "vell/number.h"
#include "vell/string_functions.h"

using namespace vell;

namespace {

constexpr std::string_view kCurrencySigns[] = {"$", "¢", "£", "¤", "¥", "₤", "€", "₱"};

string AsString(const char* text) { return string(text, kEncodingASCII); }
string AsString(const uint8_t* text) { return string::FromPascalBuffer(text); }

string AsString(const wchar_t* text) {
  string result;
  if (text) result.AssignWString(text, std::wstring_view(text).size());
  return result;
}

template <typename PointerBox>
string TextOf(RuntimeObject* box) {
  return AsString(Unbox<PointerBox>(box));
}

template <typename Handle>
auto* Same(const Handle& value) {
  return value.Retain();
}

double Val(const string& text) { return StringVal(text.Get()); }

template <typename T>
T SaturatedVal(const string& text) {
  return Saturate<T>(Val(text));
}

// Keeps the low bits, so that "&hFFFFFFFF" is -1.
int32_t WrappedVal(const string& text) { return static_cast<int32_t>(SaturatedVal<int64_t>(text)); }

void* ValAsAddress(const string& text) { return AsAddress(SaturatedVal<int64_t>(text)); }

int64_t ExactInteger(const string& text) { return StringToInt64(text.Get()); }

bool IsTrue(const string& text) { return EqualsIgnoringCase(text.ToUTF8().View(), "true"); }
bool IsTrueOrOne(const string& text) { return IsTrue(text) || text.ToUTF8().View() == "1"; }

// A colour literal, "&cRRGGBB" or "&cRRGGBBAA", or else a number that holds the bits.
uint32_t ParseColorText(const string& text) {
  const string literal = text.ToUTF8();
  if (!EqualsIgnoringCase(literal.View().substr(0, 2), "&c")) return SaturatedVal<uint32_t>(text);
  const string rgb = literal.Mid(2, 6);
  const string alpha = literal.Mid(8, 2);
  return SaturatedVal<uint32_t>(string("&h", kEncodingASCII) + alpha + rgb);
}

// Text that is not wholly an amount gives as much as could be read.
int64_t ParseVariantCurrencyText(const string& text) {
  const string trimmed = TrimSpacesAndTabs(text.ToUTF8());
  const std::string_view amount = trimmed.View();
  for (const std::string_view sign : kCurrencySigns) {
    if (amount.starts_with(sign)) return ParseCurrency(amount.substr(sign.size())).value;
  }
  return ParseCurrency(amount).value;
}

float SingleFromText(const TextHandle& text) {
  return text ? Single_FromText(text.Get(), nullptr) : 0;
}

double DoubleFromText(const TextHandle& text) {
  return text ? Double_FromText(text.Get(), nullptr) : 0;
}

stringStorage* StringOfText(const TextHandle& text) { return RuntimeStringFromText(text.Get()); }

}  // namespace

VELL_BOX_CONVERTER(TextObjectToSingle, Unbox<TextObject>, SingleFromText);
VELL_BOX_CONVERTER(TextObjectToDouble, Unbox<TextObject>, DoubleFromText);
VELL_BOX_CONVERTER(TextObjectToString, Unbox<TextObject>, StringOfText);
VELL_BOX_CONVERTER(TextObjectToText, Unbox<TextObject>, Same);

VELL_BOX_CONVERTER(CStringObjectToInt32, TextOf<CStringObject>, SaturatedVal<int32_t>);
VELL_BOX_CONVERTER(CStringObjectToUInt32, TextOf<CStringObject>, SaturatedVal<uint32_t>);
VELL_BOX_CONVERTER(CStringObjectToInt64, TextOf<CStringObject>, ExactInteger);
VELL_BOX_CONVERTER(CStringObjectToUInt64, TextOf<CStringObject>, ExactInteger);
VELL_BOX_CONVERTER(CStringObjectToBoolean, TextOf<CStringObject>, IsTrue);
VELL_BOX_CONVERTER(CStringObjectToSingle, TextOf<CStringObject>, Val);
VELL_BOX_CONVERTER(CStringObjectToDouble, TextOf<CStringObject>, Val);
VELL_BOX_CONVERTER(CStringObjectToColor, TextOf<CStringObject>, ParseColorText);
VELL_BOX_CONVERTER(CStringObjectToCurrency, TextOf<CStringObject>, ParseVariantCurrencyText);
VELL_BOX_CONVERTER(CStringObjectToString, TextOf<CStringObject>, Same);
VELL_BOX_CONVERTER(CStringObjectToPtr, Unbox<CStringObject>, AsAddress);
VELL_BOX_CONVERTER(CStringObjectToCString, Unbox<CStringObject>, Keep);

VELL_BOX_CONVERTER(WStringObjectToInt32, TextOf<WStringObject>, SaturatedVal<int32_t>);
VELL_BOX_CONVERTER(WStringObjectToUInt32, TextOf<WStringObject>, SaturatedVal<uint32_t>);
VELL_BOX_CONVERTER(WStringObjectToInt64, TextOf<WStringObject>, ExactInteger);
VELL_BOX_CONVERTER(WStringObjectToUInt64, TextOf<WStringObject>, ExactInteger);
VELL_BOX_CONVERTER(WStringObjectToBoolean, TextOf<WStringObject>, IsTrue);
VELL_BOX_CONVERTER(WStringObjectToSingle, TextOf<WStringObject>, Val);
VELL_BOX_CONVERTER(WStringObjectToDouble, TextOf<WStringObject>, Val);
VELL_BOX_CONVERTER(WStringObjectToColor, TextOf<WStringObject>, ParseColorText);
VELL_BOX_CONVERTER(WStringObjectToCurrency, TextOf<WStringObject>, ParseVariantCurrencyText);
VELL_BOX_CONVERTER(WStringObjectToString, TextOf<WStringObject>, Same);
VELL_BOX_CONVERTER(WStringObjectToPtr, Unbox<WStringObject>, AsAddress);
VELL_BOX_CONVERTER(WStringObjectToWString, Unbox<WStringObject>, Keep);

VELL_BOX_CONVERTER(PStringObjectToInt32, TextOf<PStringObject>, SaturatedVal<int32_t>);
VELL_BOX_CONVERTER(PStringObjectToUInt32, TextOf<PStringObject>, SaturatedVal<uint32_t>);
VELL_BOX_CONVERTER(PStringObjectToInt64, TextOf<PStringObject>, ExactInteger);
VELL_BOX_CONVERTER(PStringObjectToUInt64, TextOf<PStringObject>, ExactInteger);
VELL_BOX_CONVERTER(PStringObjectToBoolean, TextOf<PStringObject>, IsTrue);
VELL_BOX_CONVERTER(PStringObjectToSingle, TextOf<PStringObject>, Val);
VELL_BOX_CONVERTER(PStringObjectToDouble, TextOf<PStringObject>, Val);
VELL_BOX_CONVERTER(PStringObjectToColor, TextOf<PStringObject>, ParseColorText);
VELL_BOX_CONVERTER(PStringObjectToCurrency, TextOf<PStringObject>, ParseVariantCurrencyText);
VELL_BOX_CONVERTER(PStringObjectToString, TextOf<PStringObject>, Same);
VELL_BOX_CONVERTER(PStringObjectToPtr, Unbox<PStringObject>, AsAddress);
VELL_BOX_CONVERTER(PStringObjectToPString, Unbox<PStringObject>, Keep);

VELL_BOX_CONVERTER(StringObjectToInt32, Unbox<StringObject>, WrappedVal);
VELL_BOX_CONVERTER(StringObjectToUInt32, Unbox<StringObject>, SaturatedVal<uint32_t>);
VELL_BOX_CONVERTER(StringObjectToInt64, Unbox<StringObject>, ExactInteger);
VELL_BOX_CONVERTER(StringObjectToUInt64, Unbox<StringObject>, ExactInteger);
VELL_BOX_CONVERTER(StringObjectToBoolean, Unbox<StringObject>, IsTrueOrOne);
VELL_BOX_CONVERTER(StringObjectToSingle, Unbox<StringObject>, Val);
VELL_BOX_CONVERTER(StringObjectToDouble, Unbox<StringObject>, Val);
VELL_BOX_CONVERTER(StringObjectToColor, Unbox<StringObject>, ParseColorText);
VELL_BOX_CONVERTER(StringObjectToCurrency, Unbox<StringObject>, ParseVariantCurrencyText);
VELL_BOX_CONVERTER(StringObjectToPtr, Unbox<StringObject>, ValAsAddress);
VELL_BOX_CONVERTER(StringObjectToString, Unbox<StringObject>, Same);

const char* StringObjectToCString(RuntimeObject* box) { return Unbox<StringObject>(box).CString(); }

const uint8_t* StringObjectToPString(RuntimeObject* box) {
  return Unbox<StringObject>(box).PString();
}

const wchar_t* StringObjectToWString(RuntimeObject* box) {
  auto& self = *static_cast<StringObject*>(box);
  const wchar_t* existing = self.wideCopy;
  if (existing) return existing;
  const wchar_t* const made = StringToWString(self.value.Get());
  if (self.wideCopy.compare_exchange_strong(existing, made)) return made;
  UnlockWString(made);  // Another thread was first.
  return existing;
}

void* StringObjectToCFStringRef(RuntimeObject*) { return nullptr; }
