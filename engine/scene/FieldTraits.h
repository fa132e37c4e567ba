/*
 * Gives each field type the same three static operations: Copy between objects, Write to JSON and
 * Read from JSON. The compiler picks the specialisation from the field's type, and vectors and
 * listed structs call the traits of their elements or fields in turn, so nested data needs no code
 * of its own. The clone map is handed down through Copy so that references deep inside a structure
 * can find their copies. Reads are lenient: a value of an unsuitable kind mostly leaves the field
 * as it was, which lets the defaults set in code survive partial data. References are resolved
 * later, through a callback given to the read context.
 */
#pragma once
// How each kind of editor-set field copies, reads and writes. Included by Reflection.h.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/NumberText.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {
// Numbers are taken directly and strings go through the text conversion; a boolean, null, array or
// object gives def.
inline float JsonFloat(const Json& j, float def) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return json::AsFloat(j, def);
    return def;
}
// Reads one component either by position in an array or by key in an object. Callers pass the
// current value as def, so a short record changes only what it names: [5] read into the Vector2
// (1, 2) gives (5, 2), and {"y": 7} gives (1, 7).
inline float JsonAt(const Json& j, size_t i, const char* key, float def) {
    if (j.is_array()) return i < j.size() ? JsonFloat(j[i], def) : def;
    if (j.is_object() && j.contains(key)) return JsonFloat(j[key], def);
    return def;
}
// Holds when a call to EngineEnumNames compiles for E, so the enum traits choose between names and
// numbers at compile time.
template <typename E> concept HasEnumNames = requires(E e) { EngineEnumNames(e); };
} // namespace detail

// Numbers.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
    static Json Write(const T& v, WriteContext&) { return v; }
    static void Read(T& v, const Json& j, ReadContext&) {
        if constexpr (std::is_integral_v<T>) {
            // Integer fields also accept true and false as 1 and 0; the floating-point branch
            // below ignores booleans.
            if (j.is_number() || j.is_string()) v = static_cast<T>(json::AsInt64(j, static_cast<int64_t>(v)));
            else if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
        } else {
            if (j.is_number() || j.is_string()) v = static_cast<T>(json::AsDouble(j, static_cast<double>(v)));
        }
    }
};

template <> struct FieldTraits<bool> {
    static void Copy(const bool& s, bool& d, const CloneMap&) { d = s; }
    static Json Write(const bool& v, WriteContext&) { return v; }
    static void Read(bool& v, const Json& j, ReadContext&) {
        // Null keeps the current value instead of turning the field off.
        if (!j.is_null()) v = json::AsBool(j, v);
    }
};

template <> struct FieldTraits<std::string> {
    static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Read(std::string& v, const Json& j, ReadContext&) {
        if (!j.is_null()) v = json::AsString(j, v);
    }
};

// Enums by member name when the enum declares its names, else by number.
template <typename E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
    static Json Write(const E& v, WriteContext&) {
        if constexpr (detail::HasEnumNames<E>) {
            auto name = json::EnumName(v);
            // A value without a declared name falls through to its number, so it is still written.
            if (!name.empty()) return std::string(name);
        }
        return static_cast<int64_t>(v);
    }
    static void Read(E& v, const Json& j, ReadContext& ctx) {
        if (j.is_number()) { v = static_cast<E>(j.get<int64_t>()); return; }
        if (!j.is_string()) return;
        if constexpr (detail::HasEnumNames<E>) {
            if (auto e = json::EnumFromName<E>(j.get<std::string>())) { v = *e; return; }
        }
        // Text that matches no member name may still hold a number, so "3" reads as the value 3.
        // Anything else warns and keeps the old value.
        if (auto n = NumberText::ParseInt64(j.get<std::string>())) v = static_cast<E>(*n);
        else ctx.Warn("unknown enum member \"" + j.get<std::string>() + "\"");
    }
};

template <> struct FieldTraits<Vector2> {
    static void Copy(const Vector2& s, Vector2& d, const CloneMap&) { d = s; }
    static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
    static void Read(Vector2& v, const Json& j, ReadContext&) {
        v = {detail::JsonAt(j, 0, "x", v.x), detail::JsonAt(j, 1, "y", v.y)};
    }
};

template <> struct FieldTraits<Vector3> {
    static void Copy(const Vector3& s, Vector3& d, const CloneMap&) { d = s; }
    static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
    static void Read(Vector3& v, const Json& j, ReadContext&) {
        v = {detail::JsonAt(j, 0, "x", v.x), detail::JsonAt(j, 1, "y", v.y), detail::JsonAt(j, 2, "z", v.z)};
    }
};

template <> struct FieldTraits<Quaternion> {
    static void Copy(const Quaternion& s, Quaternion& d, const CloneMap&) { d = s; }
    static Json Write(const Quaternion& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void Read(Quaternion& v, const Json& j, ReadContext&) {
        v = Quaternion(detail::JsonAt(j, 0, "x", v.x), detail::JsonAt(j, 1, "y", v.y),
                       detail::JsonAt(j, 2, "z", v.z), detail::JsonAt(j, 3, "w", v.w));
    }
};

template <> struct FieldTraits<Color> {
    static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
    static Json Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Read(Color& v, const Json& j, ReadContext&);
};

template <> struct FieldTraits<Color32> {
    static void Copy(const Color32& s, Color32& d, const CloneMap&) { d = s; }
    static Json Write(const Color32& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Read(Color32& v, const Json& j, ReadContext& ctx);
};

template <> struct FieldTraits<Rect> {
    static void Copy(const Rect& s, Rect& d, const CloneMap&) { d = s; }
    static Json Write(const Rect& v, WriteContext&) { return Json::array({v.x, v.y, v.width, v.height}); }
    static void Read(Rect& v, const Json& j, ReadContext&) {
        // In array form the order is x, y, width, height, as Write puts them; in object form the
        // full key names are needed.
        v = {detail::JsonAt(j, 0, "x", v.x), detail::JsonAt(j, 1, "y", v.y), detail::JsonAt(j, 2, "width", v.width),
             detail::JsonAt(j, 3, "height", v.height)};
    }
};

// References to scene objects and components: inside a copied tree they follow the copy.
template <typename T> struct FieldTraits<Ref<T>> {
    // Looks the target up among the copied objects, keyed by its address as an Object. If it was
    // copied too, the new reference points at that copy; if it lies outside the copied tree, both
    // references share the original. The static_cast relies on the map pairing each original with
    // a copy of the same type.
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) {
        T* target = s.Get();
        if (!target) { d.Reset(); return; }
        auto it = map.find(static_cast<const Object*>(target));
        d.Reset(it == map.end() ? target : static_cast<T*>(it->second));
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.RefToJson(v.Get()); }
    static void Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) { v.Reset(); return; }
        // Stays null when T declares no StaticType, and the reference is then deferred without a
        // wanted type.
        const TypeInfo* wanted = nullptr;
        if constexpr (requires { T::StaticType(); }) wanted = &T::StaticType();
        // The callback holds the field itself by reference, so the field must stay at the same
        // address until the callback has run. An object of another type fails the dynamic_cast and
        // leaves the reference empty.
        ctx.DeferRef(j, wanted, [&v](Object* o) { v.Reset(dynamic_cast<T*>(o)); });
    }
};

// Assets are shared; a copy points at the same asset.
template <typename A> struct FieldTraits<std::shared_ptr<A>> {
    static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CloneMap&) { d = s; }
    static Json Write(const std::shared_ptr<A>& v, WriteContext& ctx) {
        return v ? ctx.AssetToJson(std::type_index(typeid(A)), v.get()) : Json();
    }
    static void Read(std::shared_ptr<A>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) { v.reset(); return; }
        // The cast makes no check at run time: it relies on the loader answering an asset of
        // exactly the type named by the type_index.
        v = std::static_pointer_cast<A>(ctx.LoadAsset(std::type_index(typeid(A)), j));
    }
};

template <typename T> struct FieldTraits<std::vector<T>> {
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& map) {
        // Clearing before resizing makes every element start from its default, so nothing of the
        // old contents shows through.
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], map);
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldTraits<T>::Write(e, ctx));
        return out;
    }
    static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        // Anything but an array, null included, leaves the list as it is; an empty array empties
        // it.
        if (!j.is_array()) return;
        v.clear();
        // The full size is set before the first element is read. Growing the list inside the loop
        // would move elements whose deferred reference callbacks already point at them.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(v[i], j[i], ctx);
    }
};

// A JSON record held as a field (a customisation kept with the object) copies and saves as it is.
template <> struct FieldTraits<Json> {
    static void Copy(const Json& s, Json& d, const CloneMap&) { d = s; }
    static Json Write(const Json& v, WriteContext&) { return v; }
    // Unlike most other fields, this one takes null as a value and stores it.
    static void Read(Json& v, const Json& j, ReadContext&) { v = j; }
};

// Plain structs that list their fields with ENGINE_STRUCT_FIELDS.
template <typename S>
struct FieldTraits<S, std::enable_if_t<std::is_class_v<S> &&
                                       requires(FieldBuilder<S, S>& b) { S::EngineFields(b); }>> {
    static const std::vector<FieldDef<S>>& Fields() {
        // Built once, on first use: EngineFields fills f through the builder, and every later
        // copy, write or read of S walks the same list in that order.
        static const std::vector<FieldDef<S>> fields = [] {
            std::vector<FieldDef<S>> f;
            FieldBuilder<S, S> b(f);
            S::EngineFields(b);
            return f;
        }();
        return fields;
    }
    static void Copy(const S& s, S& d, const CloneMap& map) {
        // Passing the map on lets a reference inside a struct follow the copied tree, just as a
        // direct field does.
        for (const auto& f : Fields()) f.copy(s, d, map);
    }
    static Json Write(const S& v, WriteContext& ctx) {
        Json out = Json::object();
        // Indexing by name creates the key, and the field's writer then fills it in place.
        for (const auto& f : Fields()) f.write(v, out[f.name], ctx);
        return out;
    }
    static void Read(S& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) return;
        // A field whose key is absent is not touched, so it keeps the value it had before the
        // read.
        for (const auto& f : Fields())
            if (j.contains(f.name)) f.read(v, j[f.name], ctx);
    }
};

} // namespace engine
