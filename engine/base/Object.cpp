/*
 * Numbers objects from one shared counter and creates their life tokens lazily.
 */
#include "engine/base/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {}

Object::~Object() {
    if (token) token->alive = false;
}

const TokenRef& Object::Token() const {
    if (!token) {
        token = TokenRef::Make();
        // A token first requested after MarkDestroyed must start out dead.
        token->alive = !destroyed;
    }
    return token;
}

int Object::PeekNextInstanceId() { return nextInstanceId; }

} // namespace engine
