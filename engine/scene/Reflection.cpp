/*
 * Keeps the table of component types by name and runs their field lists to copy, read and write
 * components. Types enter through Add as each is defined; the field functions then ask a component
 * for its type and walk AllFields, base fields first. Colours read from JSON accept either hex
 * text or separate channels.
 */
#include "engine/scene/Reflection.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    // Built on first call, so registrations made during static initialisation in other source
    // files find it ready.
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
} // namespace

void ReadContext::Warn(const std::string& text) { Log::Warning(text); }

const std::vector<const FieldDef<Component>*>& TypeInfo::AllFields() const {
    // The cached pointers point into each type's fields vector, so no field may be added to the
    // type or its bases after the first call.
    if (allFieldsGathered) return allFields;
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    // The chain runs from derived to base, so it is walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) allFields.push_back(&f);
    allFieldsGathered = true;
    return allFields;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

void TypeRegistry::Add(TypeInfo* type) {
    // On a duplicate name emplace keeps the first type; the later one only causes a warning.
    auto [it, inserted] = Types().emplace(type->name, type);
    if (!inserted && it->second != type) Log::Warning("TypeRegistry: two component types named " + type->name);
    // A type inside a namespace also answers to its plain name when that is free.
    auto colons = type->name.rfind("::");
    // "game::Door" is also found as "Door", unless that key is taken.
    if (colons != std::string::npos) Types().emplace(type->name.substr(colons + 2), type);
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : Types())
        if (t->name == name) out.push_back(t);
    return out;
}

void CopyFields(const Component& src, Component& dst, const CloneMap& map) {
    for (const auto* f : src.GetType().AllFields()) f->copy(src, dst, map);
}

void ReadFields(Component& target, const Json& node, ReadContext& ctx) {
    if (!node.is_object()) return;
    for (const auto* f : target.GetType().AllFields()) {
        auto it = node.find(f->name);
        if (it != node.end()) f->read(target, *it, ctx);
    }
}

Json WriteFields(const Component& source, WriteContext& ctx) {
    Json out = Json::object();
    // Base fields come first, so a derived field of the same name overwrites the base's entry.
    for (const auto* f : source.GetType().AllFields()) f->write(source, out[f->name], ctx);
    return out;
}

void FieldTraits<Color>::Read(Color& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        Color32 c(0, 0, 0, 255);
        FieldTraits<Color32>::Read(c, j, ctx);
        v = Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        return;
    }
    v = Color(detail::JsonAt(j, 0, "r", v.r), detail::JsonAt(j, 1, "g", v.g), detail::JsonAt(j, 2, "b", v.b),
              detail::JsonAt(j, 3, "a", v.a));
}

void FieldTraits<Color32>::Read(Color32& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        auto hex = [&](size_t i) -> int {
            auto digit = [](char ch) -> int {
                if (ch >= '0' && ch <= '9') return ch - '0';
                if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
                if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
                return -1;
            };
            int hi = digit(s[i]), lo = digit(s[i + 1]);
            return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
        };
        // The length check must precede hex, which reads two characters without a bounds test.
        if (s.size() != 6 && s.size() != 8) { ctx.Warn("bad colour text \"" + j.get<std::string>() + "\""); return; }
        // Six digits leave alpha at 255: "#FF8000" gives 255, 128, 0, 255.
        int parts[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            parts[i] = hex(i * 2);
            if (parts[i] < 0) { ctx.Warn("bad colour text \"" + j.get<std::string>() + "\""); return; }
        }
        v = Color32(static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
                    static_cast<uint8_t>(parts[3]));
        return;
    }
    auto at = [&](size_t i, const char* key, uint8_t def) {
        float f = detail::JsonAt(j, i, key, def);
        // Clamped before the cast, then rounded: 127.6 becomes 128, and 300 becomes 255.
        return static_cast<uint8_t>(f < 0 ? 0 : f > 255 ? 255 : f + 0.5f);
    };
    v = Color32(at(0, "r", v.r), at(1, "g", v.g), at(2, "b", v.b), at(3, "a", v.a));
}

} // namespace engine
