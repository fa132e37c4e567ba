#pragma once
// Collider helpers: shape copies and a 2D bounds test.
#include "engine/physics/Collider2D.h"

class ColliderExtension {
public:
    ColliderExtension() = delete;

    // Copies the shape by the source's own type (box: size, polygon: points, circle: radius; any
    // other: none), then always the offset. dest should be of the same type; else only the offset.
    static void CopyFrom(engine::Collider2D* dest, const engine::Collider2D* source);
    // True when the world bounds meet in x and y; z never separates them.
    static bool IsOverlapping(const engine::Collider2D* collider, const engine::Collider2D* other);
};
