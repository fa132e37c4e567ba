/*
 * Ties a renderer's place in the draw list to its being enabled.
 */
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER(Renderer, ENGINE_FIELD(sortingLayerName) ENGINE_FIELD(sortingOrder))

void Renderer::OnEnable() { RenderSystem::Register(this); }
void Renderer::OnDisable() { RenderSystem::Unregister(this); }

} // namespace engine
