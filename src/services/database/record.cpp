#include "services/database/record.h"

#include <charconv>
#include <string>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "services/database/database.h"
#include "values/date/classic_date.h"
#include "values/number/currency.h"
#include "vell/arithmetic.h"
#include "vell/number.h"
#include "vell/variant.h"

namespace vell {

ClassDecl<DatabaseRecordObject> DatabaseRecordClass("DatabaseRecord");
ClassDecl<DatabaseRecordObject> DatabaseRowClass("DatabaseRow");

RecordColumns::~RecordColumns() { Clear(); }

void RecordColumns::Clear() {
  mTail = nullptr;
  while (DBRecordColumn* column = mHead) {
    mHead = column->next;
    ReleaseStringStorage(column->name);
    ReleaseStringStorage(column->value);
    delete column;
  }
}

DBRecordColumn* RecordColumns::Find(StringRef name) const {
  const string wanted(name.Get());
  for (DBRecordColumn* column = mHead; column; column = column->next) {
    if (string(column->name) == wanted) return column;
  }
  return nullptr;
}

DBRecordColumn* RecordColumns::At(int64_t index) const {
  if (index < 0) return nullptr;
  DBRecordColumn* column = mHead;
  for (; column && index > 0; --index) column = column->next;
  return column;
}

int32_t RecordColumns::Count() const {
  int32_t count = 0;
  for (const DBRecordColumn* column = mHead; column; column = column->next) ++count;
  return count;
}

void RecordColumns::Set(StringRef name, const string& value, uint32_t type) {
  if (DBRecordColumn* column = Find(name)) {
    ReleaseStringStorage(std::exchange(column->value, value.Retain()));
    column->type = type;
    return;
  }
  mHead = new DBRecordColumn{
      .next = mHead, .name = string(name.Get()).Release(), .value = value.Retain(), .type = type};
  if (!mTail) mTail = mHead;
}

void RecordColumns::Append(const string& value, uint32_t type) {
  auto* column = new DBRecordColumn{.value = value.Retain(), .type = type};
  (mTail ? mTail->next : mHead) = column;
  mTail = column;
}

const DBRecordColumn* ColumnsOfRecord(RuntimeObject* record) {
  if (auto* data = DatabaseRecordClass.GetDataIfInstance(record)) return data->mColumns.Head();
  if (auto* data = DatabaseRowClass.GetDataIfInstance(record)) return data->mColumns.Head();
  return nullptr;
}

RecordColumns* RecordColumnsOrRaise(RuntimeObject* self) {
  DatabaseRecordObject* record = RecordOrRaise<DatabaseRecordObject>(self);
  return record ? &record->mColumns : nullptr;
}

namespace {

RecordColumns* ColumnsOrRaise(RuntimeObject* self) { return RecordColumnsOrRaise(self); }

// The column's value, or Nil; the newer API raises for a missing column.
enum class Missing { kDefault, kRaise };

const DBRecordColumn* Column(RuntimeObject* self, stringStorage* name, Missing missing) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  if (!columns) return nullptr;
  const DBRecordColumn* column = columns->Find(name);
  if (!column && missing == Missing::kRaise) {
    RaiseExceptionWithMessage(
        InvalidArgumentExceptionClass,
        Concatenate(string("No row with name ", kEncodingASCII), string(name)));
  }
  return column;
}

void Set(RuntimeObject* self, stringStorage* name, const string& value, uint32_t type) {
  if (RecordColumns* columns = ColumnsOrRaise(self)) columns->Set(name, value, type);
}

string Decimal(int64_t value) { return string(std::to_string(value), kEncodingASCII); }

string VariantText(RuntimeObject* value) {
  string text;
  text.Adopt(VariantToString(value));
  return text;
}

ObjectHandle Adopt(RuntimeObject* object) { return ObjectHandle::Adopt(object); }

ObjectHandle VariantOfText(const string& text) { return Adopt(StringToVariant(text.Get())); }

// Exact for plain decimal text; other text goes through a Double.
int64_t CurrencyOf(stringStorage* text, double (*asDouble)(stringStorage*)) {
  if (const ParsedCurrency parsed = ParseCurrency(StringRef(text).View()); parsed.ok) {
    return parsed.value;
  }
  return RuntimeCvtReal64ToCurrency(asDouble(text));
}

int64_t IntegerOf(stringStorage* text) { return CStrToInteger(StringRef(text).CString()); }

// The Variant setter keeps an unsigned Variant's own digits, which may lie above the signed range.
ObjectHandle IntegerVariant(stringStorage* text) {
  const std::string_view digits = StringRef(text).View();
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc() && end == digits.data() + digits.size() && value > INT64_MAX) {
    return Adopt(UInt64ToVariant(value));
  }
  return Adopt(Int64ToVariant(IntegerOf(text)));
}

}  // namespace

// The Variant of a stored text by its type code.
ObjectHandle RecordValueVariant(const DBRecordColumn& column) {
  stringStorage* text = column.value;
  switch (column.type) {
    case kDBTypeNull: return nullptr;
    case kDBTypeByte:
    case kDBTypeUInt16:
    case kDBTypeUInt32: return Adopt(UInt32ToVariant(static_cast<uint32_t>(IntegerOf(text))));
    case kDBTypeShort:
    case kDBTypeUInt8:
    case kDBTypeInt32: return Adopt(Int32ToVariant(static_cast<int32_t>(IntegerOf(text))));
    case kDBTypeLong:
    case kDBTypeInt64: return IntegerVariant(text);
    case kDBTypeUInt64: return Adopt(UInt64ToVariant(static_cast<uint64_t>(IntegerOf(text))));
    case kDBTypeFloat:
    case kDBTypeDouble:
      return Adopt(DoubleToVariant(VariantToDouble(VariantOfText(string(text)).Get())));
    case kDBTypeDate:
    case kDBTypeTime:
    case kDBTypeTimeStamp: return Adopt(VariantToDateTime(VariantOfText(string(text)).Get()));
    case kDBTypeCurrency:
      return Adopt(CurrencyToVariant(VariantToCurrency(VariantOfText(string(text)).Get())));
    case kDBTypeBoolean:
      return Adopt(BooleanToVariant(VariantToBoolean(VariantOfText(string(text)).Get())));
    default: return VariantOfText(string(text));
  }
}

}  // namespace vell

using namespace vell;

void setDatabaseRecordColumn(RuntimeObject* self, stringStorage* name, stringStorage* value) {
  Set(self, name, string(value), kDBTypeText);
}

stringStorage* getDatabaseRecordColumn(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? string(column->value).Release() : nullptr;
}

stringStorage* DatabaseRowColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? string(column->value).Release() : nullptr;
}

RuntimeObject* DatabaseRowColumnVariantGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? RecordValueVariant(*column).Release() : nullptr;
}

void DatabaseRowColumnVariantSetter(RuntimeObject* self, stringStorage* name,
                                    RuntimeObject* value) {
  RecordColumns* columns = ColumnsOrRaise(self);
  if (!columns) return;
  switch (VarType(value)) {
    case 0: return columns->Set(name, {}, kDBTypeNull);
    // The text of an integer is its decimal digits, also of an unsigned one, which shares the
    // VarType of the signed and would wrap.
    case 2: return columns->Set(name, VariantText(value), kDBTypeLong);
    case 3: return columns->Set(name, VariantText(value), kDBTypeInt64);
    case 4:
    // Enough digits to read back the same Double, as the typed setter keeps.
    case 5: return columns->Set(name, DoubleColumnText(VariantToDouble(value)), kDBTypeDouble);
    case 6: return columns->Set(name, VariantText(value), kDBTypeCurrency);
    case 7:
    case 38: return columns->Set(name, VariantText(value), kDBTypeDate);
    case 11: return columns->Set(name, VariantText(value), kDBTypeBoolean);
    default: return columns->Set(name, VariantText(value), kDBTypeText);
  }
}

void databaseRecordDestructor(RuntimeObject* self) {
  if (RecordColumns* columns = ColumnsOrRaise(self)) columns->Clear();
}

stringStorage* GetDatabaseRecordBlobColumn(RuntimeObject* self, stringStorage* name) {
  return getDatabaseRecordColumn(self, name);
}
stringStorage* DatabaseRowBlobColumnGetter(RuntimeObject* self, stringStorage* name) {
  return DatabaseRowColumnGetter(self, name);
}
void SetDatabaseRecordBlobColumn(RuntimeObject* self, stringStorage* name, stringStorage* value) {
  Set(self, name, string(value), kDBTypeBinary);
}

bool GetDatabaseRecordBooleanColumn(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column && string(column->value) == "true";
}
bool DatabaseRowBooleanColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column && (string(column->value) == "true" || string(column->value) == "1");
}
void SetDatabaseRecordBooleanColumn(RuntimeObject* self, stringStorage* name, bool value) {
  Set(self, name, string(value ? "true" : "false", kEncodingASCII), kDBTypeBoolean);
}

double getDatabaseRecordDoubleColumn(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? StringVal(column->value) : 0;
}
double DatabaseRowDoubleColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? StringVal(column->value) : 0;
}
void setDatabaseRecordDoubleColumn(RuntimeObject* self, stringStorage* name, double value) {
  Set(self, name, DoubleColumnText(value), kDBTypeDouble);
}

int64_t getDatabaseRecordIntegerColumn(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? IntegerOf(column->value) : 0;
}
int64_t DatabaseRowIntegerColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? runCLong(column->value) : 0;
}
void setDatabaseRecordIntegerColumn(RuntimeObject* self, stringStorage* name, int64_t value) {
  Set(self, name, Decimal(value), kDBTypeLong);
}

int64_t GetDatabaseRecordInt64Column(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? runCLong(column->value) : 0;
}
int64_t DatabaseRowInt64ColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? runCLong(column->value) : 0;
}
void SetDatabaseRecordInt64Column(RuntimeObject* self, stringStorage* name, int64_t value) {
  Set(self, name, Decimal(value), kDBTypeInt64);
}

int64_t GetDatabaseRecordCurrencyColumn(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? CurrencyOf(column->value, runCDbl) : 0;
}
int64_t DatabaseRowCurrencyColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? CurrencyOf(column->value, StringVal) : 0;
}
void SetDatabaseRecordCurrencyColumn(RuntimeObject* self, stringStorage* name, int64_t value) {
  string text;
  text.Adopt(StringStrCurrency(value));
  Set(self, name, text, kDBTypeCurrency);
}

RuntimeObject* getDatabaseRecordDateColumn(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? DateFromSQLDateTimeString(string(column->value)).Release() : nullptr;
}
RuntimeObject* DatabaseRowDateColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? DateFromSQLDateTimeString(string(column->value)).Release() : nullptr;
}
void setDatabaseRecordDateColumn(RuntimeObject* self, stringStorage* name, RuntimeObject* date) {
  RecordColumns* columns = ColumnsOrRaise(self);
  if (columns && date) columns->Set(name, DateToSQLDateTimeString(date), kDBTypeDate);
}

RuntimeObject* DatabaseRowDateTimeColumnGetter(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kRaise);
  return column ? VariantToDateTime(VariantOfText(string(column->value)).Get()) : nullptr;
}
void DatabaseRowDateTimeColumnSetter(RuntimeObject* self, stringStorage* name,
                                     RuntimeObject* dateTime) {
  RecordColumns* columns = ColumnsOrRaise(self);
  if (columns && dateTime) columns->Set(name, VariantText(dateTime), kDBTypeTimeStamp);
}

int32_t getDatabaseRecordFieldCount(RuntimeObject* self) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  return columns ? columns->Count() : 0;
}

stringStorage* GetDatabaseRecordFieldName(RuntimeObject* self, int32_t index) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  const DBRecordColumn* column = columns ? columns->At(index) : nullptr;
  return column ? string(column->name).Release() : nullptr;
}

stringStorage* DatabaseRowColumnName(RuntimeObject* self, int32_t index) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  if (!columns) return nullptr;
  const DBRecordColumn* column = columns->At(index);
  if (!column) RaiseFrameworkException(OutOfBoundsExceptionClass);
  return column ? string(column->name).Release() : nullptr;
}

int32_t GetDatabaseRecordFieldType(RuntimeObject* self, int32_t index) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  const DBRecordColumn* column = columns ? columns->At(index) : nullptr;
  return column ? static_cast<int32_t>(column->type) : -1;
}

int32_t DatabaseRowColumnType(RuntimeObject* self, int32_t index) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  if (!columns) return -1;
  const DBRecordColumn* column = columns->At(index);
  if (!column) RaiseFrameworkException(OutOfBoundsExceptionClass);
  return column ? static_cast<int32_t>(column->type) : -1;
}

int32_t DatabaseRowColumnTypeByName(RuntimeObject* self, stringStorage* name) {
  const DBRecordColumn* column = Column(self, name, Missing::kDefault);
  return column ? static_cast<int32_t>(column->type) : -1;
}

stringStorage* getDatabaseRecordIndString(RuntimeObject* self, int32_t position) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  const DBRecordColumn* column = columns ? columns->At(int64_t{position} - 1) : nullptr;
  return column ? string(column->value).Release() : nullptr;
}

stringStorage* DatabaseRowColumnAt(RuntimeObject* self, int32_t index) {
  const RecordColumns* columns = ColumnsOrRaise(self);
  if (!columns) return nullptr;
  const DBRecordColumn* column = columns->At(index);
  if (!column) RaiseFrameworkException(OutOfBoundsExceptionClass);
  return column ? string(column->value).Release() : nullptr;
}
