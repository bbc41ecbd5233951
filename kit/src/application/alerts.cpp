/*
 * Forwards each alert to the host's application side; with no host installed nothing is shown and
 * a question answers NoChoice.
 */
#include "kit/alerts.h"

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit::alerts {

namespace {

std::int32_t show(internal::AlertKind kind, const std::string& text) {
    if (auto* app = internal::seam().application) return app->alert(kind, text);
    return NoChoice;
}

}  // namespace

void message(const std::string& text) { show(internal::AlertKind::message, text); }

void error(const std::string& text) { show(internal::AlertKind::error, text); }

Choice question(const std::string& text) {
    const std::int32_t answer = show(internal::AlertKind::question, text);
    // Host answers other than yes or cancel become NoChoice, so the cast cannot give a value
    // outside those three.
    return answer == YesChoice || answer == CancelChoice ? static_cast<Choice>(answer) : NoChoice;
}

void beep() { show(internal::AlertKind::beep, ""); }

}  // namespace kit::alerts
