#pragma once
// Runs a block under a comma-decimal locale when the machine has one, so a number written or read
// through the C or C++ locale would show it; the previous locales come back at the end of the block.
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace testsupport {

class CommaLocale {
public:
    CommaLocale() : previousC(std::setlocale(LC_ALL, nullptr)) {
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        try {
            std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
        }
    }
    ~CommaLocale() {
        std::locale::global(previous);
        std::setlocale(LC_ALL, previousC.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    std::string previousC;
    std::locale previous;
};

} // namespace testsupport
