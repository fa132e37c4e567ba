#pragma once
// Component types register under their class name with the list of their editor-set fields.
// The same list copies a component (instantiate), reads it from content files and writes it back.
//
//   class Cup : public engine::Behaviour {
//       ENGINE_COMPONENT(Cup, engine::Behaviour)
//   public:
//       float speed = 1;
//       engine::Ref<engine::SceneObject> target;
//   };
//   // Cup.cpp
//   ENGINE_REGISTER(Cup, ENGINE_FIELD(speed) ENGINE_FIELD(target))
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Resolves what a content file names: references by path inside the file, assets by pack and path.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // `assign` is called once the whole tree exists, with the object the reference names (or null).
    virtual void DeferRef(const Json& spec, const TypeInfo* wanted, std::function<void(Object*)> assign) = 0;
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const Json& spec) = 0;
    virtual void Warn(const std::string& text);
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json RefToJson(const Object* target) = 0;
    virtual Json AssetToJson(std::type_index type, const void* asset) = 0;
};

template <typename Owner> struct FieldDef {
    std::string name;
    std::function<void(const Owner& src, Owner& dst, const CloneMap& map)> copy;
    std::function<void(const Owner& obj, Json& out, WriteContext& ctx)> write;
    std::function<void(Owner& obj, const Json& in, ReadContext& ctx)> read;
};

// The per-frame callbacks a behaviour type overrides; the frame loop calls only those.
enum FrameCall : std::uint8_t { kStartCall = 1, kUpdateCall = 2, kLateUpdateCall = 4, kAllFrameCalls = 7 };

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    // The class it was defined for, and which FrameCall bits it overrides (all when unknown).
    std::type_index cppType = typeid(void);
    std::uint8_t frameCalls = kAllFrameCalls;
    // Per-frame calls of a layer above the engine that the type overrides, bits chosen by that layer
    // through a static `OwnCallsOf<C>()` on its base class (all when it has none).
    std::uint8_t ownCalls = 0xFF;
    std::function<std::unique_ptr<Component>()> factory; // empty for abstract types
    std::vector<FieldDef<Component>> fields;             // this type's own fields
    std::vector<const TypeInfo*> required;               // added before this component wakes

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // Fields of the base types first, then this type's; gathered on first use (every copy of a
    // component asks), once the type and its bases are defined.
    const std::vector<const FieldDef<Component>*>& AllFields() const;

private:
    mutable std::vector<const FieldDef<Component>*> allFields;
    mutable bool allFieldsGathered = false;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static void Add(TypeInfo* type);
    static std::vector<const TypeInfo*> All();
};

template <typename T, typename = void> struct FieldTraits;

template <typename Owner, typename Self> class FieldBuilder {
public:
    explicit FieldBuilder(std::vector<FieldDef<Owner>>& out) : out(out) {}
    template <typename T> void Field(const char* name, T Self::*member) {
        FieldDef<Owner> f;
        f.name = name;
        f.copy = [member](const Owner& s, Owner& d, const CloneMap& map) {
            FieldTraits<T>::Copy(static_cast<const Self&>(s).*member, static_cast<Self&>(d).*member, map);
        };
        f.write = [member](const Owner& o, Json& out, WriteContext& ctx) {
            out = FieldTraits<T>::Write(static_cast<const Self&>(o).*member, ctx);
        };
        f.read = [member](Owner& o, const Json& in, ReadContext& ctx) {
            FieldTraits<T>::Read(static_cast<Self&>(o).*member, in, ctx);
        };
        out.push_back(std::move(f));
    }
private:
    std::vector<FieldDef<Owner>>& out;
};

template <typename C> class TypeBuilder : public FieldBuilder<Component, C> {
public:
    explicit TypeBuilder(TypeInfo& info) : FieldBuilder<Component, C>(info.fields), info(info) {}
    template <typename R> void Require() { info.required.push_back(&R::StaticType()); }
private:
    TypeInfo& info;
};

// An override has the class's own member type; one the class cannot name here (private) counts as one.
#define ENGINE_FRAME_CALL_OF(C, Method, Bit)                                                           \
    if constexpr (requires { &C::Method; }) {                                                          \
        if constexpr (!std::is_same_v<decltype(&C::Method), void (Behaviour::*)()>) calls |= Bit;       \
    } else {                                                                                           \
        calls |= Bit;                                                                                  \
    }

template <typename C> constexpr std::uint8_t FrameCallsOf() {
    std::uint8_t calls = 0;
    ENGINE_FRAME_CALL_OF(C, Start, kStartCall)
    ENGINE_FRAME_CALL_OF(C, Update, kUpdateCall)
    ENGINE_FRAME_CALL_OF(C, LateUpdate, kLateUpdateCall)
    return calls;
}
#undef ENGINE_FRAME_CALL_OF

template <typename C> TypeInfo* DefineType(const char* name, const TypeInfo* base,
                                           const std::function<void(TypeBuilder<C>&)>& build) {
    auto* info = new TypeInfo(); // lives for the run, like the class itself
    info->name = name;
    info->base = base;
    info->cppType = typeid(C);
    if constexpr (std::is_base_of_v<Behaviour, C>) info->frameCalls = FrameCallsOf<C>();
    if constexpr (requires { C::template OwnCallsOf<C>(); }) info->ownCalls = C::template OwnCallsOf<C>();
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info->factory = [] { return std::unique_ptr<Component>(new C()); };
    TypeBuilder<C> builder(*info);
    if (build) build(builder);
    TypeRegistry::Add(info);
    return info;
}

// Copies every registered field of `src` into `dst` (same type), remapping references through `map`.
void CopyFields(const Component& src, Component& dst, const CloneMap& map);
// Reads the fields present in `node` by name; fields it does not name keep their values.
void ReadFields(Component& target, const Json& node, ReadContext& ctx);
Json WriteFields(const Component& source, WriteContext& ctx);

} // namespace engine

// In the class body: declares the type's registration.
#define ENGINE_COMPONENT(Class, Base)                                                                  \
public:                                                                                                \
    using Super = Base;                                                                                \
    static const ::engine::TypeInfo& StaticType();                                                     \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }                        \
                                                                                                       \
private:

// In one .cpp: registers the type with its fields (ENGINE_FIELD(x) ... ) and requirements
// (ENGINE_REQUIRE(Type)). Registration happens at start-up.
#define ENGINE_REGISTER(Class, ...)                                                                    \
    const ::engine::TypeInfo& Class::StaticType() {                                                    \
        static const ::engine::TypeInfo* info = ::engine::DefineType<Class>(                           \
            #Class, &Super::StaticType(), [](::engine::TypeBuilder<Class>& b) {                        \
                using Self [[maybe_unused]] = Class;                                                   \
                (void)b;                                                                               \
                __VA_ARGS__                                                                            \
            });                                                                                        \
        return *info;                                                                                  \
    }                                                                                                  \
    static const bool engineRegistered_##Class [[maybe_unused]] = (Class::StaticType(), true);

// Same, for a class inside a namespace: ENGINE_REGISTER_NS(ns, Class, ...), registered as "ns::Class"
// under its plain name too when no other type has it.
#define ENGINE_REGISTER_NAMED(QualifiedClass, Name, Tag, ...)                                          \
    const ::engine::TypeInfo& QualifiedClass::StaticType() {                                           \
        static const ::engine::TypeInfo* info = ::engine::DefineType<QualifiedClass>(                  \
            Name, &Super::StaticType(), [](::engine::TypeBuilder<QualifiedClass>& b) {                 \
                using Self [[maybe_unused]] = QualifiedClass;                                          \
                (void)b;                                                                               \
                __VA_ARGS__                                                                            \
            });                                                                                        \
        return *info;                                                                                  \
    }                                                                                                  \
    static const bool engineRegistered_##Tag [[maybe_unused]] = (QualifiedClass::StaticType(), true);

#define ENGINE_FIELD(member) b.Field(#member, &Self::member);
#define ENGINE_REQUIRE(Type) b.template Require<Type>();

// In a plain struct's body: the fields that copy, read and write with it when a component holds it.
#define ENGINE_STRUCT_FIELDS(Struct, ...)                                                              \
    static void EngineFields(::engine::FieldBuilder<Struct, Struct>& b) {                              \
        using Self = Struct;                                                                           \
        (void)b;                                                                                       \
        __VA_ARGS__                                                                                    \
    }

#include "engine/scene/FieldTraits.h"
