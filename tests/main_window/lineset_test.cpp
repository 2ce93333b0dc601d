/*
 * Draws successive pictures into a LineSet and checks how it classes each line against the current
 * picture and the one before. Draw runs one whole picture, and the set carries its lines over to
 * the next call, so the order of the calls within a test matters. The tests cover repeats within
 * one picture, the change from one picture to the next, and a long run of pictures.
 */
#include <QTest>
#include <algorithm>
#include <vector>

#include "lineset.h"

namespace {

using Outcome = LineSet::Outcome;

// The outcomes of one picture's lines, and the lines it drops from the last.
struct Picture {
    // One for each line given, repeats included, so an index here is the line's index in the
    // input.
    std::vector<Outcome> outcomes;
    std::vector<LineShape> dropped;
};

Picture Draw(LineSet& set, const std::vector<LineShape>& lines)
{
    Picture picture;
    // The count includes repeats, so it can exceed the number of distinct lines.
    set.Begin(lines.size());
    for (const LineShape& l : lines)
        picture.outcomes.push_back(set.Add(l));
    picture.dropped = set.End();
    return picture;
}

}  // namespace

class LineSetTest : public QObject {
    Q_OBJECT

private slots:
    void aLineIsOneWhicheverWayRoundItComes();
    void theNextPictureKeepsAddsAndDrops();
    void linesOfOlderPicturesComeAsNew();
};

void LineSetTest::aLineIsOneWhicheverWayRoundItComes()
{
    LineSet set;
    // Swapping the ends of a line makes a repeat, not a new line. Negative zero equals zero but
    // has other bits, so comparing or hashing raw bytes would miss the repeats of the fourth line.
    const Picture picture = Draw(set, {{1, 2, 3, 4}, {3, 4, 1, 2}, {1, 2, 3, 4}, {-0.0f, 5, 0, 6}, {0, 6, 0, 5},
                                       {0, 5, 0, 6}, {1, 2, 3, 5}});
    const std::vector<Outcome> expected = {Outcome::Added, Outcome::Repeated, Outcome::Repeated, Outcome::Added,
                                           Outcome::Repeated, Outcome::Repeated, Outcome::Added};
    QVERIFY(picture.outcomes == expected);
    // each the way round it first came
    const std::vector<LineShape> lines = {{1, 2, 3, 4}, {-0.0f, 5, 0, 6}, {1, 2, 3, 5}};
    QVERIFY(set.lines() == lines);
    QVERIFY(picture.dropped.empty());
}

void LineSetTest::theNextPictureKeepsAddsAndDrops()
{
    LineSet set;
    Draw(set, {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 0}});
    // The first line is the old {10, 10, 0, 0} turned round, so it is kept; the last is the second
    // turned round, so it is repeated. Only {0, 0, 10, 0} does not come back.
    const Picture next = Draw(set, {{0, 0, 10, 10}, {10, 0, 20, 0}, {10, 0, 10, 10}, {20, 0, 10, 0}});
    const std::vector<Outcome> expected = {Outcome::Kept, Outcome::Added, Outcome::Kept, Outcome::Repeated};
    QVERIFY(next.outcomes == expected);
    QVERIFY(next.dropped == std::vector<LineShape>({{0, 0, 10, 0}}));
    // the picture's lines the way the next picture gave them
    QVERIFY(set.lines() == std::vector<LineShape>({{0, 0, 10, 10}, {10, 0, 20, 0}, {10, 0, 10, 10}}));
    const Picture empty = Draw(set, {});
    QCOMPARE(empty.dropped.size(), std::size_t{3});
    QVERIFY(set.lines().empty());
}

void LineSetTest::linesOfOlderPicturesComeAsNew()
{
    // a line drawn, dropped, then drawn again: the last picture did not hold it;
    // thousands of pictures of many lines make the table start anew again and again
    LineSet set;
    std::vector<LineShape> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({float(i), 0, float(i), 15});
    for (int round = 0; round < 2000; ++round) {
        const LineShape moving{float(round), 1, 0, 0};
        std::vector<LineShape> lines = many;
        lines.push_back(moving);
        // The two lines alternate: round 2 draws {8, 8, 9, 9} again, which round 0 drew and round
        // 1 dropped, so it must count as added.
        lines.push_back(round % 2 ? LineShape{7, 7, 8, 8} : LineShape{8, 8, 9, 9});
        const Picture picture = Draw(set, lines);
        // Round 0 has no picture before it, so nothing can be kept; it only sets up round 1.
        if (round == 0)
            continue;
        QVERIFY2(std::all_of(picture.outcomes.begin(), picture.outcomes.begin() + 300,
                             [](Outcome o) { return o == Outcome::Kept; }),
                 qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(picture.outcomes[300], Outcome::Added);
        QCOMPARE(picture.outcomes[301], Outcome::Added);
        // The comparison is ordered: dropped lines are expected in the order the previous round
        // gave them.
        const std::vector<LineShape> dropped = {{float(round - 1), 1, 0, 0},
                                                round % 2 ? LineShape{8, 8, 9, 9} : LineShape{7, 7, 8, 8}};
        QVERIFY2(picture.dropped == dropped, qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

QTEST_APPLESS_MAIN(LineSetTest)
#include "lineset_test.moc"
