#include "engine/base/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), token(std::make_shared<LifeToken>()) {}

Object::~Object() { token->alive = false; }

int Object::PeekNextInstanceId() { return nextInstanceId; }

} // namespace engine
