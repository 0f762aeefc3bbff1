/*
 * Calls the host's string and Text functions for plug-ins through pointers looked up by name, and
 * checks the bytes, encodings and reference counts that come back. The fixture finds the pair that
 * fills and releases a PluginStringData before each test, and the later tests look up what else
 * they need. What a call hands out is given back through its matching dispose function, or through
 * the helpers Own and Take.
 */
#include <cstring>

#include "tests/host/plugin/host_functions.h"
#include "vell/exception.h"
#include "vell/string.h"
#include "vell/text.h"

namespace test {
namespace {

constexpr uint32_t kUTF8 = 0x08000100;
constexpr uint32_t kUTF16LE = 0x14000100;
// Expected both for bytes built without an encoding and for the data of Nil, while asking Nil
// itself for its encoding gives 0x0600.
constexpr uint32_t kUnknown = 0xFFFF;

class PluginStrings : public testing::Test {
 protected:
  HostFunctions mHost;
  bool (*mGetData)(stringStorage*, uint32_t, PluginStringData*) = nullptr;
  void (*mDispose)(PluginStringData*) = nullptr;

  void SetUp() override {
    mGetData = mHost.Host<bool(stringStorage*, uint32_t, PluginStringData*)>("PluginGetStringData");
    mDispose = mHost.Host<void(PluginStringData*)>("PluginDisposeStringData");
  }
};

TEST_F(PluginStrings, ShareTheBufferOfAStringInTheWantedEncodingAndCopyOtherwise) {
  // Five characters but six bytes, since é takes two in UTF-8; the lengths below are 6 shared and
  // 10 as UTF-16.
  const String text = Str("héllo");
  PluginStringData shared{};
  ASSERT_TRUE(mGetData(text, kUTF8, &shared));
  EXPECT_EQ(shared.data, reinterpret_cast<const char*>(text.Get()->mBuffer + 1));
  EXPECT_EQ(shared.string, text.Get());
  EXPECT_EQ(shared.length, 6u);
  EXPECT_EQ(shared.allocated, 1u);
  // The shared data holds a reference of its own, which takes the count from 1 to 2 until mDispose
  // gives it back.
  EXPECT_EQ(text.Get()->mRefCount, 2u);
  mDispose(&shared);
  EXPECT_EQ(text.Get()->mRefCount, 1u);
  EXPECT_EQ(shared.data, nullptr);

  PluginStringData copied{};
  ASSERT_TRUE(mGetData(text, kUTF16LE, &copied));
  EXPECT_EQ(copied.string, nullptr);
  EXPECT_EQ(copied.encoding, kUTF16LE);
  ASSERT_EQ(copied.length, 10u);
  // Compares 14 bytes, though the length is 10: four zero bytes must follow the text.
  EXPECT_EQ(std::memcmp(copied.data, "h\0\xe9\0l\0l\0o\0\0\0\0\0", 14), 0);
  mDispose(&copied);
  EXPECT_EQ(copied.allocated, 0u);
}

TEST_F(PluginStrings, GiveNilAsAnEmptyCString) {
  PluginStringData nil{};
  EXPECT_TRUE(mGetData(nullptr, kUTF8, &nil));
  EXPECT_STREQ(nil.data, "");
  EXPECT_EQ(nil.length, 0u);
  EXPECT_EQ(nil.encoding, kUnknown);
  EXPECT_EQ(nil.allocated, 0u);
  // Nothing was allocated for Nil, so disposing must leave the pointer as it is, where the shared
  // data above had it cleared.
  const char* before = nil.data;
  mDispose(&nil);
  EXPECT_EQ(nil.data, before);
}

TEST_F(PluginStrings, BuildRelabelConvertAndStrip) {
  auto* build = mHost.Host<stringStorage*(const char*, uint32_t)>("QUIMBuildString");
  auto* encodingOf = mHost.Host<uint32_t(stringStorage*)>("QUIMGetStringEncoding");
  auto* relabel = mHost.Host<void(stringStorage*, uint32_t)>("QUIMSetStringEncoding");
  auto* convert = mHost.Host<stringStorage*(stringStorage*, uint32_t)>("QUIMConvertString");
  auto* strip = mHost.Host<void(stringStorage**)>("QUIMStripAmpersands");
  auto* cString = mHost.Host<const char*(stringStorage*)>("StringGetCString");

  // The length of 4 decides where the string ends, so the zero byte in the middle stays.
  const String built = Own(build("ab\0c", 4));
  EXPECT_EQ(Bytes(built), std::string("ab\0c", 4));
  EXPECT_EQ(encodingOf(built), kUnknown);
  EXPECT_EQ(encodingOf(nullptr), 0x0600u);

  const String latin = Own(convert(Str("é"), 0x0201));
  EXPECT_EQ(Bytes(latin), "\xe9");
  // Relabelling changes the encoding alone: the single byte E9 stays, though it is no complete
  // character in UTF-8.
  relabel(latin, kUTF8);
  EXPECT_EQ(encodingOf(latin), kUTF8);
  EXPECT_EQ(Bytes(latin), "\xe9");

  const String source = Str("&Save && Quit");
  stringStorage* caption = source.Get();
  // The call works through the pointer and may leave another string in it. The lock gives caption
  // a reference apart from that of source, and the unlock below releases whatever caption then
  // holds.
  RuntimeLockString(caption);
  strip(&caption);
  EXPECT_STREQ(cString(caption), "Save & Quit");
  RuntimeUnlockString(caption);
  EXPECT_STREQ(cString(nullptr), "");
}

TEST_F(PluginStrings, EncodeAndDecodeTextByEncodingName) {
  auto* getText =
      mHost.Host<PluginTextData*(RuntimeText*, const char*, int8_t)>("PluginGetTextData");
  auto* disposeText = mHost.Host<void(PluginTextData*)>("PluginDisposeTextData");
  auto* buildText = mHost.Host<RuntimeText*(const char*, uint64_t, const char*)>("PluginBuildText");
  auto* compare = mHost.Host<int32_t(RuntimeText*, RuntimeText*, int64_t)>("PluginCompareText");
  auto* fromUTF8 = reinterpret_cast<RuntimeText* (*)(const char*)>(
      mHost.ResolveScript("PluginCreateTextFromUTF8"));

  PluginTextData* encoded = getText(Txt("abc"), "UTF-16LE", 0);
  ASSERT_TRUE(encoded);
  EXPECT_EQ(std::string(encoded->data, encoded->size), std::string("a\0b\0c\0", 6));
  EXPECT_STREQ(encoded->encodingName, "UTF-16LE");
  disposeText(encoded);
  EXPECT_EQ(getText(Txt("abc"), "", 0), nullptr);
  EXPECT_EQ(getText(Txt("abc"), "no such encoding", 0), nullptr);
  EXPECT_EQ(getText(Txt("abc"), nullptr, 0), nullptr);
  disposeText(nullptr);

  EXPECT_EQ(Take(buildText("\xe9t\xe9", 3, "ISO-8859-1")), "été");
  EXPECT_EQ(buildText("abc", 3, "no such encoding"), nullptr);

  // Option 0 ignores case and 1 does not; with 2 even "abc" and "xyz" must compare as equal.
  EXPECT_EQ(compare(Txt("abc"), Txt("ABC"), 0), 0);
  EXPECT_NE(compare(Txt("abc"), Txt("ABC"), 1), 0);
  EXPECT_EQ(compare(Txt("abc"), Txt("xyz"), 2), 0);
  EXPECT_LT(compare(Txt("abc"), Txt("xyz"), 0), 0);

  EXPECT_EQ(fromUTF8(""), nullptr);
  EXPECT_EQ(fromUTF8(nullptr), nullptr);
  EXPECT_EQ(Take(fromUTF8("ünï")), "ünï");
}

// A plug-in may raise and then build the Text that it returns.
TEST_F(PluginStrings, ConvertByEncodingNameWhileAnExceptionIsPending) {
  auto* buildText = mHost.Host<RuntimeText*(const char*, uint64_t, const char*)>("PluginBuildText");
  // Both calls below run with this exception pending. The first must still convert, and the
  // failure of the second must not replace the exception checked at the end.
  RaiseOutOfBoundsException();
  EXPECT_EQ(Take(buildText("\xe9t\xe9", 3, "ISO-8859-1")), "été");
  EXPECT_EQ(buildText("abc", 3, "no such encoding"), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
}

}  // namespace
}  // namespace test
