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

// Signs are compared as UTF-8 bytes, and all but the dollar take more than one. None is the
// beginning of another, so their order does not matter.
constexpr std::string_view kCurrencySigns[] = {"$", "¢", "£", "¤", "¥", "₤", "€", "₱"};

// The pointer type of a box picks the overload, which is how OfText can serve all three kinds of
// character box.
string AsString(const char* text) { return string(text, kEncodingASCII); }
string AsString(const uint8_t* text) { return string::FromPascalBuffer(text); }

string AsString(const wchar_t* text) {
  string result;
  // The test guards the length count, which must not be run on a null pointer; null gives an empty
  // string.
  if (text) result.AssignWString(text, std::wstring_view(text).size());
  return result;
}

// Converts the characters to which a box points.
template <auto convert, typename Pointer>
auto OfText(Pointer text) {
  return convert(AsString(text));
}

// Returns a new reference, so the caller owns the result independently of the box.
template <typename Handle>
auto* Same(const Handle& value) {
  return value.Retain();
}

// The number passes through a double, which is exact for integers only up to 2^53.
double Val(const string& text) { return StringVal(text.Get()); }

// Out-of-range numbers are clamped: "3000000000" as Int32 gives 2147483647.
template <typename T>
T SaturatedVal(const string& text) {
  return Saturate<T>(Val(text));
}

// Keeps the low bits, so that "&hFFFFFFFF" is -1.
int32_t WrappedVal(const string& text) { return static_cast<int32_t>(SaturatedVal<int64_t>(text)); }

void* ValAsAddress(const string& text) { return AsAddress(SaturatedVal<int64_t>(text)); }

// Avoids the double that Val returns, in which 9007199254740993 would become 9007199254740992. The
// unsigned 64-bit converters use it as well, so their value also arrives as a signed integer.
int64_t ExactInteger(const string& text) { return StringToInt64(text.Get()); }

// Only the word counts, in any mixture of cases; other text, numbers included, is false.
bool IsTrue(const string& text) { return EqualsIgnoringCase(text.ToUTF8().View(), "true"); }
bool IsTrueOrOne(const string& text) { return IsTrue(text) || text.ToUTF8().View() == "1"; }

// A colour literal, "&cRRGGBB" or "&cRRGGBBAA", or else a number that holds the bits.
uint32_t ParseColorText(const string& text) {
  const string literal = text.ToUTF8();
  // Text shorter than two characters is fine here, since substr from 0 just gives what there is.
  if (!EqualsIgnoringCase(literal.View().substr(0, 2), "&c")) return SaturatedVal<uint32_t>(text);
  const string rgb = literal.Mid(2, 6);
  const string alpha = literal.Mid(8, 2);
  // Alpha is written last in the literal but belongs in the top byte, so it is moved to the front:
  // "&cFF800040" is read as "&h40FF8000". Without alpha, "&cFF8000" is read as "&hFF8000". The
  // unsigned type leaves room for a top byte of FF.
  return SaturatedVal<uint32_t>(string("&h", kEncodingASCII) + alpha + rgb);
}

// Text that is not wholly an amount gives as much as could be read.
int64_t ParseVariantCurrencyText(const string& text) {
  // Must stay a named variable, since amount and the pieces cut from it only point into its
  // characters.
  const string trimmed = TrimSpacesAndTabs(text.ToUTF8());
  const std::string_view amount = trimmed.View();
  for (const std::string_view sign : kCurrencySigns) {
    // Removes the sign by its length in bytes, so "$12.50" is parsed as "12.50". Only a sign at
    // the very start is removed; "-$5" goes to the parser whole.
    if (amount.starts_with(sign)) return ParseCurrency(amount.substr(sign.size())).value;
  }
  return ParseCurrency(amount).value;
}

// A box may hold no Text at all, which reads as 0.
float SingleFromText(const TextHandle& text) {
  return text ? Single_FromText(text.Get(), nullptr) : 0;
}

double DoubleFromText(const TextHandle& text) {
  return text ? Double_FromText(text.Get(), nullptr) : 0;
}

stringStorage* StringOfText(const TextHandle& text) { return RuntimeStringFromText(text.Get()); }

}  // namespace

// Each of these lines ties the name of a converter to a box type and to the function that turns
// the box's value into the result.
VELL_BOX_CONVERTER(TextObjectToSingle, TextObject, SingleFromText);
VELL_BOX_CONVERTER(TextObjectToDouble, TextObject, DoubleFromText);
VELL_BOX_CONVERTER(TextObjectToString, TextObject, StringOfText);
VELL_BOX_CONVERTER(TextObjectToText, TextObject, Same);

// What a box that points to characters converts to: what the String of those characters gives, or
// the pointer itself.
#define VELL_CHARACTERS_CONVERTERS(Box, ToInt32, ToUInt32, ToInt64, ToUInt64, ToBoolean, ToSingle, \
                                   ToDouble, ToColor, ToCurrency, ToString, ToPtr, ToOwnKind)      \
  VELL_BOX_CONVERTER(ToInt32, Box, OfText<SaturatedVal<int32_t>>);                                 \
  VELL_BOX_CONVERTER(ToUInt32, Box, OfText<SaturatedVal<uint32_t>>);                               \
  VELL_BOX_CONVERTER(ToInt64, Box, OfText<ExactInteger>);                                          \
  VELL_BOX_CONVERTER(ToUInt64, Box, OfText<ExactInteger>);                                         \
  VELL_BOX_CONVERTER(ToBoolean, Box, OfText<IsTrue>);                                              \
  VELL_BOX_CONVERTER(ToSingle, Box, OfText<Val>);                                                  \
  VELL_BOX_CONVERTER(ToDouble, Box, OfText<Val>);                                                  \
  VELL_BOX_CONVERTER(ToColor, Box, OfText<ParseColorText>);                                        \
  VELL_BOX_CONVERTER(ToCurrency, Box, OfText<ParseVariantCurrencyText>);                           \
  VELL_BOX_CONVERTER(ToString, Box, OfText<Same<string>>);                                         \
  VELL_BOX_CONVERTER(ToPtr, Box, AsAddress);                                                       \
  VELL_BOX_CONVERTER(ToOwnKind, Box, Keep)

// The names are matched by position, so two of them swapped would still compile and each would
// give the other's conversion. The three uses must keep the order of the macro's parameters.
VELL_CHARACTERS_CONVERTERS(CStringObject, CStringObjectToInt32, CStringObjectToUInt32,
                           CStringObjectToInt64, CStringObjectToUInt64, CStringObjectToBoolean,
                           CStringObjectToSingle, CStringObjectToDouble, CStringObjectToColor,
                           CStringObjectToCurrency, CStringObjectToString, CStringObjectToPtr,
                           CStringObjectToCString);
VELL_CHARACTERS_CONVERTERS(WStringObject, WStringObjectToInt32, WStringObjectToUInt32,
                           WStringObjectToInt64, WStringObjectToUInt64, WStringObjectToBoolean,
                           WStringObjectToSingle, WStringObjectToDouble, WStringObjectToColor,
                           WStringObjectToCurrency, WStringObjectToString, WStringObjectToPtr,
                           WStringObjectToWString);
VELL_CHARACTERS_CONVERTERS(PStringObject, PStringObjectToInt32, PStringObjectToUInt32,
                           PStringObjectToInt64, PStringObjectToUInt64, PStringObjectToBoolean,
                           PStringObjectToSingle, PStringObjectToDouble, PStringObjectToColor,
                           PStringObjectToCurrency, PStringObjectToString, PStringObjectToPtr,
                           PStringObjectToPString);

#undef VELL_CHARACTERS_CONVERTERS

// Differs from the character boxes above, which clamp: "&hFFFFFFFF" gives -1 here but 2147483647
// from a CString box.
VELL_BOX_CONVERTER(StringObjectToInt32, StringObject, WrappedVal);
VELL_BOX_CONVERTER(StringObjectToUInt32, StringObject, SaturatedVal<uint32_t>);
VELL_BOX_CONVERTER(StringObjectToInt64, StringObject, ExactInteger);
VELL_BOX_CONVERTER(StringObjectToUInt64, StringObject, ExactInteger);
// A String box also takes "1" as true, which the character boxes do not.
VELL_BOX_CONVERTER(StringObjectToBoolean, StringObject, IsTrueOrOne);
VELL_BOX_CONVERTER(StringObjectToSingle, StringObject, Val);
VELL_BOX_CONVERTER(StringObjectToDouble, StringObject, Val);
VELL_BOX_CONVERTER(StringObjectToColor, StringObject, ParseColorText);
VELL_BOX_CONVERTER(StringObjectToCurrency, StringObject, ParseVariantCurrencyText);
// Reads the text as a number and uses that as the address, whereas the character boxes give the
// address of their characters.
VELL_BOX_CONVERTER(StringObjectToPtr, StringObject, ValAsAddress);
VELL_BOX_CONVERTER(StringObjectToString, StringObject, Same);

// The pointer comes from the string that the box keeps, and no reference is handed over with it. A
// Nil box raises and gives null.
const char* StringObjectToCString(RuntimeObject* box) {
  const StringObject* record = RecordOrRaise<StringObject>(box);
  return record ? record->value.CString() : nullptr;
}

const uint8_t* StringObjectToPString(RuntimeObject* box) {
  const StringObject* record = RecordOrRaise<StringObject>(box);
  return record ? record->value.PString() : nullptr;
}

// The wide copy is made on the first call and kept in the box, so later calls return the same
// pointer and the caller must not release it.
const wchar_t* StringObjectToWString(RuntimeObject* box) {
  StringObject* record = RecordOrRaise<StringObject>(box);
  if (!record) return nullptr;
  const wchar_t* existing = record->wideCopy;
  if (existing) return existing;
  const wchar_t* const made = StringToWString(record->value.Get());
  // Stores the copy only if wideCopy is still null. On failure the exchange loads the other
  // thread's pointer into existing, so every thread returns the one copy that was kept, and the
  // spare is released.
  if (record->wideCopy.compare_exchange_strong(existing, made)) return made;
  UnlockWString(made);  // Another thread was first.
  return existing;
}

void* StringObjectToCFStringRef(RuntimeObject* box) {
  // Called only for its exception on a Nil box; the result is null for every box, since CFString
  // belongs to Apple's systems.
  RecordOrRaise<StringObject>(box);
  return nullptr;
}
