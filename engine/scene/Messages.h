#pragma once
// Messages by name: a component type lists the methods that answer to a name, and a message sent to
// a scene object calls that method on each of its active and enabled components (animation events,
// relays that forward a name). The table is per type, so clones and every instance answer alike.
//
//   // Door.cpp, beside ENGINE_REGISTER(Door, ...)
//   ENGINE_MESSAGES(Door, ENGINE_MESSAGE(OnOpenDone) ENGINE_MESSAGE(PlaySound))
//
// A listed method takes no argument, one string (`const std::string&` or `std::string`) or one audio
// clip (`std::shared_ptr<AudioClip>`: animation events that play a sound); its result, if any, is
// dropped. A message without an argument hands a string method "" and a clip method null. A type's
// entry overrides its base type's entry of the same name; each component answers once.
#include "engine/scene/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class AudioClip;
class Component;
class SceneObject;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// All a message carries: its string and, for messages that play a sound, an audio clip.
struct MessageArgument {
    std::string text;
    std::shared_ptr<AudioClip> clip;
};

using MessageHandler = std::function<void(Component& receiver, const std::string& argument)>;
using FullMessageHandler = std::function<void(Component& receiver, const MessageArgument& argument)>;

class Messages {
public:
    // Adds (or replaces) the handler of `name` for components of `type` and the types derived from it.
    static void Add(const TypeInfo& type, std::string name, MessageHandler handler);
    // The same for a handler that reads the whole argument.
    static void Add(const TypeInfo& type, std::string name, FullMessageHandler handler);
    // The handler a component of `type` runs for `name` (its own or its nearest base's), or null; the
    // string form hands a clip handler no clip.
    static const MessageHandler* Find(const TypeInfo& type, std::string_view name);
    static const FullMessageHandler* FindFull(const TypeInfo& type, std::string_view name);
};

// Calls `name` on every active and enabled component of `target`; true when one answered.
// With RequireReceiver a message nobody answers writes a log line.
bool SendMessage(SceneObject* target, std::string_view name, std::string_view argument = {},
                 SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
bool SendMessage(SceneObject* target, std::string_view name, SendMessageOptions options);
// The same with the whole argument (a string and a clip).
bool SendMessage(SceneObject* target, std::string_view name, const MessageArgument& argument,
                 SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
// The same on `target` and then each of its parents up to the root.
bool SendMessageUpwards(SceneObject* target, std::string_view name, std::string_view argument = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
// The same on `target` and its active subtree, depth first in child order.
bool BroadcastMessage(SceneObject* target, std::string_view name, std::string_view argument = {},
                      SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

// Collects a type's message entries (used by ENGINE_MESSAGES).
template <typename C> class MessageTableBuilder {
public:
    template <typename F> void Add(const char* name, F C::*method) {
        static_assert(std::is_function_v<F>, "ENGINE_MESSAGE names a method");
        Messages::Add(C::StaticType(), name, FullMessageHandler([method](Component& receiver, const MessageArgument& argument) {
            C& self = static_cast<C&>(receiver);
            if constexpr (std::is_invocable_v<F C::*, C&>) (void)std::invoke(method, self);
            else if constexpr (std::is_invocable_v<F C::*, C&, const std::string&>) (void)std::invoke(method, self, argument.text);
            else (void)std::invoke(method, self, argument.clip);
        }));
    }
};

} // namespace engine

#define ENGINE_MESSAGES_CONCAT2(a, b) a##b
#define ENGINE_MESSAGES_CONCAT(a, b) ENGINE_MESSAGES_CONCAT2(a, b)

// In one .cpp: the methods of Class that answer messages by their own names.
#define ENGINE_MESSAGES(Class, ...)                                                                    \
    static const bool ENGINE_MESSAGES_CONCAT(engineMessages_, __LINE__) [[maybe_unused]] = [] {       \
        ::engine::MessageTableBuilder<Class> b;                                                        \
        using Self = Class;                                                                            \
        __VA_ARGS__                                                                                    \
        return true;                                                                                   \
    }();

#define ENGINE_MESSAGE(method) b.Add(#method, &Self::method);
