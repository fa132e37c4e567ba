#pragma once
// Base of the game's JSON data assets (screen lists, reward lists, palettes, wearable catalogues).
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <string>

class WorldAssetManager;

class DataAssetWithPreBuild {
public:
    virtual ~DataAssetWithPreBuild() = default;

    // Export hook of the content tools; the game never calls it. The base routine ends at once.
    virtual engine::Routine PreBuildForExport(WorldAssetManager* worldAssetManager);
};

// Reads the game's JSON data assets through the reflection's field kinds (lists, records, enums by member
// name). They hold no references or assets; what cannot be read is logged with the file's name.
class DataAssetReadContext : public engine::ReadContext {
public:
    explicit DataAssetReadContext(std::string file) : file(std::move(file)) {}
    void DeferRef(const engine::Json&, const engine::TypeInfo*, std::function<void(engine::Object*)> assign) override {
        assign(nullptr);
    }
    std::shared_ptr<void> LoadAsset(std::type_index, const engine::Json&) override { return nullptr; }
    void Warn(const std::string& text) override { engine::LogLine(engine::LogLevel::Warning) << file << ": " << text; }

    // Reads doc[key] into field when the key is there.
    template <typename T> void Read(T& field, const engine::Json& doc, const char* key) {
        const engine::Json& value = engine::json::Get(doc, key);
        if (!value.is_null()) engine::FieldTraits<T>::Read(field, value, *this);
    }

private:
    std::string file;
};

// Registers the pack loader of a JSON data asset T, made by T::FromJson(doc, path); kind names the
// asset in the log line of a file that is not a JSON object.
template <typename T> bool RegisterDataAssetLoader(const char* kind) {
    engine::AssetLoaders::Register<T>(
        [kind](const engine::LoadRequest& r) -> std::shared_ptr<T> {
            auto doc = engine::json::Parse(r.Text());
            if (!doc || !doc->is_object()) {
                engine::LogLine(engine::LogLevel::Warning) << kind << " " << r.path << ": not a JSON object";
                return nullptr;
            }
            return T::FromJson(*doc, r.path);
        },
        {".json"});
    return true;
}
