/*
 * Converts arbitrary bytes between two picked encodings, then feeds the result to a converter made
 * from the same pair. The encodings are drawn first, as the text takes all the remaining bytes.
 */
#include "fuzz/strings.h"

using namespace fuzz;
using namespace standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint32_t from = PickEncoding(input);
  const uint32_t to = PickEncoding(input);
  const String text = Str(input.ConsumeRemainingBytesAsString(), from);
  const Object source = Own(getTextEncoding(from, 0, 0));
  const Object target = Own(getTextEncoding(to, 0, 0));

  const String converted = Checked(StringConvertEncoding(text, target));
  Checked(textConverterConvert(Own(getTextConverter(target, source)), converted));
  TextEncodingIsValidData(source, text);
  Own(guessJapaneseEncoding(text));
  StringToOSType(text);
  UnlockWString(StringToWString(text));

  // However damaged the input, what comes out of a true conversion can be read.
  const Object utf16 = Own(getTextEncoding(0x100, 0, 4));
  // Text without an encoding, or already in UTF-16, is left out: no conversion would have repaired
  // it.
  if (from != kNoEncoding && from != GetEncodingFromTEObject(utf16)) {
    Require(TextEncodingIsValidData(utf16, Checked(StringConvertEncoding(text, utf16))));
  }
  return 0;
}
