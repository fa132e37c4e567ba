/*
 * Builds the mesh asset from its JSON form in three stages. The loader registered at the end
 * parses the text, FromJson checks the shape and size of the lists and converts them, and Create
 * checks what the values mean and derives the bind matrices, normalised weights and texture
 * coordinates. A refusal at any stage ends in null; Create writes no log line but hands its reason
 * back, so FromJson can add the file's name. Both entry points apply the size limits, since Create
 * can also be called without a file.
 */
#include "engine/render/SpriteMesh.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// False for infinities as well as NaN, which is how the NaN from Number gets refused.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A number of the file; NaN (refused later) for anything else, so a typo is never read as 0.
float Number(const Json& j) { return j.is_number() ? j.get<float>() : std::nanf(""); }

// out is overwritten even when the answer is false, so a caller has to give up then rather than go
// on with a default it had put there.
bool ReadVector2(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    out = {Number(j[0]), Number(j[1])};
    return Finite(out);
}

// Fills *error and answers null, so each check reads as one line.
std::shared_ptr<SpriteMesh> Refuse(std::string* error, std::string why) {
    // error is null when the caller leaves out Create's last argument.
    if (error) *error = std::move(why);
    return nullptr;
}

} // namespace

std::shared_ptr<SpriteMesh> SpriteMesh::Create(std::string name, std::shared_ptr<Sprite> sprite, Vector2 spritePosition,
                                               std::vector<Vector2> vertices, std::vector<int> triangles,
                                               std::vector<Bone> bones,
                                               const std::vector<std::vector<Influence>>& weights, std::string* error) {
    // Comes first because the sprite is dereferenced further down for its bounds and texture
    // rectangle.
    if (!sprite || !sprite->texture) return Refuse(error, "no picture");
    if (!Finite(spritePosition)) return Refuse(error, "the picture's position is not a pair of numbers");
    if (vertices.empty() || vertices.size() > MaxVertices)
        return Refuse(error, std::to_string(vertices.size()) + " vertices (1 to " + std::to_string(MaxVertices) + ")");
    // Three indices make a triangle: 6 are two triangles, 7 are refused.
    if (triangles.empty() || triangles.size() % 3 != 0 || triangles.size() > MaxTriangleIndices)
        return Refuse(error, std::to_string(triangles.size()) + " triangle indices (whole triangles, at most " +
                                 std::to_string(MaxTriangleIndices) + ")");
    if (bones.empty() || bones.size() > MaxBones)
        return Refuse(error, std::to_string(bones.size()) + " bones (1 to " + std::to_string(MaxBones) + ")");
    // The lists are matched by position: weights[v] belongs to vertices[v].
    if (weights.size() != vertices.size())
        return Refuse(error, std::to_string(weights.size()) + " weight lists for " + std::to_string(vertices.size()) +
                                 " vertices");
    for (const Vector2& v : vertices)
        if (!Finite(v)) return Refuse(error, "a vertex is not a pair of numbers");
    // With 4 vertices the indices 0 to 3 pass and 4 is refused. The -1 that FromJson puts in for
    // an index beyond its range ends here too.
    for (int i : triangles)
        if (i < 0 || size_t(i) >= vertices.size())
            return Refuse(error, "a triangle names vertex " + std::to_string(i) + " of " + std::to_string(vertices.size()));
    for (Bone& b : bones) {
        if (b.name.empty()) return Refuse(error, "a bone without a name");
        // A scale of 0 flattens an axis, and such a matrix has no inverse. Negative scales pass.
        if (!Finite(b.position) || !std::isfinite(b.rotation) || !Finite(b.scale) || b.scale.x == 0 || b.scale.y == 0)
            return Refuse(error, "the bind pose of bone '" + b.name + "' is not a usable position, rotation and scale");
        // Takes a point from the root's space into the bone's. For an unturned, unscaled bone at
        // (0, 0.5), the point (0, 0.75) becomes (0, 0.25). The z scale of 1 keeps the matrix
        // invertible. Written into Create's own copy of the bones, which the mesh takes over at
        // the end.
        b.inverseBindPose =
            Matrix4x4::TRS(b.position, Quaternion::FromEulerZ(b.rotation), Vector3(b.scale.x, b.scale.y, 1)).Inverse();
    }

    auto mesh = std::shared_ptr<SpriteMesh>(new SpriteMesh());
    mesh->weights.resize(weights.size());
    for (size_t v = 0; v < weights.size(); ++v) {
        const std::vector<Influence>& list = weights[v];
        std::string which = "vertex " + std::to_string(v);
        // Has to precede the loop below, which fills arrays of MaxInfluences entries without a
        // check of its own.
        if (list.empty() || list.size() > size_t(MaxInfluences))
            return Refuse(error, which + " has " + std::to_string(list.size()) + " bone influences (1 to 4)");
        Weights& w = mesh->weights[v];
        // In double, so up to four finite floats cannot overflow the total.
        double sum = 0;
        for (const Influence& in : list) {
            if (in.bone < 0 || size_t(in.bone) >= bones.size())
                return Refuse(error, which + " names bone " + std::to_string(in.bone) + " of " +
                                         std::to_string(bones.size()));
            // A weight of 0 is allowed and still takes up one of the four places.
            if (!std::isfinite(in.weight) || in.weight < 0) return Refuse(error, which + " has a weight below 0 or no number");
            w.bones[size_t(w.count)] = in.bone;
            w.weights[size_t(w.count)] = in.weight;
            ++w.count;
            sum += in.weight;
        }
        // Weights that are all 0 would make the division below meaningless.
        if (!(sum > 0) || !std::isfinite(sum)) return Refuse(error, which + "'s weights sum to 0");
        // Weights 1 and 3 become 0.25 and 0.75. The deformation is a plain weighted sum, so a
        // total other than 1 would pull the vertex towards or away from the world's origin.
        for (int i = 0; i < w.count; ++i) w.weights[size_t(i)] = float(w.weights[size_t(i)] / sum);
    }

    // Texture coordinates from where each vertex lies over the picture, kept inside the picture's part
    // of its texture so nothing of a neighbouring picture shows.
    Bounds area = sprite->Bounds();
    Rect uvRect = sprite->UvRect();
    Vector2 size(area.size().x, area.size().y);
    mesh->vertices.reserve(vertices.size());
    mesh->uv.reserve(vertices.size());
    for (const Vector2& v : vertices) {
        // The shift by spritePosition applies to the stored vertex alone; the texture coordinates
        // below use the unshifted v, because the picture's bounds are measured from its pivot.
        mesh->vertices.emplace_back(v.x + spritePosition.x, v.y + spritePosition.y, 0.0f);
        // For a picture from x -0.5 to 0.5, a vertex at 0.25 gives u 0.75; with a texture part
        // starting at 0.5 and 0.25 wide, that is stored as 0.6875. A vertex at 0.9 is clamped to
        // the edge. A picture without width gives 0 instead of a division by 0.
        float u = size.x > 0 ? Mathf::Clamp01((v.x - area.min().x) / size.x) : 0;
        float t = size.y > 0 ? Mathf::Clamp01((v.y - area.min().y) / size.y) : 0;
        mesh->uv.emplace_back(uvRect.x + u * uvRect.width, uvRect.y + t * uvRect.height);
    }
    // The parameters are given away last, since the checks and loops above still read them.
    mesh->name = std::move(name);
    mesh->sprite = std::move(sprite);
    mesh->triangles = std::move(triangles);
    mesh->bones = std::move(bones);
    return mesh;
}

// Reads everything else before asking for the picture, so a malformed file costs no picture load.
std::shared_ptr<SpriteMesh> SpriteMesh::FromJson(std::string name, const Json& doc,
                                                 const std::function<std::shared_ptr<Sprite>(const std::string&)>& loadSprite,
                                                 std::string_view file) {
    auto refuse = [&](const std::string& why) -> std::shared_ptr<SpriteMesh> {
        LogLine(LogLevel::Warning) << "SpriteMesh " << file << ": " << why << "; the mesh is not loaded";
        return nullptr;
    };
    if (!doc.is_object()) return refuse("not a JSON object");
    // Lists are checked against their limits before anything is copied out of them.
    const Json& vertexList = json::Get(doc, "vertices");
    const Json& triangleList = json::Get(doc, "triangles");
    const Json& boneList = json::Get(doc, "bones");
    const Json& weightList = json::Get(doc, "weights");
    if (!vertexList.is_array() || !triangleList.is_array() || !boneList.is_array() || !weightList.is_array())
        return refuse("\"vertices\", \"triangles\", \"bones\" and \"weights\" must each be a list");
    // Whether the two lengths agree is left to Create.
    if (vertexList.size() > MaxVertices || weightList.size() > MaxVertices)
        return refuse("more than " + std::to_string(MaxVertices) + " vertices");
    if (triangleList.size() > MaxTriangleIndices)
        return refuse("more than " + std::to_string(MaxTriangleIndices) + " triangle indices");
    if (boneList.size() > MaxBones) return refuse("more than " + std::to_string(MaxBones) + " bones");

    Vector2 spritePosition;
    const Json& position = json::Get(doc, "spritePosition");
    // A null position is accepted and keeps the default; anything else has to be a pair of
    // numbers.
    if (!position.is_null() && !ReadVector2(position, spritePosition))
        return refuse("\"spritePosition\" is not a pair of numbers");

    std::vector<Vector2> vertices(vertexList.size());
    for (size_t i = 0; i < vertexList.size(); ++i)
        if (!ReadVector2(vertexList[i], vertices[i])) return refuse("vertex " + std::to_string(i) + " is not [x, y]");
    std::vector<int> triangles;
    triangles.reserve(triangleList.size());
    for (const Json& t : triangleList) {
        if (!t.is_number_integer()) return refuse("a triangle index is not a whole number");
        long long index = t.get<long long>();
        // Read as long long and narrowed after the range test: cutting 4294967296 straight to a
        // 32-bit int would give 0, a valid index. An index equal to MaxVertices gets through here,
        // but Create refuses it because it is past the last possible vertex.
        triangles.push_back(index < 0 || index > static_cast<long long>(MaxVertices) ? -1 : int(index));
    }
    // Starts from the struct's defaults, so a bone without rotation or scale is unturned and at
    // scale 1.
    std::vector<Bone> bones(boneList.size());
    for (size_t i = 0; i < boneList.size(); ++i) {
        const Json& b = boneList[i];
        if (!b.is_object()) return refuse("bone " + std::to_string(i) + " is not an object");
        bones[i].name = json::AsString(json::Get(b, "name"));
        const Json& at = json::Get(b, "position");
        const Json& scale = json::Get(b, "scale");
        const Json& rotation = json::Get(b, "rotation");
        // The rotation is stored and tested in one expression. A scale of 0 passes here and is
        // refused by Create.
        if ((!at.is_null() && !ReadVector2(at, bones[i].position)) ||
            (!scale.is_null() && !ReadVector2(scale, bones[i].scale)) ||
            (!rotation.is_null() && !std::isfinite(bones[i].rotation = Number(rotation))))
            return refuse("the bind pose of bone " + std::to_string(i) + " is not position [x, y], rotation and scale [x, y]");
    }
    std::vector<std::vector<Influence>> weights(weightList.size());
    for (size_t v = 0; v < weightList.size(); ++v) {
        const Json& list = weightList[v];
        // An empty list passes here; Create refuses it.
        if (!list.is_array() || list.size() > size_t(MaxInfluences))
            return refuse("vertex " + std::to_string(v) + "'s weights are not a list of up to four [bone, weight] pairs");
        for (const Json& pair : list) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer())
                return refuse("vertex " + std::to_string(v) + " has an influence that is not [bone index, weight]");
            long long bone = pair[0].get<long long>();
            // The same narrowing as for triangle indices. A weight that is not a number becomes
            // NaN, which Create refuses.
            weights[v].push_back({bone < 0 || bone > static_cast<long long>(MaxBones) ? -1 : int(bone), Number(pair[1])});
        }
    }

    std::string picture = json::AsString(json::Get(doc, "sprite"));
    // An empty std::function would throw when called, so it is tested first.
    std::shared_ptr<Sprite> sprite = picture.empty() || !loadSprite ? nullptr : loadSprite(picture);
    if (!sprite) return refuse("no picture \"" + picture + "\"");
    std::string why;
    auto mesh = Create(std::move(name), std::move(sprite), spritePosition, std::move(vertices), std::move(triangles),
                       std::move(bones), weights, &why);
    // Create's reason goes through refuse, which logs it with the file's name.
    return mesh ? mesh : refuse(why);
}

} // namespace engine

namespace engine {
namespace {
// A sprite mesh file of a pack; its picture comes from the same pack.
const bool spriteMeshLoaderRegistered [[maybe_unused]] = [] {
    // Runs while the program's static objects are initialised, as the initialiser of the constant
    // above.
    AssetLoaders::Register<SpriteMesh>(
        [](const LoadRequest& r) -> std::shared_ptr<SpriteMesh> {
            std::string file = (r.pack ? r.pack->Name() + "/" : std::string()) + r.path;
            auto doc = json::Parse(r.Text());
            if (!doc) {
                LogLine(LogLevel::Warning) << "SpriteMesh " << file << ": not JSON; the mesh is not loaded";
                return nullptr;
            }
            // The callback below holds its own shared pointer to the pack, so the pack lives at
            // least as long as the callback.
            std::shared_ptr<ContentPack> pack = r.pack;
            return SpriteMesh::FromJson(
                r.Name(), *doc,
                [pack](const std::string& path) { return pack ? pack->LoadAsset<Sprite>(path) : nullptr; }, file);
        },
        {".json"});
    return true;
}();
} // namespace
} // namespace engine
