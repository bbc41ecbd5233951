#pragma once
// The host's application preferences: typed values under a prefix and a key.
// A get of a missing key (or one of another type) returns false and leaves
// the out value untouched; failed writes are ignored.
// With no host behind the kit the values live in memory for the run.

#include <cstdint>
#include <string>

namespace kit::appPrefs {

bool getReal(const std::string& prefix, const std::string& key, double& value);
void putReal(const std::string& prefix, const std::string& key, double value);
bool getInteger(const std::string& prefix, const std::string& key, std::int32_t& value);
void putInteger(const std::string& prefix, const std::string& key, std::int32_t value);

}  // namespace kit::appPrefs
