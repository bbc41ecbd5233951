/*
 * Reads and writes numeric preferences by prefix and key, through the host when one is installed
 * and otherwise in maps that last for the run. The two stores are not merged: a value put before
 * the host arrives is not copied to it.
 */
#include "kit/app_prefs.h"

#include <map>
#include <utility>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit::appPrefs {

namespace {

using internal::seam;

// Without a host the values live here for the run.
template <class T>
std::map<std::pair<std::string, std::string>, T>& memory() {
    // One map per value type, so a real and an integer under the same prefix and key do not
    // overwrite each other here.
    static std::map<std::pair<std::string, std::string>, T> values;
    return values;
}

template <class T>
bool getMemory(const std::string& prefix, const std::string& key, T& value) {
    auto& m = memory<T>();
    auto it = m.find({prefix, key});
    // A missing entry leaves value as the caller set it.
    if (it == m.end()) return false;
    value = it->second;
    return true;
}

}  // namespace

bool getReal(const std::string& prefix, const std::string& key, double& value) {
    if (auto* app = seam().application) return app->getReal(prefix, key, value);
    return getMemory(prefix, key, value);
}

void putReal(const std::string& prefix, const std::string& key, double value) {
    if (auto* app = seam().application) return app->putReal(prefix, key, value);
    memory<double>()[{prefix, key}] = value;
}

bool getInteger(const std::string& prefix, const std::string& key, std::int32_t& value) {
    if (auto* app = seam().application) return app->getInteger(prefix, key, value);
    return getMemory(prefix, key, value);
}

void putInteger(const std::string& prefix, const std::string& key, std::int32_t value) {
    if (auto* app = seam().application) return app->putInteger(prefix, key, value);
    memory<std::int32_t>()[{prefix, key}] = value;
}

}  // namespace kit::appPrefs
