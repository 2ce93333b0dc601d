#pragma once

// The views of the method that keys in the drawing area show over the
// drawing or instead of it.
enum class TeachingView {
    None,
    Replay,         // I: the run's insertions, step by step, from the last
    Preview,        // C: the insertion a press at the keyboard position would make
    SuperTriangle,  // S: the super-triangle and what it cut off
    Points,         // P: every point marked
    Circles,        // E: every triangle's circle, and what breaks the empty-circle rule
    Triangle,       // T: the triangle at the keyboard position, with its circle
};

// The keys that move a view through the insertions and steps it shows.
enum class ViewMove {
    NextStep,           // Page Down, running on into the next insertion
    PreviousStep,       // Page Up, running on into the previous insertion
    NextInsertion,      // Ctrl+Page Down
    PreviousInsertion,  // Ctrl+Page Up
    FirstInsertion,     // Home
    LastInsertion,      // End
};
