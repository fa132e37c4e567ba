#pragma once
// Where the shell's screens get their localised texts: the service plug-in's localisation while the
// plug-in runs, else the fallback text. Tests may set a source of their own in its place.
#include <functional>
#include <string>

class ShellTexts {
public:
    using Source = std::function<std::string(const std::string& key, const std::string& fallback)>;

    static std::string GetText(const std::string& key, const std::string& fallback);
    // None goes back to the plug-in's localisation.
    static void SetSource(Source newSource) { source = std::move(newSource); }

private:
    static inline Source source;
};
