#pragma once
// A sprite mesh: a picture with a triangle mesh over it whose vertices follow the bones of a rig
// (capes and drapes). An asset, shared by the renderers that show it (SpriteMeshRenderer).
//
// The mesh lives in the space of the rig's root (a character's "Rig") in its rest pose. Each vertex
// has one to four bone influences with weights; each bone its name and its bind pose, the bone's
// place in the root's space at rest. A file in a pack (catalogue type "spritemesh"):
//
//   {"sprite": "sprites/cape.png",        picture of the same pack, drawn at 100 pixels a unit
//    "spritePosition": [0, 0.4],          the picture's pivot (its centre) in the root's space
//    "vertices": [[-0.3, 0.5], ...],      in the picture's units from its pivot
//    "triangles": [0, 1, 2, ...],
//    "bones": [{"name": "Body_Anim", "position": [0, 0.5], "rotation": 0, "scale": [1, 1]}, ...],
//    "weights": [[[0, 1]], [[0, 0.5], [1, 0.5]], ...]}   per vertex: [bone index, weight] pairs
//
// Unusable content (an index outside its bones or vertices, weights summing to 0, more than four
// influences, a weight list whose length is not the vertex count, a list over its limit, a missing
// picture) is refused whole: null and a log line naming the file.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteMesh {
public:
    static constexpr size_t MaxVertices = 10000;
    static constexpr size_t MaxTriangleIndices = 60000;
    static constexpr size_t MaxBones = 128;
    static constexpr int MaxInfluences = 4;

    struct Bone {
        std::string name;
        Vector2 position;      // in the root's space at rest
        float rotation = 0;    // degrees about z
        Vector2 scale{1, 1};
        Matrix4x4 inverseBindPose{}; // root space to the bone's own space; filled by Create
    };
    struct Influence {
        int bone = 0;
        float weight = 0;
    };
    // A vertex's influences, weights summing to 1.
    struct Weights {
        int count = 0;
        std::array<int, MaxInfluences> bones{};
        std::array<float, MaxInfluences> weights{};
    };

    // Checks and builds a mesh; vertices in the picture's units from its pivot. Null, with the reason in
    // *error, when the content is unusable (as above).
    static std::shared_ptr<SpriteMesh> Create(std::string name, std::shared_ptr<Sprite> sprite, Vector2 spritePosition,
                                              std::vector<Vector2> vertices, std::vector<int> triangles,
                                              std::vector<Bone> bones, const std::vector<std::vector<Influence>>& weights,
                                              std::string* error = nullptr);
    // Reads the file format above; pictures come from loadSprite. Null and a log line naming file when
    // it is unusable.
    static std::shared_ptr<SpriteMesh> FromJson(std::string name, const Json& doc,
                                                const std::function<std::shared_ptr<Sprite>(const std::string&)>& loadSprite,
                                                std::string_view file);

    const std::string& Name() const { return name; }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    // Vertices in the root's space at rest.
    const std::vector<Vector3>& Vertices() const { return vertices; }
    // Texture coordinates per vertex, inside the picture's part of its texture.
    const std::vector<Vector2>& UV() const { return uv; }
    const std::vector<int>& Triangles() const { return triangles; }
    const std::vector<Bone>& Bones() const { return bones; }
    const std::vector<Weights>& VertexWeights() const { return weights; }

private:
    std::string name;
    std::shared_ptr<Sprite> sprite;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Bone> bones;
    std::vector<Weights> weights;
};

} // namespace engine
