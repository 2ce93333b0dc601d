#pragma once

// The views of the method that keys in the drawing area show over the
// drawing or instead of it.
enum class TeachingView {
    None,
    Replay,         // I: the last insertion, step by step
    Preview,        // C: the insertion a press at the keyboard position would make
    SuperTriangle,  // S: the super-triangle and what it cut off
    Points,         // P: every point marked
    Circles,        // E: every triangle's circle, and what breaks the empty-circle rule
    Triangle,       // T: the triangle at the keyboard position, with its circle
};
