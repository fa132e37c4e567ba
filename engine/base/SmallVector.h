#pragma once
// A vector that keeps its first N elements inside itself and goes to the heap only beyond them. For the
// short lists an object keeps for every frame (an animator's layers and parameters): they then lie in
// the object's own memory instead of in heap blocks of their own, each a cache miss in a big room.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

template <typename T, std::size_t N> class SmallVector {
    static_assert(N > 0, "keep at least one element inside");

public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;
    SmallVector(SmallVector&& other) noexcept { TakeFrom(other); }
    SmallVector& operator=(SmallVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~SmallVector() { Release(); }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* data() { return items; }
    const T* data() const { return items; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    T& back() { return items[count - 1]; }

    void push_back(T value) {
        if (count == capacity) Grow(capacity * 2);
        new (items + count) T(std::move(value));
        ++count;
    }
    // Grows with default values or drops the last ones.
    void resize(std::size_t n) {
        if (n > capacity) Grow(n);
        while (count > n) items[--count].~T();
        while (count < n) new (items + count++) T();
    }
    void clear() {
        while (count > 0) items[--count].~T();
    }

private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(storage)); }
    bool OnHeap() const { return items != reinterpret_cast<const T*>(storage); }

    void Grow(std::size_t wanted) {
        T* fresh = static_cast<T*>(::operator new(wanted * sizeof(T), std::align_val_t(alignof(T))));
        for (std::size_t i = 0; i < count; ++i) {
            new (fresh + i) T(std::move(items[i]));
            items[i].~T();
        }
        FreeHeap();
        items = fresh;
        capacity = wanted;
    }
    void FreeHeap() {
        if (OnHeap()) ::operator delete(items, std::align_val_t(alignof(T)));
    }
    void Release() {
        clear();
        FreeHeap();
        items = Inline();
        capacity = N;
    }
    void TakeFrom(SmallVector& other) {
        if (other.OnHeap()) {
            items = other.items;
            count = other.count;
            capacity = other.capacity;
        } else {
            items = Inline();
            capacity = N;
            for (std::size_t i = 0; i < other.count; ++i) {
                new (items + i) T(std::move(other.items[i]));
                other.items[i].~T();
            }
            count = other.count;
        }
        other.items = other.Inline();
        other.count = 0;
        other.capacity = N;
    }

    alignas(T) std::byte storage[N * sizeof(T)];
    T* items = Inline();
    std::size_t count = 0;
    std::size_t capacity = N;
};

} // namespace engine
