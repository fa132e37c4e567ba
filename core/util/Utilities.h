#pragma once
// Small shared routines: a waiting ellipsis, picture scaling, random picks and the direct entity
// children of a scene object.
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class Utilities {
public:
    Utilities() = delete;

    // The next frame of a waiting ellipsis: "" -> "." -> ".." -> "..." -> ""; anything else -> ".".
    static std::string GetIncreasingDots(const std::string& dots);

    // A new picture of the target size, each pixel the source's bilinear sample at (x / width, y / height).
    static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, int targetWidth,
                                                         int targetHeight);

    // A lazy sequence over the direct children of a transform: each child's T when it is active and
    // enabled. Every walk looks at the children afresh; nothing below the children is searched.
    template <typename T> class ImmediateEntities;
    template <typename T> static ImmediateEntities<T> GetImmediateIEntities(engine::Transform* transform) {
        return ImmediateEntities<T>(transform);
    }

    // An element at a uniformly random index; a default value (and a log line) when there is none.
    template <typename T> static T GetRandomElement(std::span<const T> items);
    template <typename T> static T GetRandomElement(const std::vector<T>& items) {
        return GetRandomElement(std::span<const T>(items));
    }
    template <typename T, size_t N> static T GetRandomElement(const std::array<T, N>& items) {
        return GetRandomElement(std::span<const T>(items));
    }
    template <typename T, size_t N> static T GetRandomElement(const T (&items)[N]) {
        return GetRandomElement(std::span<const T>(items));
    }
};

template <typename T> T Utilities::GetRandomElement(std::span<const T> items) {
    if (items.empty()) {
        engine::Log::Warning("GetRandomElement: no element to pick");
        return T{};
    }
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

template <typename T> class Utilities::ImmediateEntities {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        iterator() = default;
        T* operator*() const { return current; }
        iterator& operator++() { Advance(); return *this; }
        void operator++(int) { Advance(); }
        bool operator==(const iterator& other) const { return current == other.current; }

    private:
        friend class ImmediateEntities;
        iterator(engine::Transform* parent) : parent(parent) { Advance(); }
        // Index-based, so children that move or vanish during the walk never leave it dangling.
        void Advance() {
            current = nullptr;
            while (parent && index < parent->ChildCount()) {
                engine::SceneObject* child = parent->GetChild(index++)->GetSceneObject();
                T* found = child->GetComponent<T>();
                if (found && IsActiveAndEnabled(found)) { current = found; return; }
            }
        }
        static bool IsActiveAndEnabled(T* c) {
            if constexpr (std::is_base_of_v<engine::Behaviour, T>) return c->IsActiveAndEnabled();
            else return c->GetSceneObject()->ActiveInHierarchy();
        }
        engine::Transform* parent = nullptr;
        int index = 0;
        T* current = nullptr;
    };

    explicit ImmediateEntities(engine::Transform* transform) : transform(transform) {}
    iterator begin() const { return iterator(transform); }
    iterator end() const { return iterator(); }

private:
    engine::Transform* transform;
};
