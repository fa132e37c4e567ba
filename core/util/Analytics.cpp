/*
 * Cleans up event and parameter names, collects parameters in order and passes each event to the
 * service at most once.
 */
#include "core/util/Analytics.h"

// Trimming comes before replacing, so " Tap Me " becomes "Tap_Me" without outer underscores; inner
// tabs and line breaks stay, and a name of blanks alone becomes empty.
std::string Analytics::NormaliseName(std::string_view name) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    std::string result(name);
    for (char& c : result)
        if (c == ' ') c = '_';
    return result;
}

Analytics::EventBuilder& Analytics::EventBuilder::Append(std::string_view paramName,
                                                         engine::AnalyticsService::Value value) {
    // Parameters added after Send are dropped.
    if (!sent) parameters.push_back({NormaliseName(paramName), std::move(value)});
    return *this;
}

void Analytics::EventBuilder::Send() {
    if (sent) return;
    sent = true;
    engine::AnalyticsService::LogEvent(std::move(name), std::move(parameters));
    // Moved-from members have unspecified contents, so both are emptied explicitly.
    name.clear();
    parameters.clear();
}
