#pragma once
// The update archive's detached signature: Ed25519 over the archive's
// bytes, checked before anything of the archive is written.

#include <string_view>

namespace qz {

// True when `signature` is a 64-byte Ed25519 signature of `data` under the
// public key written as 64 hex digits. A key that is no key is false.
bool verifySignature(std::string_view data, std::string_view signature, std::string_view publicKeyHex);

}  // namespace qz
