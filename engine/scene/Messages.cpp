/*
 * Keeps a table of named handlers for each type and delivers messages through it to one object, to
 * its chain of parents or to its active subtree. Add stores every handler in two forms, so a
 * lookup for either form succeeds however it was registered. The three senders all end in Deliver,
 * which calls the matching handler of each component able to receive, and then in
 * ReportUnanswered. Receivers are gathered before the first call and checked again just before
 * their own, because a handler may change the scene.
 */
#include "engine/scene/Messages.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

// Both forms of each handler, so string senders (Invoke) and full senders find it alike.
struct Entry {
    MessageHandler text;
    FullMessageHandler full;
};
using Table = std::map<std::string, Entry, std::less<>>;

std::unordered_map<const TypeInfo*, Table>& Tables() {
    static std::unordered_map<const TypeInfo*, Table> tables;
    return tables;
}

// Climbs from the type through its bases and stops at the first match, so a handler added for a
// derived type hides one of the same name on its base.
const Entry* FindEntry(const TypeInfo& type, std::string_view name) {
    auto& tables = Tables();
    for (const TypeInfo* t = &type; t; t = t->base) {
        auto table = tables.find(t);
        if (table == tables.end()) continue;
        auto entry = table->second.find(name);
        if (entry != table->second.end()) return &entry->second;
    }
    return nullptr;
}

// A behaviour must itself be active and enabled; a plain component has no such flag, so its
// owner's state decides.
bool Receives(const Component* c) {
    if (!c || !c->IsAlive()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->IsActiveAndEnabled();
    SceneObject* owner = c->GetSceneObject();
    return owner && owner->ActiveInHierarchy();
}

// Calls the message on one object's components; handlers may add, remove or destroy anything.
bool Deliver(SceneObject* target, std::string_view name, const MessageArgument& argument) {
    if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> receivers;
    for (Component* c : target->GetComponents<Component>()) receivers.emplace_back(c);
    bool answered = false;
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // Asked right before each call: an earlier handler may have destroyed this component or
        // disabled it.
        if (!Receives(c)) continue;
        const FullMessageHandler* handler = Messages::FindFull(c->GetType(), name);
        if (!handler) continue;
        // Set before the call, so answered means that a handler was found, not that it ran to its
        // end.
        answered = true;
        FullMessageHandler call = *handler; // the table may change while it runs
        SafeCall("message handler", target, [&] { call(*c, argument); });
    }
    return answered;
}

void ReportUnanswered(bool answered, SceneObject* target, std::string_view name, SendMessageOptions options) {
    if (answered || options != SendMessageOptions::RequireReceiver) return;
    LogLine(LogLevel::Warning) << "Message '" << name << "' sent to '"
                               << (target && target->IsAlive() ? target->Name() : std::string("?"))
                               << "' has no receiver";
}

} // namespace

void Messages::Add(const TypeInfo& type, std::string name, MessageHandler handler) {
    // The wrapper captures its own copy, which leaves the handler free to be moved into the table
    // below. Only the text of the argument reaches a handler of this form.
    FullMessageHandler full = [handler](Component& c, const MessageArgument& argument) { handler(c, argument.text); };
    // Adding the same name again for the same type replaces both forms of the earlier handler.
    Tables()[&type][std::move(name)] = Entry{std::move(handler), std::move(full)};
}

void Messages::Add(const TypeInfo& type, std::string name, FullMessageHandler handler) {
    MessageHandler text = [handler](Component& c, const std::string& argument) { handler(c, MessageArgument{argument, nullptr}); };
    Tables()[&type][std::move(name)] = Entry{std::move(text), std::move(handler)};
}

const MessageHandler* Messages::Find(const TypeInfo& type, std::string_view name) {
    const Entry* entry = FindEntry(type, name);
    return entry ? &entry->text : nullptr;
}

const FullMessageHandler* Messages::FindFull(const TypeInfo& type, std::string_view name) {
    const Entry* entry = FindEntry(type, name);
    return entry ? &entry->full : nullptr;
}

bool SendMessage(SceneObject* target, std::string_view name, std::string_view argument, SendMessageOptions options) {
    return SendMessage(target, name, MessageArgument{std::string(argument), nullptr}, options);
}

bool SendMessage(SceneObject* target, std::string_view name, SendMessageOptions options) {
    return SendMessage(target, name, MessageArgument{}, options);
}

bool SendMessage(SceneObject* target, std::string_view name, const MessageArgument& argument,
                 SendMessageOptions options) {
    bool answered = Deliver(target, name, argument);
    ReportUnanswered(answered, target, name, options);
    return answered;
}

bool SendMessageUpwards(SceneObject* target, std::string_view name, std::string_view argument,
                        SendMessageOptions options) {
    // The chain is taken first: a handler may reparent or destroy.
    std::vector<Ref<SceneObject>> chain;
    // Starts with the target itself and goes up to the root. Inactive objects are collected too,
    // but Deliver passes over them.
    for (Transform* t = target && target->IsAlive() ? target->GetTransform() : nullptr; t; t = t->Parent())
        chain.emplace_back(t->GetSceneObject());
    MessageArgument arg{std::string(argument), nullptr};
    bool answered = false;
    // The |= calls Deliver for every object; a short-circuiting || would stop the message at the
    // first one that answers.
    for (const auto& o : chain) answered |= Deliver(o.Get(), name, arg);
    ReportUnanswered(answered, target, name, options);
    return answered;
}

bool BroadcastMessage(SceneObject* target, std::string_view name, std::string_view argument,
                      SendMessageOptions options) {
    std::vector<Ref<SceneObject>> tree;
    std::vector<Transform*> stack;
    // An inactive target leaves the tree empty, so nothing is called and the message counts as
    // unanswered.
    if (target && target->IsAlive() && target->ActiveInHierarchy()) stack.push_back(target->GetTransform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.emplace_back(t->GetSceneObject());
        // Children are pushed last to first so that the first is popped first. With children A and
        // B, the order is the target, A, everything under A, then B.
        for (int i = t->ChildCount() - 1; i >= 0; --i) {
            Transform* child = t->GetChild(i);
            // Leaving out an inactive child leaves out its whole subtree.
            if (child->GetSceneObject()->ActiveInHierarchy()) stack.push_back(child);
        }
    }
    MessageArgument arg{std::string(argument), nullptr};
    bool answered = false;
    // An object destroyed by an earlier handler is refused by Deliver, and the rest of the tree
    // still gets the message.
    for (const auto& o : tree) answered |= Deliver(o.Get(), name, arg);
    ReportUnanswered(answered, target, name, options);
    return answered;
}

} // namespace engine
