// Input: the text of a column as a database gives it. Read as a number or a date it must give a
// value that, stored again by the matching setter, reads back unchanged.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "standin/class_builder.h"
#include "vell/database.h"
#include "vell/date.h"
#include "vell/exception.h"

namespace {

using namespace standin;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Text compares as the language compares it, without regard to the case of letters.
bool IsTrue(std::string_view text) {
  const auto sameLetter = [](char a, char b) { return std::tolower(a) == b; };
  return text == "1" || std::ranges::equal(text, std::string_view("true"), sameLetter);
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string SQLDateTime(RuntimeObject* date) { return Take(dateSQLDateTimeGetter(date, 0)); }

// A record of one column, which the names of the getters and setters that follow hold.
void CheckRecord(const Object& record, const String& name, const String& text) {
  setDatabaseRecordColumn(record, name, text);
  const int64_t integer = getDatabaseRecordIntegerColumn(record, name);
  const int64_t wide = GetDatabaseRecordInt64Column(record, name);
  const double real = getDatabaseRecordDoubleColumn(record, name);
  const int64_t currency = GetDatabaseRecordCurrencyColumn(record, name);
  const Object date = Own(getDatabaseRecordDateColumn(record, name));
  Own(RuntimeTakeCurrentException());

  setDatabaseRecordIntegerColumn(record, name, integer);
  Require(getDatabaseRecordIntegerColumn(record, name) == integer);
  SetDatabaseRecordInt64Column(record, name, wide);
  Require(GetDatabaseRecordInt64Column(record, name) == wide);
  setDatabaseRecordDoubleColumn(record, name, real);
  Require(Same(getDatabaseRecordDoubleColumn(record, name), real));
  SetDatabaseRecordCurrencyColumn(record, name, currency);
  Require(GetDatabaseRecordCurrencyColumn(record, name) == currency);
  // Date fields hold 32 bits, so the text of a later year cannot be read back; nor can that of a
  // year before the first, since SQL text has no sign (a huge month rolls the year below 1).
  const int64_t year = date ? dateFieldGetter(date, kVellDateYear) : 0;
  if (date && year >= 1 && year == static_cast<int32_t>(year)) {
    setDatabaseRecordDateColumn(record, name, date);
    const Object again = Own(getDatabaseRecordDateColumn(record, name));
    Require(again && SQLDateTime(again) == SQLDateTime(date));
  }
  Require(!Own(RuntimeTakeCurrentException()));
}

// The newer record, whose Boolean also reads "1", and whose DateTime goes through a Variant.
void CheckRow(const Object& row, const String& name, const String& text, std::string_view input) {
  setDatabaseRecordColumn(row, name, text);
  Require(DatabaseRowBooleanColumnGetter(row, name) == IsTrue(input));
  DatabaseRowIntegerColumnGetter(row, name);
  DatabaseRowInt64ColumnGetter(row, name);
  DatabaseRowDoubleColumnGetter(row, name);
  DatabaseRowCurrencyColumnGetter(row, name);
  Own(DatabaseRowDateColumnGetter(row, name));
  Own(RuntimeTakeCurrentException());
  const Object dateTime = Own(DatabaseRowDateTimeColumnGetter(row, name));
  Own(RuntimeTakeCurrentException());
  Own(DatabaseRowColumnVariantGetter(row, name));
  Own(RuntimeTakeCurrentException());
  if (dateTime) {
    DatabaseRowDateTimeColumnSetter(row, name, dateTime);
    Require(Own(DatabaseRowDateTimeColumnGetter(row, name)));
    Require(!Own(RuntimeTakeCurrentException()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.find('\0') != input.npos) return 0;
  static const Object sRecord = New("DatabaseRecord");
  static const Object sRow = New("DatabaseRow");
  const String name = Str("value");
  const String text = Str(input);
  CheckRecord(sRecord, name, text);
  CheckRow(sRow, name, text, input);
  return 0;
}
