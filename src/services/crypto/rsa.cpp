// RSA keys, encryption and signatures.

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <string>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "services/crypto/crypto_call.h"
#include "vell/crypto.h"

namespace vell {
namespace {

using PrivateKey = CryptoPP::RSA::PrivateKey;
using PublicKey = CryptoPP::RSA::PublicKey;

// Each stage of a Crypto++ pipeline owns the next one, hence the bare `new`s in this file.

template <typename Key>
Key KeyFromText(RuntimeObject* text) {
  const BlockBytes bytes(text);
  // Key text is hexadecimal. `true` pumps all of it through the decoder at once, so the decoded
  // DER waits in `der` for Load, which throws on malformed input. Callers must therefore run
  // inside RaisingFailures or Holds.
  CryptoPP::ArraySource der(bytes.data, bytes.size, true, new CryptoPP::HexDecoder);
  Key key;
  key.Load(der);
  return key;
}

ObjectHandle KeyToText(const CryptoPP::CryptoMaterial& key) {
  std::string text;
  CryptoPP::HexEncoder encoder(new CryptoPP::StringSink(text));
  key.Save(encoder);
  // Ends the message so that the encoder passes on whatever it still holds before `text` is read.
  encoder.MessageEnd();
  return NewMemoryBlockOrRaise(text);
}

RuntimeObject* BlockOrNil(std::string_view bytes) {
  // Empty output becomes Nil with no exception, as when the decrypted message has no bytes.
  return bytes.empty() ? nullptr : NewMemoryBlockOrRaise(bytes).Release();
}

template <typename Key, auto Decode>
RuntimeObject* RawKeyToText(BlockArgument raw) {
  if (!CheckBlocks({raw})) return nullptr;
  return RaisingFailures([&] {
    const BlockBytes bytes(raw.block);
    CryptoPP::ArraySource source(bytes.data, bytes.size, true);
    // Decode reads the bare RSA structure, with `false` for no algorithm parameters, whereas
    // KeyToText saves the key in its standard wrapping and as hexadecimal.
    Key key;
    (key.*Decode)(source, false, bytes.size);
    return KeyToText(key).Release();
  });
}

template <typename Key, auto Encode>
RuntimeObject* KeyTextToRaw(BlockArgument text) {
  if (!CheckBlocks({text})) return nullptr;
  return RaisingFailures([&] {
    std::string raw;
    CryptoPP::StringSink sink(raw);
    (KeyFromText<Key>(text.block).*Encode)(sink);
    return BlockOrNil(raw);
  });
}

// Passes the data through a filter that encrypts, decrypts or signs.
template <typename Key, typename Scheme, typename Filter>
RuntimeObject* Transform(RuntimeObject* data, BlockArgument key) {
  // A block of unknown size raises RuntimeException here, not the default class of CheckBlocks.
  if (!CheckBlocks({{"data", data}, key}, RuntimeExceptionClass)) return nullptr;
  return RaisingFailures([&] {
    CryptoPP::AutoSeededRandomPool random;
    const Scheme scheme(KeyFromText<Key>(key.block));
    if constexpr (std::is_base_of_v<CryptoPP::PK_CryptoSystem, Scheme>) {
      // Crypto++ pads an empty message, and unpads any block, without asking whether the padding
      // fits the modulus; a key from outside may be far too short for it.
      if (scheme.FixedMaxPlaintextLength() == 0) {
        throw CryptoPP::InvalidArgument(scheme.AlgorithmName() +
                                        ": this key is too short for any message");
      }
    }
    const BlockBytes input(data);
    std::string output;
    // The filter owns the sink, which writes into `output`; hence `output` is declared first and
    // outlives both.
    Filter filter(random, scheme, new CryptoPP::StringSink(output));
    // The operation itself happens when the message ends, so all input goes in with one call.
    // Ciphertext that does not decode throws.
    filter.PutMessageEnd(input.data, input.size);
    return BlockOrNil(output);
  });
}

// For a question to which anything that Crypto++ cannot make sense of is the answer "no".
template <typename Test>
bool Holds(Test test) {
  // Errors from outside Crypto++, such as std::bad_alloc, pass through to the caller's
  // RaisingFailures, so they raise as well as answer false.
  try {
    return test();
  } catch (const CryptoPP::Exception&) {
    return false;
  }
}

template <typename Key>
bool IsValidKey(RuntimeObject* text) {
  constexpr unsigned kMostThorough = 3;
  return Holds([&] {
    CryptoPP::AutoSeededRandomPool random;
    // Loading is part of the test: text that is no key of this kind throws, and Holds makes that
    // false.
    return KeyFromText<Key>(text).Validate(random, kMostThorough);
  });
}

bool IsValidSignature(BlockBytes data, BlockBytes signature, RuntimeObject* publicKey) {
  return Holds([&] {
    const PublicKey key = KeyFromText<PublicKey>(publicKey);
    const CryptoPP::RSASSA_PKCS1v15_SHA_Verifier verifier(key);
    // Crypto++ takes the signature modulo the modulus, so anyone could add the modulus to a valid
    // signature and have a second one that verifies.
    return signature.size == verifier.SignatureLength() &&
           CryptoPP::Integer(signature.data, signature.size) < key.GetModulus() &&
           verifier.VerifyMessage(data.data, data.size, signature.data, signature.size);
  });
}

void Assign(RuntimeObject*& variable, ObjectHandle value) {
  // The variable holds the new block before the old one is unlocked, so it never refers to a
  // released object. It takes over the reference that Release gives up.
  RuntimeUnlockObject(std::exchange(variable, value.Release()));
}

}  // namespace
}  // namespace vell

using namespace vell;

bool Crypto_RSAGenerateKeyPair(uint64_t bits, RuntimeObject** privateKey,
                               RuntimeObject** publicKey) {
  if (!VELL_CHECK(privateKey) || !VELL_CHECK(publicKey)) return false;
  // The cast below would otherwise wrap: 4294967296 would become 0.
  if (bits > UINT32_MAX) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, "Key size is too large");
    return false;
  }
  return RaisingFailures([&] {
    CryptoPP::AutoSeededRandomPool random;
    PrivateKey key;
    key.GenerateRandomWithKeySize(random, static_cast<uint32_t>(bits));
    ObjectHandle privateText = KeyToText(key);
    // Converting to PublicKey copies the modulus and public exponent and leaves the private
    // numbers out.
    ObjectHandle publicText = KeyToText(PublicKey(key));
    // Both texts must exist before either variable changes, so a failure leaves the caller's old
    // values in place.
    if (!privateText || !publicText) return false;
    Assign(*privateKey, std::move(privateText));
    Assign(*publicKey, std::move(publicText));
    return true;
  });
}

RuntimeObject* Crypto_BERDecodePrivateKey(RuntimeObject* privateKey) {
  return RawKeyToText<PrivateKey, &PrivateKey::BERDecodePrivateKey>({"privateKey", privateKey});
}

RuntimeObject* Crypto_BERDecodePublicKey(RuntimeObject* publicKey) {
  return RawKeyToText<PublicKey, &PublicKey::BERDecodePublicKey>({"publicKey", publicKey});
}

RuntimeObject* Crypto_DEREncodePrivateKey(RuntimeObject* privateKey) {
  return KeyTextToRaw<PrivateKey, &PrivateKey::DEREncodePrivateKey>({"privateKey", privateKey});
}

RuntimeObject* Crypto_DEREncodePublicKey(RuntimeObject* publicKey) {
  return KeyTextToRaw<PublicKey, &PublicKey::DEREncodePublicKey>({"publicKey", publicKey});
}

RuntimeObject* Crypto_RSAEncrypt(RuntimeObject* data, RuntimeObject* publicKey) {
  return Transform<PublicKey, CryptoPP::RSAES_OAEP_SHA_Encryptor, CryptoPP::PK_EncryptorFilter>(
      data, {"publicKey", publicKey});
}

RuntimeObject* Crypto_RSADecrypt(RuntimeObject* data, RuntimeObject* privateKey) {
  return Transform<PrivateKey, CryptoPP::RSAES_OAEP_SHA_Decryptor, CryptoPP::PK_DecryptorFilter>(
      data, {"privateKey", privateKey});
}

RuntimeObject* Crypto_RSASign(RuntimeObject* data, RuntimeObject* privateKey) {
  return Transform<PrivateKey, CryptoPP::RSASSA_PKCS1v15_SHA_Signer, CryptoPP::SignerFilter>(
      data, {"privateKey", privateKey});
}

bool Crypto_RSAVerifySignature(RuntimeObject* data, RuntimeObject* signature,
                               RuntimeObject* publicKey) {
  // CheckBlocks must come first, since BlockBytes reads the blocks unchecked. False therefore
  // means either a bad signature or a raised exception.
  return CheckBlocks({{"data", data}, {"signature", signature}, {"publicKey", publicKey}},
                     RuntimeExceptionClass) &&
         RaisingFailures(
             [&] { return IsValidSignature(BlockBytes(data), BlockBytes(signature), publicKey); });
}

bool Crypto_RSAVerifyKey(RuntimeObject* key) {
  // Either kind of key passes. The public form is tried first; a private key fails that load and
  // goes on to the second test.
  return CheckBlocks({{"key", key}}, RuntimeExceptionClass) &&
         RaisingFailures([&] { return IsValidKey<PublicKey>(key) || IsValidKey<PrivateKey>(key); });
}
