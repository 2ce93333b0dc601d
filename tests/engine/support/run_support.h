#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "module1.h"

namespace Module1 {

// How test failures show the records: (X, Y) and (V1, V2, V3).
std::ostream& operator<<(std::ostream& os, const PointRec& p);
std::ostream& operator<<(std::ostream& os, const TriRec& t);

}  // namespace Module1

// Loading points into the tables, recording messages, and the outcome of one
// triangulation by the engine or by the reference method.
namespace EngineTest {

using Points = std::vector<Module1::PointRec>;

// Writes the points to PointTable slots 1..size.
void LoadPoints(const Points& points);

// Counts every message the engine shows while it lives, and restores the
// previous receiver afterwards. The texts are kept up to a reserved number.
class MessageRecorder {
public:
    explicit MessageRecorder(std::size_t keep = 16);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int count = 0;
    std::vector<std::string> texts;

private:
    std::function<void(const std::string&)> previous;
};

// What the runners put in the super-triangle slots before a run, so that a
// run which never writes them shows it.
inline constexpr Module1::PointRec UnwrittenMark{-7, -7};

// Everything a triangulation leaves behind that a caller can see.
struct Outcome {
    int count = 0;
    std::vector<Module1::TriRec> triangles;  // slots 1..count
    Module1::PointRec super[3];              // slots n+1..n+3
    int messages = 0;
};

// Runs the engine on the points, recording its messages.
Outcome RunEngine(const Points& points);

// Runs the reference method on the points in its own tables.
Outcome RunReference(const Points& points);

// Empty when both are the same; otherwise says where they part.
std::string FirstDifference(const Outcome& engine, const Outcome& reference);

// Runs the engine, then the reference method, on the points: FirstDifference of the two.
std::string DifferenceFromReference(const Points& points);

}  // namespace EngineTest
