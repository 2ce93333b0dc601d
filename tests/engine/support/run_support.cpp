/*
 * Both runners go through the same templates: they fill a table, mark the super-triangle slots,
 * run one implementation, and copy its results into an Outcome before another run can overwrite
 * the tables. The engine and the reference use separate tables, so neither run of a comparison
 * disturbs the other. FirstDifference works on those copies and compares the counts first, because
 * its triangle loop relies on them being equal.
 */
#include "run_support.h"

#include <sstream>

#include "reference_method.h"

namespace Module1 {

std::ostream& operator<<(std::ostream& os, const PointRec& p)
{
    return os << '(' << p.X << ", " << p.Y << ')';
}

std::ostream& operator<<(std::ostream& os, const TriRec& t)
{
    return os << '(' << t.V1 << ", " << t.V2 << ", " << t.V3 << ')';
}

}  // namespace Module1

namespace EngineTest {

namespace {

template <typename PointArray, typename TriangleArray>
Outcome Collect(int count, int n, const PointArray& points, const TriangleArray& triangles)
{
    Outcome out;
    out.count = count;
    // Slots count from 1, so slot 0 is never copied. A zero or negative count copies no triangle
    // but still reaches the caller in count.
    for (int t = 1; t <= count; ++t)
        out.triangles.push_back(triangles[t]);
    // For other n the slots n+1..n+3 are not read, and super keeps its initial value.
    if (n >= 1 && n <= Module1::MaxPoints) {
        for (int k = 0; k < 3; ++k)
            out.super[k] = points[n + 1 + k];
    }
    return out;
}

template <typename PointArray>
void LoadInto(PointArray& table, const Points& points)
{
    int slot = 0;
    for (const auto& p : points) {
        // Points past the last slot are dropped, while the runners still pass on the full n.
        if (++slot > Module1::PointTableLast)
            break;
        table[slot] = p;
    }
}

template <typename PointArray>
void MarkSuperSlots(PointArray& points, int n)
{
    for (int slot = n + 1; slot <= n + 3; ++slot) {
        // Each slot is tested by itself: with n = PointTableLast - 1 only slot n + 1 gets the
        // mark.
        if (slot >= 1 && slot <= Module1::PointTableLast)
            points[slot] = UnwrittenMark;
    }
}

}  // namespace

void LoadPoints(const Points& points)
{
    LoadInto(Module1::PointTable, points);
}

MessageRecorder::MessageRecorder(std::size_t keep)
    : previous(std::move(Module1::ShowMessage))
{
    // Reserved once: texts stops at this capacity and never reallocates, while count goes on.
    texts.reserve(keep);
    // The receiver captures this, so nested recorders must end in reverse order for each to put
    // back the right one.
    Module1::ShowMessage = [this](const std::string& text) {
        ++count;
        if (texts.size() < texts.capacity())
            texts.push_back(text);
    };
}

MessageRecorder::~MessageRecorder()
{
    Module1::ShowMessage = std::move(previous);
}

Outcome RunEngine(const Points& points)
{
    LoadPoints(points);
    const int n = static_cast<int>(points.size());
    MarkSuperSlots(Module1::PointTable, n);
    // It must be in place before the run, and its count must be read before it goes out of scope.
    MessageRecorder recorder;
    const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
    Outcome out = Collect(count, n, Module1::PointTable, Module1::TriangleTable);
    out.messages = recorder.count;
    return out;
}

Outcome RunReference(const Points& points)
{
    LoadInto(Reference::PointTable, points);
    const int n = static_cast<int>(points.size());
    MarkSuperSlots(Reference::PointTable, n);
    // This counter is global, so it is cleared for messages to cover this run alone.
    Reference::CoincidentCount = 0;
    const int count = Reference::Triangulate(static_cast<std::int16_t>(n));
    Outcome out = Collect(count, n, Reference::PointTable, Reference::TriangleTable);
    out.messages = Reference::CoincidentCount;
    return out;
}

std::string FirstDifference(const Outcome& engine, const Outcome& reference)
{
    std::ostringstream s;
    if (engine.count != reference.count) {
        s << "count " << engine.count << " vs " << reference.count;
        return s.str();
    }
    // Equal counts mean equally long vectors in outcomes filled by Collect, so t is valid in both.
    for (std::size_t t = 0; t < engine.triangles.size(); ++t) {
        const auto& a = engine.triangles[t];
        const auto& b = reference.triangles[t];
        if (a != b) {
            s << "triangle " << t + 1 << ' ' << a << " vs " << b;
            return s.str();
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (engine.super[k] != reference.super[k]) {
            s << "super-triangle corner " << k + 1 << ' ' << engine.super[k] << " vs "
              << reference.super[k];
            return s.str();
        }
    }
    if (engine.messages != reference.messages) {
        s << "messages " << engine.messages << " vs " << reference.messages;
        return s.str();
    }
    return {};
}

std::string DifferenceFromReference(const Points& points)
{
    const Outcome engine = RunEngine(points);
    return FirstDifference(engine, RunReference(points));
}

}  // namespace EngineTest
