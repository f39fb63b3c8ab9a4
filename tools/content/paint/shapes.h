#pragma once

#include <functional>
#include <vector>

namespace content {

/// In pixels from a canvas's top left corner; the first pixel's centre is (0.5, 0.5).
struct Point {
    float x = 0;
    float y = 0;
};

/// An area, given by how far a point lies outside its edge: negative inside.
struct Shape {
    std::function<float(Point)> distance;
    /// Corners of a box around it.
    Point min;
    Point max;
};

Shape Circle(Point centre, float radius);
Shape Rectangle(Point topLeft, Point bottomRight, float cornerRadius = 0);
/// With round ends.
Shape Line(Point from, Point to, float width);
Shape Polygon(std::vector<Point> corners);

/// A band of `width` centred on the edge of `shape`.
Shape Outline(Shape shape, float width);
Shape Grown(Shape shape, float margin);
Shape Moved(Shape shape, Point by);
/// Leans to the right by `slope` pixels for each pixel above the height `baseline`.
Shape Slanted(Shape shape, float slope, float baseline);
Shape Union(std::vector<Shape> shapes);

}  // namespace content
