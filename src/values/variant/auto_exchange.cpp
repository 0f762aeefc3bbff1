// Passing values between Variants and Autos.

#include "base/bytes.h"
#include "values/auto/auto.h"
#include "values/variant/boxes.h"
#include "values/variant/variant.h"

using namespace vell;

namespace {

// Converts between the two carriers of dynamic values with one switch for each direction, on the
// Auto's type code or on the Variant's VarType. Plain values are read out of one carrier and
// wrapped in the other, while objects pass through as themselves. A structure travels as its name
// and its raw bytes, which the two helpers pack and unpack. The small integer types share the
// 32-bit boxes, so a round trip keeps their value but not their width.
RuntimeObject* BoxStructure(const AutoStructValue& structure) {
  const string name(structure.name, kEncodingUTF8);
  const string bytes(ViewBytes(structure.data, structure.size), kEncodingUnknown);
  return StructureToVariant(name.Get(), bytes.Get());
}

RuntimeAuto StructureToAuto(const StructureObject& box) {
  // The length is narrowed to the 32 bits that the call takes. The data and the name are pointers
  // into the box's own strings, so the box has to stay alive until the call is done.
  return RuntimeCreateAutoFromStruct(static_cast<uint32_t>(box.value.Length()), box.value.Data(),
                                     box.name.CString());
}

}  // namespace

RuntimeObject* AutoToVariant(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    // Nil leaves the switch for the return at the end, as a Nil Variant is a null pointer. A type
    // code that has no case ends there too.
    case AutoTypes::Nil: break;
    case AutoTypes::Int8:
    case AutoTypes::Int16:
    // An Int8 of -5 becomes an Int32 box that holds -5. The unsigned types have a group of their
    // own below, so that a UInt8 of 200 stays 200.
    case AutoTypes::Int32: return Int32ToVariant(RuntimeConvertAutoToInt32(value));
    case AutoTypes::Int64: return Int64ToVariant(RuntimeConvertAutoToInt64(value));
    case AutoTypes::UInt8:
    case AutoTypes::UInt16:
    case AutoTypes::UInt32: return UInt32ToVariant(RuntimeConvertAutoToUInt32(value));
    case AutoTypes::UInt64: return UInt64ToVariant(RuntimeConvertAutoToUInt64(value));
    case AutoTypes::Single: return SingleToVariant(RuntimeConvertAutoToSingle(value));
    case AutoTypes::Double: return DoubleToVariant(AutoDoubleValue(value));
    case AutoTypes::Currency: return CurrencyToVariant(AutoCurrencyValue(value));
    case AutoTypes::Boolean: return BooleanToVariant(RuntimeConvertAutoToBoolean(value));
    case AutoTypes::Color: return ColorToVariant(AutoColorValue(value));
    case AutoTypes::OSType: return OSTypeToVariant(RuntimeConvertAutoToOSType(value));
    case AutoTypes::Ptr: return PtrToVariant(RuntimeConvertAutoToPtr(value));
    case AutoTypes::WindowPtr: return WindowPtrToVariant(RuntimeConvertAutoToWindowPtr(value));
    case AutoTypes::Text: return TextToVariant(AutoTextValue(value));
    case AutoTypes::String: return StringToVariant(AutoStringValue(value));
    // The locks on these three are never dropped, because their boxes own nothing.
    case AutoTypes::CString: return CStringToVariant(RuntimeConvertAutoToCString(value));
    case AutoTypes::WString: return WStringToVariant(RuntimeConvertAutoToWString(value));
    case AutoTypes::PString: return PStringToVariant(RuntimeConvertAutoToPString(value));
    case AutoTypes::CFString: return CFStringRefToVariant(nullptr);
    case AutoTypes::Structure: return BoxStructure(GetAutoStructValue(value));
    case AutoTypes::Object: return RuntimeConvertAutoToObject(value);
    // An array is an object already and needs no box. The cast changes only the type of the
    // pointer.
    case AutoTypes::Array: return reinterpret_cast<RuntimeObject*>(GetAutoArrayValue(value));
  }
  return nullptr;
}

RuntimeAuto VariantToAuto(RuntimeObject* value) {
  switch (VarType(value)) {
    case kVarTypeInt32: return RuntimeCreateAutoFromInt32(VariantToInt32(value));
    case kVarTypeInt64: return RuntimeCreateAutoFromInt64(VariantToInt64(value));
    case kVarTypeSingle: return RuntimeCreateAutoFromSingle(VariantToSingle(value));
    case kVarTypeDouble: return RuntimeCreateAutoFromDouble(VariantToDouble(value));
    case kVarTypeCurrency: return RuntimeCreateAutoFromCurrency(VariantToCurrency(value));
    case kVarTypeBoolean: return RuntimeCreateAutoFromBoolean(VariantToBoolean(value));
    case kVarTypeColor: return RuntimeCreateAutoFromColor(VariantToColor(value));
    case kVarTypeOSType: return RuntimeCreateAutoFromOSType(VariantToOSType(value));
    case kVarTypePtr: return RuntimeCreateAutoFromPtr(VariantToPtr(value));
    case kVarTypeWindowPtr: return RuntimeCreateAutoFromWindowPtr(VariantToWindowPtr(value));
    // Unbox casts without looking at the class of the object, which is sound here only because
    // VarType has just named the type. The same goes for the String case.
    case kVarTypeText: return RuntimeCreateAutoFromText(Unbox<TextObject>(value).Get());
    case kVarTypeString: return RuntimeCreateAutoFromString(Unbox<StringObject>(value).Get());
    case kVarTypeCString: return RuntimeCreateAutoFromCString(VariantToCString(value));
    case kVarTypeWString: return RuntimeCreateAutoFromWString(VariantToWString(value));
    case kVarTypePString: return RuntimeCreateAutoFromPString(VariantToPString(value));
    case kVarTypeCFStringRef: return RuntimeCreateAutoFromCFString(VariantToCFStringRef(value));
    // The record is used without a test for null, relying on VarType having found a structure box.
    case kVarTypeStructure: return StructureToAuto(*StructureBoxClass.GetData(value));
    // Whatever has no case above travels as the object that it is, so a new kind of box needs its
    // own case here if its value is to be unwrapped.
    default: return RuntimeCreateAutoFromObject(value);
  }
}
