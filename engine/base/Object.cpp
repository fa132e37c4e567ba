#include "engine/base/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {}

Object::~Object() {
    if (token) token->alive = false;
}

const std::shared_ptr<LifeToken>& Object::Token() const {
    if (!token) {
        token = std::make_shared<LifeToken>();
        token->alive = !destroyed;
    }
    return token;
}

int Object::PeekNextInstanceId() { return nextInstanceId; }

} // namespace engine
