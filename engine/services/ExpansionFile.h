#pragma once
// Stand-in for the store's expansion-file downloader: whether one exists on this device, the app's
// public key for the store's download service, the main expansion file's path and a fetch. Answers
// as Device::Settings().expansion says; every call is recorded. Main thread only.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ExpansionFile {
public:
    // Whether this device has a downloader.
    static bool IsAvailable();
    // Hands the downloader the app's public key (Base64 text of a DER RSA key); only its length is recorded.
    static void SetPublicKey(const std::string& base64Key);
    // The main expansion file, none while it is missing (or without a downloader).
    static std::optional<std::filesystem::path> MainFilePath();
    // Asks the downloader to fetch the main file; with "fetch" set the file is there afterwards.
    static void Fetch();

    // Back to its start (Device::Reset calls it).
    static void Reset();
};

} // namespace engine
