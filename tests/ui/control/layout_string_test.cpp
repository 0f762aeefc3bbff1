/*
 * Feeds binary layout strings to RuntimeMassPropertySetter and reads back what the setters
 * received. An entry is a property name, a separator byte and the raw value, whose length follows
 * from the type code of the property found. SetUp defines a class and its base with one property
 * for each supported type and some that cannot be set; Apply creates an object, applies a string
 * and returns what Noting's setters wrote to mSet.
 */
#include <sstream>

#include "tests/support/runtime.h"
#include "vell/control.h"

namespace test {
namespace {

using namespace std::string_literals;

class LayoutStringTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both names return in Derived: Twice with another parameter, Hidden without a setter. The
    // parameter in the output tells which class's property was used.
    Define({.name = "Base",
            .properties = {Noting<int8_t>("Hidden", "i1", 1), Noting<int8_t>("Twice", "i1", 1)}});
    Define({.name = "Derived",
            .base = "Base",
            .properties = {Noting<bool>("B", "b"),
                           Noting<uint32_t>("C", "c"),
                           Noting<float>("F4", "f4"),
                           Noting<double>("F8", "f8"),
                           Noting<int8_t>("I1", "i1"),
                           Noting<int16_t>("I2", "i2"),
                           Noting<int32_t>("I4", "i4"),
                           Noting<int64_t>("I8", "i8"),
                           Noting<uint8_t>("U1", "u1"),
                           Noting<uint16_t>("U2", "u2"),
                           Noting<uint32_t>("U4", "u4"),
                           Noting<uint64_t>("U8", "u8"),
                           Noting<stringStorage*>("S", "s"),
                           Noting<RuntimeText*>("Y", "y"),
                           Noting<int8_t>("Twice", "i1", 2),
                           Noting<int8_t>("Odd", "i3"),
                           Noting<int8_t>("Object", "o"),
                           {"Hidden", "i1"},
                           {"ReadOnly", "i1"}}});
  }

  // A parameter other than 0 is noted after the value.
  template <typename T>
  Property Noting(const char* name, const char* typeCode, uint32_t parameter = 0) {
    const auto setter = [this](RuntimeObject*, uint32_t word, T value) {
      if constexpr (std::is_pointer_v<T>) {
        mSet << '"' << Bytes(value) << '"';
      } else {
        // The plus turns int8_t and uint8_t into int, which would otherwise be printed as
        // characters.
        mSet << +value;
      }
      mSet << (word ? '@' + std::to_string(word) : "") << ';';
    };
    return {name, typeCode, nullptr, setter, parameter};
  }

  std::string Apply(const std::string& layout) {
    mSet.str("");
    // The string holds raw bytes, so it is passed without an encoding.
    RuntimeMassPropertySetter(New("Derived"), Str(layout, kNoEncoding));
    return mSet.str();
  }

  std::ostringstream mSet;
};

TEST_F(LayoutStringTest, PassesEveryTypeAsItsSetterTakesIt) {
  // Numbers are little-endian: 01 02 03 00 is 1 + 2 * 256 + 3 * 65536 = 197121. A bool byte of 2
  // arrives as 1.
  EXPECT_EQ(Apply("B \x02"
                  "C \x01\x02\x03\x00"
                  "F4 \x00\x00\xC0\x3F"
                  "F8 \x00\x00\x00\x00\x00\x00\x04\xC0"s),
            "1;197121;1.5;-2.5;");
  EXPECT_EQ(Apply("I1 \xFE"
                  "I2 \x00\x80"
                  "I4 \xFD\xFF\xFF\xFF"
                  "I8 \x00\x00\x00\x00\xFF\xFF\xFF\xFF"s),
            "-2;-32768;-3;-4294967296;");
  EXPECT_EQ(Apply("U1 \xFE"
                  "U2 \x00\x80"
                  "U4 \xFF\xFF\xFF\xFF"
                  "U8 \x00\x00\x00\x00\x00\x00\x00\x80"s),
            "254;32768;4294967295;9223372036854775808;");
  // Text carries a four-byte length in bytes: the space in "a b" does not end it, and é counts as
  // 2.
  EXPECT_EQ(Apply("S \x03\0\0\0a b"
                  "S \0\0\0\0"
                  "Y \x02\0\0\0é"s),
            R"("a b";"";"é";)");
}

// Names match in any case, and a zero byte separates as well as a space. Hidden falls back to
// Base's setter, hence @1.
TEST_F(LayoutStringTest, FindsTheLastPropertyOfANameThatHasASetter) {
  EXPECT_EQ(Apply("twice \x07"
                  "HIDDEN\0\x08"s),
            "7@2;8@1;");
}

TEST_F(LayoutStringTest, StopsAtAnEntryThatItCannotApply) {
  const std::pair<const char*, const char*> cases[] = {{"Nothing", "destProperty"},
                                                       {"ReadOnly", "destProperty->setter"},
                                                       {"Odd", "false"},
                                                       {"Object", "false"}};
  for (const auto& [name, check] : cases) {
    // The entry before the bad one stays applied, while the good one after it is not reached.
    EXPECT_EQ(Apply("I1 \x01"s + name + " I1 \x02"), "1;") << name;
    EXPECT_THAT(TakeFailedChecks(), ElementsAre(check)) << name;
  }
}

TEST_F(LayoutStringTest, StopsAtAValueThatRunsPastTheEnd) {
  // The strings end after the name, inside a number, inside a length or inside the text. The last
  // one claims 4294967295 bytes, so a sum of position and length must not wrap round.
  for (const std::string& layout :
       {""s, "B"s, "B "s, "I4 \x01\x02\x03"s, "S \x01\0"s, "S \x05\0\0\0abcd"s,
        "Y \xFF\xFF\xFF\xFF"
        "a"s}) {
    EXPECT_EQ(Apply(layout), "");
  }
}

}  // namespace
}  // namespace test
