// Damaged keys, as raw structures and as key text, end in a refusal and nothing worse.

#include "standin/class_builder.h"
#include "standin/memory_blocks.h"
#include "vell/crypto.h"
#include "vell/exception.h"

namespace {

using namespace standin;

// The arithmetic on a longer key would only waste the fuzzer's time.
constexpr size_t kLongestInput = 400;

Object Hexadecimal(std::string_view bytes) {
  std::string text;
  for (const uint8_t byte : bytes)
    text += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
  return NewBlock(text);
}

// Releases a result, or the exception that came in its place.
Object Settle(RuntimeObject* result) {
  Own(RuntimeTakeCurrentException());
  return Own(result);
}

void Use(RuntimeObject* key) {
  const Object message = NewBlock("a message");
  Settle(Crypto_DEREncodePrivateKey(key));
  Settle(Crypto_DEREncodePublicKey(key));
  Settle(Crypto_RSADecrypt(Settle(Crypto_RSASign(message, key)), key));
  Crypto_RSAVerifySignature(message, Settle(Crypto_RSAEncrypt(message, key)), key);
  Crypto_RSAVerifyKey(key);
  Settle(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  if (size > kLongestInput) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Use(Hexadecimal(input));
  Use(Settle(Crypto_BERDecodePrivateKey(NewBlock(input))));
  Use(Settle(Crypto_BERDecodePublicKey(NewBlock(input))));
  return 0;
}
