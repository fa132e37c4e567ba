#pragma once
// Where the shell's screens get their localised texts. Until a source is set (the service plug-in's
// localisation), every key answers its fallback text.
#include <functional>
#include <string>

class ShellTexts {
public:
    using Source = std::function<std::string(const std::string& key, const std::string& fallback)>;

    static std::string GetText(const std::string& key, const std::string& fallback) {
        return source ? source(key, fallback) : fallback;
    }
    // None goes back to the fallback texts.
    static void SetSource(Source newSource) { source = std::move(newSource); }

private:
    static inline Source source;
};
