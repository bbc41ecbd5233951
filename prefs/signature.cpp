/*
 * Decodes the hex key to raw bytes, wraps them in an OpenSSL key object and runs a one-shot
 * Ed25519 check over the whole data. A failure at any step gives false, so the caller cannot tell
 * a bad key from a signature that does not match.
 */
#include "prefs/signature.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace qz {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool verifySignature(std::string_view data, std::string_view signature, std::string_view publicKeyHex) {
    constexpr std::size_t keyBytes = 32, signatureBytes = 64;
    if (signature.size() != signatureBytes || publicKeyHex.size() != 2 * keyBytes) return false;
    std::array<unsigned char, keyBytes> key{};
    for (std::size_t i = 0; i < keyBytes; ++i) {
        const int hi = hexDigit(publicKeyHex[2 * i]), lo = hexDigit(publicKeyHex[2 * i + 1]);
        // Tested before the two digits are combined, since -1 marks a character that is not hex;
        // "4f" gives 4 * 16 + 15 = 79.
        if (hi < 0 || lo < 0) return false;
        key[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest type stays null because Ed25519 does its own hashing.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    // Only 1 means a match; 0 and negative results are both failures.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace qz
