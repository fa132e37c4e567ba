// PNG decoding: room thumbnails, downloaded pictures and pack pictures all go through it.
#include "fuzz/FuzzTarget.h"

#include "engine/render/Texture.h"

#include <vector>

ISLES_FUZZ_TARGET(png) {
    std::vector<std::uint8_t> bytes(data, data + size);
    auto texture = engine::Texture::LoadFromPNG(bytes);
    if (texture && (texture->Width() <= 0 || texture->Height() <= 0 || texture->Width() > engine::Texture::MaxSide ||
                    texture->Height() > engine::Texture::MaxSide))
        __builtin_trap();
}
