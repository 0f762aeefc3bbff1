#include "vell/crypto.h"

#include <set>
#include <thread>

#include "standin/memory_blocks.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/classic_memory_block.h"
#include "vell/memory_block.h"

namespace test {
namespace {

constexpr auto kCryptoException = "Vell.Crypto.CryptoException";
constexpr auto kInvalidArgument = "Vell.Core.InvalidArgumentException";

std::string Hex(std::string_view bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
  }
  return text;
}

std::string Unhex(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

std::string TakeBytes(RuntimeObject* result) { return result ? BlockBytes(Own(result)) : "Nil"; }
std::string TakeHex(RuntimeObject* result) { return Hex(TakeBytes(result)); }

TEST(Digest, MatchesThePublishedVectors) {
  const Object abc = NewBlock("abc");
  EXPECT_EQ(TakeHex(Crypto_MD5(NewBlock(""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(TakeHex(Crypto_MD5(abc)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(TakeHex(Crypto_SHA1(abc)), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(TakeHex(Crypto_SHA256(abc)),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(TakeHex(Crypto_SHA512(abc)),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Digest, HMACMatchesThePublishedVectors) {
  const auto mac = [](int32_t algorithm) {
    return TakeHex(
        Crypto_HMAC(NewBlock("Jefe"), NewBlock("what do ya want for nothing?"), algorithm));
  };
  EXPECT_EQ(mac(kHashMD5), "750c783e6ab0b503eaa86e310a5db738");
  EXPECT_EQ(mac(kHashSHA1), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(mac(kHashSHA256), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(mac(kHashSHA512),
            "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
            "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737");
  EXPECT_EQ(TakeHex(Crypto_HMAC(NewBlock(""), NewBlock(""), kHashSHA1)),
            "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(Digest, PBKDF2MatchesThePublishedVectors) {
  const auto derive = [](uint32_t iterations, uint64_t length) {
    return TakeHex(
        Crypto_PBKDF2(NewBlock("salt"), NewBlock("password"), iterations, length, kHashSHA1));
  };
  EXPECT_EQ(derive(1, 20), "0c60c80f961f0e71f3a9b524af6012062fe037a6");
  EXPECT_EQ(derive(4096, 20), "4b007901b765489abead49d926f721d065a429c1");
  EXPECT_EQ(derive(0, 4), "0c60c80f");
  EXPECT_EQ(derive(1, 0), "");
  derive(1, UINT64_MAX / 4);
  EXPECT_RAISED("OutOfMemoryException");
}

TEST(Crypto, ChecksItsArgumentsInOrder) {
  char memory[1];
  const Object unsized = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtr(unsized, memory);
  const Object good = NewBlock("x");

  EXPECT_FALSE(Crypto_Hash(nullptr, 4));
  EXPECT_RAISED(kInvalidArgument, "Unknown algorithm");
  EXPECT_FALSE(Crypto_HMAC(unsized, nullptr, 4));
  EXPECT_RAISED("NilObjectException", "data cannot be Nil");
  EXPECT_FALSE(Crypto_HMAC(good, good, -1));
  EXPECT_RAISED(kInvalidArgument, "Unknown algorithm passed");
  EXPECT_FALSE(Crypto_PBKDF2(unsized, unsized, 1, 1, 0));
  EXPECT_RAISED(kInvalidArgument, "salt has unknown size");
  EXPECT_FALSE(Crypto_RSAVerifySignature(good, unsized, good));
  EXPECT_RAISED("RuntimeException", "signature has unknown size");
  EXPECT_FALSE(Crypto_DEREncodePublicKey(unsized));
  EXPECT_RAISED(kInvalidArgument, "publicKey has unknown size");

  RuntimeObject* untouched = good;
  EXPECT_FALSE(Crypto_RSAGenerateKeyPair(uint64_t{1} << 32, &untouched, &untouched));
  EXPECT_RAISED(kInvalidArgument, "Key size is too large");
  EXPECT_FALSE(Crypto_RSAGenerateKeyPair(3, &untouched, &untouched));
  EXPECT_RAISED(kCryptoException);
  EXPECT_EQ(untouched, good);
}

std::string OpenSSL(Command arguments, std::string_view input = {}) {
  arguments.insert(arguments.begin(), "openssl");
  const Finished finished = RunProgram(arguments, input);
  EXPECT_EQ(finished.status, 0) << finished.errors;
  return finished.output;
}

struct KeyPair {
  Object privateKey;
  Object publicKey;
};

KeyPair GenerateKeys() {
  // What the variables held is released.
  RuntimeObject* privateKey = NewBlock("old").Release();
  RuntimeObject* publicKey = nullptr;
  EXPECT_TRUE(Crypto_RSAGenerateKeyPair(1024, &privateKey, &publicKey));
  return {Own(privateKey), Own(publicKey)};
}

// Each side reads what the other wrote with these keys.
void ExpectOpenSSLAgrees(const KeyPair& keys) {
  const std::string message = "Attack at dawn";
  const std::string secret = TemporaryPath("private.der");
  const std::string open = TemporaryPath("public.der");
  WriteFile(secret, Unhex(BlockBytes(keys.privateKey)));
  WriteFile(open, Unhex(BlockBytes(keys.publicKey)));
  EXPECT_TRUE(Crypto_RSAVerifyKey(keys.privateKey));
  EXPECT_TRUE(Crypto_RSAVerifyKey(keys.publicKey));
  OpenSSL({"pkey", "-check", "-noout", "-in", secret});

  const std::string oaep = "rsa_padding_mode:oaep";
  const std::string ours = TakeBytes(Crypto_RSAEncrypt(NewBlock(message), keys.publicKey));
  EXPECT_EQ(OpenSSL({"pkeyutl", "-decrypt", "-inkey", secret, "-pkeyopt", oaep}, ours), message);
  const std::string theirs =
      OpenSSL({"pkeyutl", "-encrypt", "-pubin", "-inkey", open, "-pkeyopt", oaep}, message);
  EXPECT_EQ(TakeBytes(Crypto_RSADecrypt(NewBlock(theirs), keys.privateKey)), message);

  // The scheme has no randomness, so both must sign alike.
  const std::string signature = OpenSSL({"dgst", "-sha1", "-sign", secret}, message);
  EXPECT_EQ(TakeBytes(Crypto_RSASign(NewBlock(message), keys.privateKey)), signature);
  EXPECT_TRUE(Crypto_RSAVerifySignature(NewBlock(message), NewBlock(signature), keys.publicKey));
}

TEST(RSA, OurKeysWorkWithOpenSSL) {
  const KeyPair keys = GenerateKeys();
  EXPECT_EQ(BlockBytes(keys.privateKey).find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_THAT(OpenSSL({"rsa", "-pubin", "-inform", "DER", "-text", "-noout"},
                      Unhex(BlockBytes(keys.publicKey))),
              testing::AllOf(HasSubstr("1024 bit"), HasSubstr("Exponent: 17 ")));
  ExpectOpenSSLAgrees(keys);
}

TEST(RSA, OpenSSLsKeysWorkHere) {
  const std::string pem = OpenSSL({"genrsa", "1024"});
  const std::string rawPrivate = OpenSSL({"rsa", "-traditional", "-outform", "DER"}, pem);
  const std::string rawPublic = OpenSSL({"rsa", "-RSAPublicKey_out", "-outform", "DER"}, pem);
  const KeyPair keys = {Own(Crypto_BERDecodePrivateKey(NewBlock(rawPrivate))),
                        Own(Crypto_BERDecodePublicKey(NewBlock(rawPublic)))};
  EXPECT_EQ(TakeBytes(Crypto_DEREncodePrivateKey(keys.privateKey)), rawPrivate);
  EXPECT_EQ(TakeBytes(Crypto_DEREncodePublicKey(keys.publicKey)), rawPublic);
  ExpectOpenSSLAgrees(keys);
}

TEST(RSA, RefusesDamagedDataAndKeys) {
  const KeyPair keys = GenerateKeys();
  const auto verifies = [&](const std::string& data, const std::string& signature) {
    return Crypto_RSAVerifySignature(NewBlock(data), NewBlock(signature), keys.publicKey);
  };
  const std::string signature = TakeBytes(Crypto_RSASign(NewBlock("pay 100"), keys.privateKey));
  EXPECT_TRUE(verifies("pay 100", signature));
  EXPECT_FALSE(verifies("pay 900", signature));
  EXPECT_FALSE(verifies("pay 1", "00" + signature));
  EXPECT_FALSE(verifies("pay 100", signature.substr(1)));

  std::string sealed = TakeBytes(Crypto_RSAEncrypt(NewBlock(""), keys.publicKey));
  EXPECT_EQ(TakeBytes(Crypto_RSADecrypt(NewBlock(sealed), keys.privateKey)), "Nil");
  EXPECT_FALSE(Crypto_RSADecrypt(NewBlock(sealed.substr(1)), keys.privateKey));
  EXPECT_RAISED(kCryptoException);
  sealed.back() ^= 1;
  EXPECT_FALSE(Crypto_RSADecrypt(NewBlock(sealed), keys.privateKey));
  EXPECT_RAISED(kCryptoException);
  EXPECT_FALSE(Crypto_RSAEncrypt(NewBlock(std::string(128 - 41, 'x')), keys.publicKey));
  EXPECT_RAISED(kCryptoException);

  const Object cutKey = NewBlock(BlockBytes(keys.publicKey).substr(0, 100));
  EXPECT_FALSE(Crypto_RSAVerifyKey(cutKey));
  EXPECT_FALSE(Crypto_RSAVerifySignature(NewBlock("pay 100"), NewBlock(signature), cutKey));
  EXPECT_FALSE(Crypto_RSAEncrypt(NewBlock("x"), cutKey));
  EXPECT_RAISED(kCryptoException, "BER decode error");
}

// A signature is a number below the modulus: the same number plus the modulus, which has as many
// bytes here, is no signature of anything.
TEST(RSA, RefusesASignatureThatExceedsTheModulus) {
  const Object publicKey = Own(Crypto_BERDecodePublicKey(NewBlock(
      Unhex("3081890281810097953B8A41224B9E7A0FB45023EEE3FF5C535F81456170CEB21FB150304E2632708050"
            "A6E520070685CB102D3C7600BB6226992E172F1EB713D664B36F332D18D3C81EB1A76BFC31CD417B8012"
            "A1D4B9D2895B0FAFB6723C5F01FE03B604172A7AA509D15848E867F89E6FA8DBD9FF54DB9B08427FD43B"
            "347BAE40F5AA46DC2D0203010001"))));
  const std::string signature = Unhex(
      "5AC22D727318D8D2D0E912A907084B6FCCF63970F0842ABE61F5BFD358F90CD6FD46A2B6E16DBF2D801AFF2035"
      "7C934975FC87E02C77A690AC5F2F510944F10FABD4B0E79FABADF63E580463FF9FFB3586E5D1780033DA2458"
      "06BB9E319D0486C6C80507B2D57D39DD924195A936B729C991D109D8BB96094C019586C2EAD288");
  const std::string plusModulus = Unhex(
      "F25768FCB43B24714AF8C6F92AF72F6F294998F235E59B8D14157123894733096DC6F35DC68DC63405E60F4D71"
      "F29404D823210E43A6C547C035940478781E287F9CCF994717AA280B997FE41241CFEF596F2C87AFEA4C60B7"
      "08B9A1E7A11BB1416D0ED90B1E65A1D630B13E8510B67EA52CD94C588FD13DC7AFD67C6D31AEB5");
  ASSERT_TRUE(publicKey);
  EXPECT_TRUE(Crypto_RSAVerifySignature(NewBlock("pay 100"), NewBlock(signature), publicKey));
  EXPECT_FALSE(Crypto_RSAVerifySignature(NewBlock("pay 100"), NewBlock(plusModulus), publicKey));
}

TEST(RSA, RefusesKeysTooShortForThePadding) {
  // A 64-bit modulus, in PKCS #1: far too short for OAEP with SHA-1, yet well formed.
  const Object publicKey =
      Own(Crypto_BERDecodePublicKey(NewBlock(Unhex("300E020900FFFFFFEA00000055020103"))));
  const Object privateKey = Own(Crypto_BERDecodePrivateKey(NewBlock(
      Unhex("303F020100020900FFFFFFEA00000055020103020900AAAAAA9AAAAAAAF3020500FFFFFFFB020500FF"
            "FFFFEF020500AAAAAAA7020500AAAAAA9F020500EAAAAAA6"))));
  ASSERT_TRUE(publicKey);
  ASSERT_TRUE(privateKey);
  EXPECT_FALSE(Crypto_RSAEncrypt(NewBlock(""), publicKey));
  EXPECT_RAISED(kCryptoException, "RSA/OAEP-MGF1(SHA-1): this key is too short for any message");
  EXPECT_FALSE(Crypto_RSADecrypt(NewBlock("12345678"), privateKey));
  EXPECT_RAISED(kCryptoException, "RSA/OAEP-MGF1(SHA-1): this key is too short for any message");
  EXPECT_FALSE(Crypto_RSASign(NewBlock("x"), privateKey));
  EXPECT_RAISED(kCryptoException);
}

TEST(Random, StaysInRangeOnSeveralThreads) {
  std::set<int64_t> seen[2];
  const auto draw = [](std::set<int64_t>* values) {
    for (int i = 0; i < 5000; ++i) values->insert(RandomInt(-1, 2));
  };
  {
    const std::jthread first(draw, &seen[0]);
    const std::jthread second(draw, &seen[1]);
  }
  EXPECT_THAT(seen, testing::Each(ElementsAre(-1, 0, 1, 2)));
  EXPECT_NE(RandomInt(INT64_MIN, INT64_MAX), RandomInt(INT64_MIN, INT64_MAX));
  EXPECT_EQ(RandomInt(6, 5), 0);
  EXPECT_RAISED(kInvalidArgument, "min must be less than max");
}

TEST(Random, GivesFreshBytes) {
  const std::string bytes = TakeBytes(Crypto_GenerateRandomBytes(32));
  EXPECT_EQ(bytes.size(), 32u);
  EXPECT_NE(bytes, TakeBytes(Crypto_GenerateRandomBytes(32)));
  EXPECT_FALSE(Crypto_GenerateRandomBytes(0));
  EXPECT_RAISED(kInvalidArgument, "byteCount must be greater than 0");
}

TEST(Blowfish, MatchesThePublishedVectors) {
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } vectors[] = {
      {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
      {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
      {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
      {"f0", "fedcba9876543210", "f9ad597c49db005e"},
      {"f000e1", "fedcba9876543210", "f9ad597c49db005e"},  // The key ends at its zero byte.
  };
  const Object blowfish = New("_Blowfish");
  for (const auto& [key, plain, cipher] : vectors) {
    BlowfishInitialize(blowfish, Str(Unhex(key)));
    const Object block = NewClassicBlock(Unhex(plain) + Unhex(plain));
    MemoryBlockLittleEndianSetter(block, false);
    BlowfishEncipherByBlock(blowfish, block);
    EXPECT_EQ(Hex(BlockBytes(block)), std::string(cipher) + cipher);
    BlowfishDecipherByBlock(blowfish, block);
    EXPECT_EQ(Hex(BlockBytes(block)), std::string(plain) + plain);
  }
}

TEST(Blowfish, FollowsTheBlocksByteOrderAndWantsWholeGroups) {
  const Object blowfish = New("_Blowfish");
  BlowfishInitialize(blowfish, Str(Unhex("00")));
  BlowfishInitialize(blowfish, nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("initStr"));

  uint32_t halves[2] = {};
  BlowfishEncipher(blowfish, &halves[0], &halves[1]);
  EXPECT_THAT(halves, ElementsAre(0x4EF99745, 0x6198DD78));
  BlowfishDecipher(blowfish, &halves[0], &halves[1]);
  EXPECT_THAT(halves, ElementsAre(0, 0));

  const Object block = NewClassicBlock(std::string(8, '\0'));
  BlowfishEncipherByBlock(blowfish, block);
  EXPECT_EQ(Hex(BlockBytes(block)), "4597f94e78dd9861");

  const Object ragged = NewClassicBlock("twelve bytes");
  BlowfishDecipherByBlock(blowfish, ragged);
  EXPECT_RAISED("UnsupportedFormatException",
                "The data being decrypted must be in multiples of 8 bytes");
  BlowfishEncipherByBlock(blowfish, ragged);
  EXPECT_RAISED("UnsupportedFormatException",
                "The data being encrypted must be in multiples of 8 bytes");
  EXPECT_EQ(BlockBytes(ragged), "twelve bytes");
}

}  // namespace
}  // namespace test
