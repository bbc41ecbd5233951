#pragma once
// The platform's check of code from the plug-in's maker: which key it must
// be signed with. The key is built into the plug-in; only a test host may
// name one of its own in its place, as it may name a test certificate
// authority for web requests. No file the plug-in reads can change it.

#include <string>

namespace kit {

// `builtInKey` (hex text), unless the host trusts another key in its place.
std::string codeSigningKey(const std::string& builtInKey);

}  // namespace kit
