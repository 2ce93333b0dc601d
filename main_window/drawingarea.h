#pragma once

// Where the main window places the drawing area in its client area, in twips;
// points entered lie in 0..Width by 0..Height.
namespace DrawingArea {

inline constexpr int Left = 120;
inline constexpr int Top = 600;
inline constexpr int Width = 6735;
inline constexpr int Height = 4935;

}  // namespace DrawingArea
