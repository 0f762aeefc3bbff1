/*
 * Feeds values through a made-up engine cursor and checks the text and the Variant that the run
 * time makes of each. A parameter supplies the type code and raw bytes, the callbacks of
 * OneValueTable hand them out, and a OneValue counts the fetches and releases. The callbacks keep
 * no state of their own: they find theirs through the cursor pointer, so one static table serves
 * every test.
 */
#include <cstring>
#include <vector>

#include "services/database/database.h"
#include "tests/support/runtime.h"
#include "vell/database.h"
#include "vell/variant.h"

namespace test {
namespace {

// A value as an engine lays it out, with its text form and the VarType of its Variant form.
struct Reported {
  uint8_t type;
  std::vector<uint8_t> bytes;
  const char* text;
  int64_t varType;  // -1 when not checked
};

// Gives the value's bytes in the machine's own order, as it lies in memory.
template <typename T>
std::vector<uint8_t> Bytes(T value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// An engine's cursor of one row and one column, which counts what it hands out and takes back.
struct OneValue {
  Reported value;
  stringStorage* kept = nullptr;  // the engine's own string, for type 18
  bool advanced = false;
  int fetched = 0;
  int released = 0;
};

DBCursorDefinition* OneValueTable() {
  static DBCursorDefinition table = [] {
    DBCursorDefinition t{};
    t.countColumns = [](void*) { return 1; };
    t.advance = [](void* cursor) -> uint8_t {
      // The exchange gives the old flag, so the first call answers 1 for the single row and later
      // calls answer 0.
      return !std::exchange(static_cast<OneValue*>(cursor)->advanced, true);
    };
    // For a string the data is the address of the engine's string pointer, not of its characters,
    // and the length is 0 because such a parameter has no bytes. Other types point into the
    // parameter's bytes.
    t.fetchValue = [](void* cursor, int32_t, const void** data, uint8_t* type, int32_t* length) {
      auto* one = static_cast<OneValue*>(cursor);
      ++one->fetched;
      *type = one->value.type;
      *data = one->value.type == kDBTypeString ? static_cast<const void*>(&one->kept)
                                               : one->value.bytes.data();
      *length = static_cast<int32_t>(one->value.bytes.size());
    };
    t.releaseFetchedValue = [](void* cursor) { ++static_cast<OneValue*>(cursor)->released; };
    return t;
  }();
  return &table;
}

class ColumnValues : public testing::TestWithParam<Reported> {};

// Dates and times are 16-bit parts with the high byte first: 07 E8, 00 02, 00 1D is 2024, 2, 29.
// Currency counts ten-thousandths, so 12345678 is 1234.5678. A Boolean byte of 2 is still true.
// Codes 13, 17 and 25 read as NULL does, with empty text and VarType 0, although they carry bytes.
INSTANTIATE_TEST_SUITE_P(
    Types, ColumnValues,
    testing::Values(
        Reported{kDBTypeNull, {}, "", 0}, Reported{kDBTypeByte, Bytes<uint8_t>(200), "200", 2},
        Reported{kDBTypeUInt8, Bytes<uint8_t>(255), "255", 2},
        Reported{kDBTypeShort, Bytes<int16_t>(-300), "-300", 2},
        Reported{kDBTypeUInt16, Bytes<uint16_t>(65535), "65535", 2},
        Reported{kDBTypeLong, Bytes<int64_t>((int64_t{1} << 32) + 5), "4294967301", 3},
        Reported{kDBTypeInt32, Bytes<int32_t>(-7), "-7", 2},
        Reported{kDBTypeUInt32, Bytes<uint32_t>(4000000000), "4000000000", -1},
        Reported{kDBTypeInt64, Bytes<int64_t>(INT64_MIN), "-9223372036854775808", 3},
        Reported{kDBTypeUInt64, Bytes<uint64_t>(UINT64_MAX), "18446744073709551615", -1},
        Reported{kDBTypeChar, {'a', 'b', 'c'}, "abc", 8},
        Reported{kDBTypeFloat, Bytes<float>(0.1f), "0.1", 5},
        Reported{kDBTypeDouble, Bytes<double>(2.5), "2.5", 5},
        Reported{kDBTypeDate, {0x07, 0xE8, 0x00, 0x02, 0x00, 0x1D}, "2024-02-29", 7},
        Reported{kDBTypeTime, {0, 13, 0, 45, 0, 0}, "13:45:00", 7},
        Reported{kDBTypeTimeStamp, {0, 7, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5}, "7-01-02 03:04:05", 7},
        Reported{kDBTypeCurrency, Bytes<int64_t>(12345678), "1234.5678", 6},
        Reported{kDBTypeBoolean, {2}, "true", 11}, Reported{13, {1, 2, 3}, "", 0},
        Reported{17, {1}, "", 0}, Reported{25, {1}, "", 0},
        Reported{kDBTypeString, {}, "kept", 8}));

TEST_P(ColumnValues, ReadAsTheirTextAndTheirVariantAndAreReleasedAfterEachFetch) {
  // Declared before the handles, so that it outlives them: the run time's cursor holds its
  // address.
  OneValue cursor{.value = GetParam()};
  if (GetParam().type == kDBTypeString) {
    // Release passes the reference to the fake engine, which gives it up further down.
    cursor.kept = vell::string("kept", vell::kEncodingUTF8).Release();
  }
  const Object rows = Own(vell::QUIMdbCursorFromDBCursor(&cursor, OneValueTable()));
  ASSERT_TRUE(rows);
  const Object column = Own(cursorGetFieldByIndex(rows, 1));
  stringStorage* text = cursorFieldStringValueGetter(column, 0);
  const Object value = Own(CursorFieldValueGetter(column, 0));
  // The engine lets go of its string once the row moves on; the run time's copy stays.
  vell::ReleaseStringStorage(std::exchange(cursor.kept, nullptr));
  EXPECT_EQ(Take(text), GetParam().text);
  if (GetParam().varType >= 0) {
    EXPECT_EQ(VarType(value), GetParam().varType);
  }
  // The text and the Variant each take a fetch of their own, and each fetch is matched by one
  // release.
  EXPECT_EQ(cursor.fetched, 2);
  EXPECT_EQ(cursor.released, 2);
}

}  // namespace
}  // namespace test
