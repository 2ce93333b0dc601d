#pragma once

namespace Platform {

// A surface that keeps what is drawn on it until the next Clear. Positions and
// lengths are in twips from its top-left corner, Y downward.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Erases everything drawn so far to the background colour.
    virtual void Clear() = 0;

    // A one-pixel black outline of the circle about (x, y).
    virtual void Circle(float x, float y, float radius) = 0;

    // A one-pixel black straight line from (x1, y1) to (x2, y2).
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
};

}  // namespace Platform
