#pragma once
// Draws a line through a list of points: solid, with width and colour running from the start to the end
// along its length, optionally closed into a loop. Points are in world space, or in the object's local space
// when useWorldSpace is off; the width is in world units either way. Joints are bevelled.
// Drawn while enabled and its object active, by every camera whose culling mask holds the object's layer.
#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, Renderer)
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1; // scales both widths
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false; // joins the last point back to the first

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or cuts the list; negative counts as 0.
    void SetPositionCount(int count);
    // Outside the list: a log line and no change.
    void SetPosition(int index, Vector3 position);
    // Outside the list: a log line and the origin.
    Vector3 GetPosition(int index) const;
    // Replaces the list.
    void SetPositions(std::vector<Vector3> points);
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    // World bounds of the points, widened by half the larger width; no size at the object's position without points.
    Bounds GetBounds() const;

    // The z of the points' bounds centre.
    float SortZ() const override;
    bool IsVisibleTo(const Camera& camera) const override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;
};

} // namespace engine
