#pragma once
// Analytics events: the one event builder of the game, sending to the engine's analytics service.
// The core builds its events here; the plug-in's AnalyticsManager hands out the same builder.
//   Analytics::Builder("Tapped ").Add("Name", name).Add("Hierarchy", path).Send();
#include "engine/services/AnalyticsService.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Analytics {
public:
    Analytics() = delete;

    class EventBuilder {
    public:
        explicit EventBuilder(std::string_view eventName) : name(NormaliseName(eventName)) {}

        // Appends a parameter (name normalised like the event's); values are text, integers or doubles.
        EventBuilder& Add(std::string_view paramName, std::string_view value) {
            return Append(paramName, std::string(value));
        }
        template <std::integral T>
            requires(!std::same_as<T, bool>)
        EventBuilder& Add(std::string_view paramName, T value) {
            return Append(paramName, static_cast<std::int64_t>(value));
        }
        template <std::floating_point T> EventBuilder& Add(std::string_view paramName, T value) {
            return Append(paramName, static_cast<double>(value));
        }
        // Hands the event and its parameters, in the order added, to the service and empties the
        // builder; a second Send sends nothing.
        void Send();

    private:
        EventBuilder& Append(std::string_view paramName, engine::AnalyticsService::Value value);

        std::string name;
        std::vector<engine::AnalyticsService::Parameter> parameters;
        bool sent = false;
    };

    // A builder for one event.
    static EventBuilder Builder(std::string_view eventName) { return EventBuilder(eventName); }
    // Leading and trailing blanks trimmed, every remaining space turned into "_".
    static std::string NormaliseName(std::string_view name);
};
