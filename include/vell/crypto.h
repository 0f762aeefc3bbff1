// Digests, RSA and random numbers of the newer API, and the classic Blowfish cipher.
//
// The Crypto functions take and give Vell.Core.MemoryBlocks. A Nil block raises NilObjectException,
// and one of unknown size is refused too. A failure of the algorithm itself raises
// Vell.Crypto.CryptoException.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum { kHashMD5 = 0, kHashSHA1 = 1, kHashSHA256 = 2, kHashSHA512 = 3 };

VELL_API RuntimeObject* Crypto_MD5(RuntimeObject* data);
VELL_API RuntimeObject* Crypto_SHA1(RuntimeObject* data);
VELL_API RuntimeObject* Crypto_SHA256(RuntimeObject* data);
VELL_API RuntimeObject* Crypto_SHA512(RuntimeObject* data);
VELL_API RuntimeObject* Crypto_Hash(RuntimeObject* data, int32_t algorithm);
VELL_API RuntimeObject* Crypto_HMAC(RuntimeObject* key, RuntimeObject* data, int32_t algorithm);

// Derives `length` bytes from the password in `data`. No iterations count as one.
VELL_API RuntimeObject* Crypto_PBKDF2(RuntimeObject* salt, RuntimeObject* data, uint32_t iterations,
                                      uint64_t length, int32_t algorithm);

// A key is the upper-case hexadecimal text of its DER form: PKCS #8 for a private key and X.509 for
// a public one. The exponent is 17. On success the two variables are released and replaced.
VELL_API bool Crypto_RSAGenerateKeyPair(uint64_t bits, RuntimeObject** privateKey,
                                        RuntimeObject** publicKey);

// From the bytes of a PKCS #1 structure to a key, and back.
VELL_API RuntimeObject* Crypto_BERDecodePrivateKey(RuntimeObject* privateKey);
VELL_API RuntimeObject* Crypto_BERDecodePublicKey(RuntimeObject* publicKey);
VELL_API RuntimeObject* Crypto_DEREncodePrivateKey(RuntimeObject* privateKey);
VELL_API RuntimeObject* Crypto_DEREncodePublicKey(RuntimeObject* publicKey);

// OAEP with SHA-1. An empty message decrypts to Nil.
VELL_API RuntimeObject* Crypto_RSAEncrypt(RuntimeObject* data, RuntimeObject* publicKey);
VELL_API RuntimeObject* Crypto_RSADecrypt(RuntimeObject* data, RuntimeObject* privateKey);

// PKCS #1 v1.5 with SHA-1. The two verifications answer false for a damaged key.
VELL_API RuntimeObject* Crypto_RSASign(RuntimeObject* data, RuntimeObject* privateKey);
VELL_API bool Crypto_RSAVerifySignature(RuntimeObject* data, RuntimeObject* signature,
                                        RuntimeObject* publicKey);
VELL_API bool Crypto_RSAVerifyKey(RuntimeObject* key);

VELL_API RuntimeObject* Crypto_GenerateRandomBytes(uint64_t count);

// From min to max, both included. It is a plain Mersenne Twister and unfit for secrets.
VELL_API int64_t RandomInt(int64_t min, int64_t max);

// The "_Blowfish" class. The key ends at its first zero byte.
VELL_API void BlowfishInitialize(RuntimeObject* self, stringStorage* key);
VELL_API void BlowfishEncipher(RuntimeObject* self, uint32_t* left, uint32_t* right);
VELL_API void BlowfishDecipher(RuntimeObject* self, uint32_t* left, uint32_t* right);

// Work in place on a classic MemoryBlock, in ECB mode and in the block's byte order. A size that is
// no multiple of 8 raises UnsupportedFormatException.
VELL_API void BlowfishEncipherByBlock(RuntimeObject* self, RuntimeObject* block);
VELL_API void BlowfishDecipherByBlock(RuntimeObject* self, RuntimeObject* block);

VELL_END_DECLS
