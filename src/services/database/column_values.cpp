// Reading a column of the current row, and assigning to it while the row is being edited.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "services/database/database.h"
#include "values/date/calendar.h"
#include "values/date/classic_date.h"
#include "values/number/number_format.h"
#include "values/variant/variant.h"
#include "vell/number.h"
#include "vell/variant.h"

namespace vell {
namespace {

constexpr TextEncodingCode kUndefinedEncoding = 0xFFFF;

// One value as the engine reported it, readable until the engine is told to release it.
struct RawValue {
  // The defaults stand if the engine leaves an output alone, and then read as zero or as empty
  // text.
  uint8_t type = kDBTypeUnspecified;
  const uint8_t* data = nullptr;
  int32_t length = 0;

  // Copies with memcpy because the engine's bytes need not be aligned for T. `length` is not
  // consulted, so T must match the width that the type implies; null data gives zero.
  template <typename T>
  T Read() const {
    T value{};
    if (data) std::memcpy(&value, data, sizeof value);
    return value;
  }

  // A negative length counts as empty; cast to size_t it would become enormous.
  std::string_view Bytes() const {
    if (!data || length <= 0) return {};
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(length)};
  }

  // Fields are signed 16-bit numbers with the high byte first: 07 E8 is 0x07E8, or 2024, and FF FF
  // is -1.
  int64_t Field(int index) const {
    if (!data) return 0;
    const auto value = static_cast<int16_t>((data[2 * index] << 8) | data[2 * index + 1]);
    return value;
  }

  // A date has its year in field 0, bytes 0 and 1. A time alone has its hour there, while in a
  // timestamp the hour is field 3, bytes 6 and 7.
  DateRecord Date() const { return {.year = Field(0), .month = Field(1), .day = Field(2)}; }
  DateRecord Time() const {
    return {
        .year = 0, .month = 0, .day = 0, .hour = Field(0), .minute = Field(1), .second = Field(2)};
  }
  DateRecord TimeStamp() const {
    return {.year = Field(0),
            .month = Field(1),
            .day = Field(2),
            .hour = Field(3),
            .minute = Field(4),
            .second = Field(5)};
  }
};

// Null means that there is no row to read: no cursor, a cursor flagged at its start or end, or an
// engine without fetchValue. Nothing is raised here, so callers answer with their own empty value.
DatabaseCursorObject* ReadableCursor(DatabaseFieldObject* field) {
  DatabaseCursorObject* rs = field ? field->Cursor() : nullptr;
  if (!rs || !rs->mCursor || rs->mAtEnd || rs->mAtStart || !rs->mTable->fetchValue) return nullptr;
  return rs;
}

// Lends the engine's value to `use` and then has it released. The result must own what it holds,
// for a view into the data would dangle after the release. An engine may do without a release
// function.
template <typename Use>
auto WithRawValue(DatabaseCursorObject& rs, uint32_t column, Use use) {
  RawValue value;
  const void* data = nullptr;
  rs.mTable->fetchValue(rs.mCursor, static_cast<int32_t>(column), &data, &value.type,
                        &value.length);
  value.data = static_cast<const uint8_t*>(data);
  auto result = use(value);
  if (rs.mTable->releaseFetchedValue) rs.mTable->releaseFetchedValue(rs.mCursor);
  return result;
}

template <typename Integer>
string Decimal(Integer value) {
  // The longest results, -9223372036854775808 and 18446744073709551615, take 20 characters.
  // to_chars writes no terminator, so its end pointer gives the length.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return string(std::string_view(digits, static_cast<size_t>(end - digits)), kEncodingASCII);
}

string TwoDigits(int64_t value) {
  // Keeps the last two digits and pads: 7 gives 07, 12 stays 12 and 123 gives 23.
  const int64_t last = value % 100;
  return string((last < 10 ? "0" : "") + std::to_string(last), kEncodingASCII);
}

string DateText(const DateRecord& date) {
  // The year is not padded: 2024, 3 and 9 give 2024-03-09, but year 5 gives a single digit.
  return string(std::to_string(date.year) + "-" + std::string(TwoDigits(date.month).View()) + "-" +
                    std::string(TwoDigits(date.day).View()),
                kEncodingASCII);
}

string TimeText(const DateRecord& time) {
  return string(std::string(TwoDigits(time.hour).View()) + ":" +
                    std::string(TwoDigits(time.minute).View()) + ":" +
                    std::string(TwoDigits(time.second).View()),
                kEncodingASCII);
}

string EngineString(const RawValue& value) {
  // For this type the data holds a pointer to the string, not its characters, so it is the pointer
  // that is read.
  return value.data ? string(value.Read<stringStorage*>()) : string();
}

string TextForm(const RawValue& value) {
  switch (value.type) {
    case kDBTypeByte:
    case kDBTypeUInt8: return Decimal(int64_t{value.Read<uint8_t>()});
    case kDBTypeShort: return Decimal(int64_t{value.Read<int16_t>()});
    case kDBTypeUInt16: return Decimal(int64_t{value.Read<uint16_t>()});
    // kDBTypeLong is read as eight bytes, like kDBTypeInt64, and not as four.
    case kDBTypeLong:
    case kDBTypeInt64: return Decimal(value.Read<int64_t>());
    case kDBTypeInt32: return Decimal(int64_t{value.Read<int32_t>()});
    case kDBTypeUInt32: return Decimal(int64_t{value.Read<uint32_t>()});
    // Not converted to int64_t, where anything above 9223372036854775807 would turn negative.
    case kDBTypeUInt64: return Decimal(value.Read<uint64_t>());
    case kDBTypeChar:
    case kDBTypeText:
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    case kDBTypeMacPicture: return string(value.Bytes(), kUndefinedEncoding);
    // Seven digits hide the noise of widening: 0.1 as a float is 0.10000000149 as a double and
    // rounds back to 0.1.
    case kDBTypeFloat: return FormatDoubleSignificant(Notation::kAutomatic, 7, value.Read<float>());
    case kDBTypeDouble:
      return FormatDoubleSignificant(Notation::kAutomatic, 10, value.Read<double>());
    case kDBTypeDate: return DateText(value.Date());
    case kDBTypeTime: return TimeText(value.Time());
    case kDBTypeTimeStamp:
      return Concatenate(Concatenate(DateText(value.TimeStamp()), string(" ", kEncodingASCII)),
                         TimeText(value.TimeStamp()));
    case kDBTypeCurrency: {
      string text;
      text.Adopt(StringStrCurrency(value.Read<int64_t>()));
      return text;
    }
    case kDBTypeBoolean: return string(value.Read<uint8_t>() ? "true" : "false", kEncodingASCII);
    case kDBTypeString: return EngineString(value);
    default: return string("", kEncodingASCII);
  }
}

ObjectHandle Adopt(RuntimeObject* object) { return ObjectHandle::Adopt(object); }

ObjectHandle DateVariant(const DatabaseCursorObject& rs, const RuntimeObject* self,
                         const DateRecord& fields) {
  const ObjectHandle date = NewDateFromFields(fields);
  // A RowSet hands out DateTime, where a field reached through another cursor gets the classic
  // Date. `self` is the object that owns the row. A failed conversion falls back to the Date.
  if (RowSetClass.IsInstance(self)) {
    ObjectHandle dateTime;
    const ObjectHandle boxed = Adopt(DateToVariant(date.Get()));
    if (TryConvertVariantToDateTime(boxed.Get(), &dateTime)) {
      return Adopt(DateTimeToVariant(dateTime.Get()));
    }
  }
  (void)rs;
  return Adopt(DateToVariant(date.Get()));
}

ObjectHandle VariantForm(const DatabaseCursorObject& rs, const RuntimeObject* self,
                         const RawValue& value) {
  switch (value.type) {
    case kDBTypeByte:
    case kDBTypeUInt8: return Adopt(Int32ToVariant(value.Read<uint8_t>()));
    case kDBTypeShort: return Adopt(Int32ToVariant(value.Read<int16_t>()));
    case kDBTypeUInt16: return Adopt(Int32ToVariant(value.Read<uint16_t>()));
    case kDBTypeInt32: return Adopt(Int32ToVariant(value.Read<int32_t>()));
    case kDBTypeLong: {
      const auto wide = value.Read<int64_t>();
      // A Long becomes an Int64 Variant just when 32 bits cannot hold it: 5 survives the round
      // trip, while 3000000000 turns into -1294967296 and so stays wide.
      const auto narrow = static_cast<int32_t>(wide);
      return Adopt(narrow == wide ? Int32ToVariant(narrow) : Int64ToVariant(wide));
    }
    case kDBTypeUInt32: return Adopt(UInt32ToVariant(value.Read<uint32_t>()));
    case kDBTypeInt64: return Adopt(Int64ToVariant(value.Read<int64_t>()));
    case kDBTypeUInt64: return Adopt(UInt64ToVariant(value.Read<uint64_t>()));
    case kDBTypeChar:
    case kDBTypeText:
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    case kDBTypeMacPicture:
    // Text and binary columns share TextForm, so their Variant is made from the same String that
    // ColumnText gives.
    case kDBTypeString: return Adopt(StringToVariant(TextForm(value).Get()));
    case kDBTypeFloat: return Adopt(DoubleToVariant(value.Read<float>()));
    case kDBTypeDouble: return Adopt(DoubleToVariant(value.Read<double>()));
    case kDBTypeDate: return DateVariant(rs, self, value.Date());
    case kDBTypeTime: return DateVariant(rs, self, value.Time());
    case kDBTypeTimeStamp: return DateVariant(rs, self, value.TimeStamp());
    case kDBTypeCurrency: return Adopt(CurrencyToVariant(value.Read<int64_t>()));
    case kDBTypeBoolean: return Adopt(BooleanToVariant(value.Read<uint8_t>() != 0));
    // Other types give Nil, where TextForm gives empty text.
    default: return nullptr;
  }
}

// The Variant form of a column of the current row, its pending edit first.
ObjectHandle ColumnVariant(RuntimeObject* cursorObject, DatabaseCursorObject& rs, uint32_t column) {
  // Repeats the tests of ReadableCursor because RowSetColumnValue comes here without it.
  if (!rs.mCursor || rs.mAtEnd || rs.mAtStart || !rs.mTable->fetchValue) return nullptr;
  if (const DBPendingEdit* edit = rs.mEdits.Find(column)) {
    // The empty String is nil too, so only the type tells NULL from it.
    if (edit->type == kDBTypeNull) return nullptr;
    // A pending edit comes back as a String whatever type it was assigned with; converters such as
    // VariantToInt32 then work from the text.
    return Adopt(StringToVariant(edit->value));
  }
  return WithRawValue(rs, column,
                      [&](const RawValue& value) { return VariantForm(rs, cursorObject, value); });
}

ObjectHandle FieldVariant(RuntimeObject* self) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self);
  DatabaseCursorObject* rs = ReadableCursor(field);
  // The cursor object, not the field, goes along as `self`, since DateVariant asks whether it is a
  // RowSet.
  return rs ? ColumnVariant(field->mCursor.Get(), *rs, field->mColumn) : nullptr;
}

stringStorage* FieldText(RuntimeObject* self) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self);
  DatabaseCursorObject* rs = ReadableCursor(field);
  return rs ? ColumnText(*rs, field->mColumn).Release() : nullptr;
}

template <typename T>
T Converted(RuntimeObject* self, T (*convert)(RuntimeObject*)) {
  const ObjectHandle value = FieldVariant(self);
  // Nil, for a NULL or for no current row, becomes 0, false or null without a call to `convert`.
  return value ? convert(value.Get()) : T{};
}

void SetPending(RuntimeObject* self, string text, uint32_t type) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self);
  DatabaseCursorObject* rs = field ? field->Cursor() : nullptr;
  // An assignment outside an edit, or to a field without a cursor, is dropped without an
  // exception.
  if (!rs || !rs->mCursor || !rs->mEditing) return;
  // The value waits here as text with its type; from now on ColumnVariant and ColumnText look at
  // it before asking the engine.
  rs->mEdits.Set(field->mColumn, std::move(text), type);
}

string VariantText(RuntimeObject* value) {
  string text;
  text.Adopt(VariantToString(value));
  return text;
}

}  // namespace

void AssignColumn(RuntimeObject* column, string text, uint32_t type) {
  SetPending(column, std::move(text), type);
}

// No value means that there is no readable row or that the column's type is not one of bytes, such
// as an integer. An empty String is a column of bytes with none in it.
std::optional<string> PictureBytes(RuntimeObject* column) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(column);
  DatabaseCursorObject* rs = ReadableCursor(field);
  if (!rs) return std::nullopt;
  // An edit is taken whatever its type, so a NULL from CursorFieldValueSetter gives an empty
  // String here.
  if (const DBPendingEdit* edit = rs->mEdits.Find(field->mColumn)) return string(edit->value);
  return WithRawValue(*rs, field->mColumn, [](const RawValue& value) -> std::optional<string> {
    switch (value.type) {
      case kDBTypeText:
      case kDBTypeBinary:
      case kDBTypeLongBinary:
      case kDBTypeMacPicture: return string(value.Bytes(), kUndefinedEncoding);
      case kDBTypeString: return EngineString(value);
      default: return std::nullopt;
    }
  });
}

string DoubleColumnText(double value) {
  constexpr int kDigits = 20;
  // Fixed notation begins at 1e-5, so no more than four zeros follow the point.
  constexpr int kFractionDigitsForAll = kDigits + 4;
  string text = FormatDoubleSignificant(Notation::kAutomatic, kDigits, value);
  // Text that does not read back as the same number is made again with 24 digits. NaN is unequal
  // even to itself, so without the finite test it would be made again for nothing.
  if (std::isfinite(value) && StringVal(text.Get()) != value) {
    text = FormatDoubleSignificant(Notation::kAutomatic, kFractionDigitsForAll, value);
  }
  return text;
}

string ColumnText(DatabaseCursorObject& rs, uint32_t column) {
  if (!rs.mCursor || rs.mAtEnd || rs.mAtStart || !rs.mTable->fetchValue) return {};
  // A NULL from CursorFieldValueSetter shows as empty text here; ColumnVariant looks at the type
  // and gives Nil.
  if (const DBPendingEdit* edit = rs.mEdits.Find(column)) return string(edit->value);
  return WithRawValue(rs, column, TextForm);
}

}  // namespace vell

using namespace vell;

stringStorage* cursorFieldStringValueGetter(RuntimeObject* self, int64_t) {
  return FieldText(self);
}
stringStorage* databaseCursorFieldGetString(RuntimeObject* self) { return FieldText(self); }
stringStorage* CursorFieldConvertToString(RuntimeObject* self) { return FieldText(self); }

// Gives the engine's bytes untouched by formatting: a four-byte integer comes out as four bytes,
// not as digits. Pending edits are not looked at.
stringStorage* cursorFieldNativeValueGetter(RuntimeObject* self, int64_t) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self);
  DatabaseCursorObject* rs = ReadableCursor(field);
  if (!rs) return nullptr;
  return WithRawValue(*rs, field->mColumn,
                      [](const RawValue& value) {
                        // For kDBTypeString the bytes would be those of the pointer, hence the
                        // separate case.
                        return value.type == kDBTypeString
                                   ? EngineString(value)
                                   : string(value.Bytes(), kUndefinedEncoding);
                      })
      .Release();
}

RuntimeObject* CursorFieldValueGetter(RuntimeObject* self, int64_t) {
  return FieldVariant(self).Release();
}

RuntimeObject* RowSetColumnValue(RuntimeObject* self, int32_t index) {
  DatabaseCursorObject* rs = RecordOrRaise<DatabaseCursorObject>(self);
  // A RowSet without a cursor gives Nil before the index is looked at, so it does not raise
  // OutOfBoundsException.
  if (!rs || !rs->mCursor) return nullptr;
  // An engine that cannot count its columns is asked for any index from 0.
  if (index < 0 || (rs->mTable->countColumns && index >= rs->ColumnCount())) {
    RaiseFrameworkException(OutOfBoundsExceptionClass);
    return nullptr;
  }
  // The index is at least 0 here, so the cast cannot wrap. With three counted columns, 0 to 2 get
  // this far and 3 has raised.
  return ColumnVariant(self, *rs, static_cast<uint32_t>(index)).Release();
}

// This getter and the converting ones after it go through FieldVariant, so a pending edit and an
// engine's value pass the same converter.
int32_t cursorFieldIntegerValueGetter(RuntimeObject* self) {
  return Converted(self, VariantToInt32);
}
int32_t CursorFieldConvertToInteger(RuntimeObject* self) { return Converted(self, VariantToInt32); }
int64_t CursorFieldInt64ValueGetter(RuntimeObject* self) { return Converted(self, VariantToInt64); }
int64_t CursorFieldConvertToInt64(RuntimeObject* self) { return Converted(self, VariantToInt64); }
double cursorFieldDoubleValueGetter(RuntimeObject* self) {
  return Converted(self, VariantToDouble);
}
double CursorFieldConvertToDouble(RuntimeObject* self) { return Converted(self, VariantToDouble); }
int64_t CursorFieldCurrencyValueGetter(RuntimeObject* self) {
  return Converted(self, VariantToCurrency);
}
bool CursorFieldBooleanValueGetter(RuntimeObject* self) {
  return Converted(self, VariantToBoolean);
}
bool CursorFieldConvertToBoolean(RuntimeObject* self) { return Converted(self, VariantToBoolean); }
RuntimeObject* cursorFieldDateValueGetter(RuntimeObject* self) {
  return Converted(self, VariantToDate);
}
RuntimeObject* CursorFieldConvertToDate(RuntimeObject* self) {
  return Converted(self, VariantToDate);
}
RuntimeObject* CursorFieldConvertToDateTime(RuntimeObject* self) {
  return Converted(self, VariantToDateTime);
}
RuntimeObject* DatabaseColumnDateTimeGetter(RuntimeObject* self, int64_t) {
  return Converted(self, VariantToDateTime);
}

// The typed setters leave the type unspecified; just the text records what was assigned.
void cursorFieldStringValueSetter(RuntimeObject* self, int64_t, stringStorage* value) {
  SetPending(self, string(value), kDBTypeUnspecified);
}
void databaseCursorFieldSetString(RuntimeObject* self, stringStorage* value) {
  SetPending(self, string(value), kDBTypeUnspecified);
}
void cursorFieldIntegerValueSetter(RuntimeObject* self, int64_t, int64_t value) {
  SetPending(self, Decimal(value), kDBTypeUnspecified);
}
void CursorFieldInt64ValueSetter(RuntimeObject* self, int64_t, int64_t value) {
  SetPending(self, Decimal(value), kDBTypeUnspecified);
}
void cursorFieldDoubleValueSetter(RuntimeObject* self, int64_t, double value) {
  // The ten digits that TextForm uses would turn 0.12345678901 into 0.123456789; DoubleColumnText
  // starts from twenty.
  SetPending(self, DoubleColumnText(value), kDBTypeUnspecified);
}
void CursorFieldCurrencyValueSetter(RuntimeObject* self, int64_t, int64_t value) {
  string text;
  text.Adopt(StringStrCurrency(value));
  SetPending(self, std::move(text), kDBTypeUnspecified);
}
void CursorFieldBooleanValueSetter(RuntimeObject* self, int64_t, bool value) {
  // Lower case as in TextForm, so the pending text matches what an engine's Boolean reads as.
  SetPending(self, string(value ? "true" : "false", kEncodingASCII), kDBTypeUnspecified);
}
void cursorFieldDateValueSetter(RuntimeObject* self, int64_t, RuntimeObject* date) {
  // A Nil date assigns nothing; the call remains for the exception it raises when self is Nil too.
  if (!date) return void(RecordOrRaise<DatabaseFieldObject>(self));
  SetPending(self, DateToSQLDateTimeString(date), kDBTypeUnspecified);
}
void DatabaseColumnDateTimeSetter(RuntimeObject* self, int64_t, RuntimeObject* dateTime) {
  // Nil leaves the column as it was, unlike in CursorFieldValueSetter, where Nil assigns NULL.
  if (!dateTime) return void(RecordOrRaise<DatabaseFieldObject>(self));
  SetPending(self, VariantText(dateTime), kDBTypeUnspecified);
}

void CursorFieldValueSetter(RuntimeObject* self, int64_t, RuntimeObject* value) {
  // VarType picks the column type stored beside the text, which the typed setters leave open.
  switch (VarType(value)) {
    // The text is empty, and kDBTypeNull alone marks the NULL.
    case 0: return SetPending(self, {}, kDBTypeNull);
    // The text of an integer is its decimal digits, also of an unsigned one, which shares the
    // VarType of the signed and would wrap.
    case 2: return SetPending(self, VariantText(value), kDBTypeLong);
    case 3: return SetPending(self, VariantText(value), kDBTypeInt64);
    // Goes through DoubleColumnText like the Double setter, so both write the same digits.
    case 5: return SetPending(self, DoubleColumnText(VariantToDouble(value)), kDBTypeDouble);
    case 7: return SetPending(self, VariantText(value), kDBTypeDate);
    case 8: return SetPending(self, VariantText(value), kDBTypeText);
    case 11:
      return SetPending(self, string(VariantToBoolean(value) ? "true" : "false", kEncodingASCII),
                        kDBTypeBoolean);
    // Any other kind keeps its text and leaves the type open.
    default: return SetPending(self, VariantText(value), kDBTypeUnspecified);
  }
}
