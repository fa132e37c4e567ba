#pragma once
// Root of every engine object: a unique instance id, a name and an alive flag, plus Ref<T>,
// the handle that reads as empty once its target is destroyed.
#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    std::atomic<int> holders{0};
    bool alive = true;
};

// A counted hold on a LifeToken: half a shared_ptr's size, which every handle and object carries.
class TokenRef {
public:
    TokenRef() = default;
    TokenRef(std::nullptr_t) {}
    static TokenRef Make() { return TokenRef(new LifeToken()); }
    TokenRef(const TokenRef& other) : p(other.p) { Hold(); }
    TokenRef(TokenRef&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    TokenRef& operator=(const TokenRef& other) {
        TokenRef(other).Swap(*this);
        return *this;
    }
    TokenRef& operator=(TokenRef&& other) noexcept {
        TokenRef(std::move(other)).Swap(*this);
        return *this;
    }
    TokenRef& operator=(std::nullptr_t) {
        TokenRef().Swap(*this);
        return *this;
    }
    ~TokenRef() {
        if (p && p->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p;
    }
    LifeToken* operator->() const { return p; }
    LifeToken* get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    void Swap(TokenRef& other) noexcept { std::swap(p, other.p); }

private:
    explicit TokenRef(LifeToken* token) : p(token) { Hold(); }
    void Hold() {
        if (p) p->holders.fetch_add(1, std::memory_order_relaxed);
    }
    LifeToken* p = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique, positive, handed out in creation order.
    int GetInstanceID() const { return instanceId; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    bool IsAlive() const { return !destroyed; }
    // Made on first use (on the main thread, as every handle is): most objects are never a Ref's target.
    const TokenRef& Token() const;

    // Marks the object dead; Refs read empty from here on. The engine calls this on destroy.
    void MarkDestroyed() {
        destroyed = true;
        if (token) token->alive = false;
    }

    // The id the next object will get (tests use it to reason about order).
    static int PeekNextInstanceId();

private:
    int instanceId;
    bool destroyed = false;
    std::string name;
    mutable TokenRef token;
};

// Weak handle to an engine object. Never dangles: once the target is destroyed Get() is null.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        ptr = target;
        token = target ? static_cast<const Object*>(target)->Token() : nullptr;
    }
    T* Get() const { return token && token->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    // Free functions, so C++20's reversed comparisons find one best match against a raw pointer.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
    friend bool operator==(const Ref& a, U* b) { return a.Get() == static_cast<const T*>(b); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    // True when the handle was set to an object that has since been destroyed.
    bool IsDangling() const { return token && !token->alive; }

private:
    T* ptr = nullptr;
    TokenRef token;
};

} // namespace engine
