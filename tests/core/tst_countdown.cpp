#include "core/solve/countdown.h"
#include "core/solve/timetext.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace vx;

class TestCountdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("total");
        QTest::newRow("whole puzzle, minutes") << 10 << 1 << 12 << 600.0;
        QTest::newRow("per word, seconds") << 5 << 2 << 12 << 60.0;
        QTest::newRow("any other method is per word") << 5 << 7 << 3 << 15.0;
        QTest::newRow("per word, no words") << 5 << 2 << 0 << 0.0;
        QTest::newRow("amount 0") << 0 << 1 << 12 << 0.0;
        QTest::newRow("negative amount") << -5 << 2 << 12 << 0.0;
        QTest::newRow("longer than a day is cut") << 32767 << 1 << 1 << kLongestCount;
    }
    void totals()
    {
        QFETCH(int, amount);
        QFETCH(int, method);
        QFETCH(int, words);
        QFETCH(double, total);
        QCOMPARE(CountdownTotal(amount, method, words), total);
    }

    void statusTexts()
    {
        QCOMPARE(TimeLeftText(65), QStringLiteral("Time Left: 1:05"));
        QCOMPARE(TimeLeftText(600), QStringLiteral("Time Left: 10:00"));
        QCOMPARE(TimeLeftText(0), QStringLiteral("Time Left: 0:00"));
        QCOMPARE(TimeLeftText(-12), QStringLiteral("Time Left: 0:00"));
        QCOMPARE(TimeLeftText(std::nan("")), QStringLiteral("Time Left: 0:00"));
        QCOMPARE(TimerIdleText(true, 30), QStringLiteral("Timer is ON"));
        QCOMPARE(TimerIdleText(true, 0), QStringLiteral("Timer is OFF"));
        QCOMPARE(TimerIdleText(true, -3), QStringLiteral("Timer is OFF"));
        QCOMPARE(TimerIdleText(false, 30), QStringLiteral("Timer is OFF"));
    }

    void acrossMidnight_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("left");
        // Started at 23:59:30 for two minutes.
        QTest::newRow("before midnight") << 86370.0 << 120.0 << 86380.0 << 110.0;
        QTest::newRow("after midnight") << 86370.0 << 120.0 << 20.0 << 70.0;
        QTest::newRow("at the end") << 86370.0 << 120.0 << 90.0 << 0.0;
        // 99 minutes from 23:30: still counted correctly after one o'clock.
        QTest::newRow("long count past one o'clock") << 84600.0 << 5940.0 << 3700.0 << 440.0;
        QTest::newRow("a day count is not tomorrow") << 10.0 << 600.0 << 100.0 << 510.0;
    }
    void acrossMidnight()
    {
        QFETCH(double, start);
        QFETCH(double, total);
        QFETCH(double, now);
        QFETCH(double, left);
        QCOMPARE(SecondsLeft(start + total, now), left);
    }

    // Time away from the puzzle (printing, its dialogs) is given back: after the pause the
    // count has exactly what it had when the pause began.
    void pausesAreNotCounted_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("pausedAt");
        QTest::addColumn<double>("resumedAt");
        QTest::newRow("33 s in the print dialog") << 36000.0 << 600.0 << 36100.0 << 36133.0;
        QTest::newRow("no time in it") << 36000.0 << 600.0 << 36100.0 << 36100.0;
        QTest::newRow("a pause across midnight") << 86000.0 << 1200.0 << 86300.0 << 100.0;
        QTest::newRow("started before midnight, paused after")
            << 86370.0 << 600.0 << 100.0 << 160.0;
        // A resumed puzzle's start may lie before midnight's 0; shifted onto 0 itself it must
        // still count.
        QTest::newRow("a start shifted onto 0") << -30.0 << 600.0 << 60.0 << 90.0;
    }
    void pausesAreNotCounted()
    {
        QFETCH(double, start);
        QFETCH(double, total);
        QFETCH(double, pausedAt);
        QFETCH(double, resumedAt);
        const double shifted = StartAfterPause(start, pausedAt, resumedAt);
        QVERIFY(shifted != 0);
        QCOMPARE(SecondsLeft(shifted + total, resumedAt), SecondsLeft(start + total, pausedAt));
        // Nothing counted stays nothing counted.
        QCOMPARE(StartAfterPause(0, pausedAt, resumedAt), 0.0);
    }

    void sectorAngles()
    {
        const double total = 120, end = 1000;
        auto formula = [&](double now) {
            float a = 3 * kClockPi / 2 - float(end - now) * kClockTwoPi / float(total);
            return a > 0 ? a - kClockTwoPi : a;
        };
        // 0 %: the empty sector, a sliver at twelve o'clock.
        QCOMPARE(ClockSectorAngle(end, end - total, total), kEmptySectorAngle);
        // 50 %: from six o'clock, the right half.
        QCOMPARE(ClockSectorAngle(end, end - total / 2, total), formula(end - total / 2));
        QVERIFY(std::fabs(ClockSectorAngle(end, end - total / 2, total) + 3 * kClockPi / 2) <
                1e-5f);
        // 25 %: the angle reaches 0 (three o'clock) and stays there.
        QCOMPARE(ClockSectorAngle(end, end - total * 3 / 4, total), 0.0f);
        QCOMPARE(ClockSectorAngle(end, end - total * 3 / 4 - 0.5, total),
                 formula(end - total * 3 / 4 - 0.5));
        // 100 % and beyond: the whole face (the formula alone comes back to the empty one).
        QCOMPARE(ClockSectorAngle(end, end, total), kFullSectorAngle);
        QCOMPARE(ClockSectorAngle(end, end + 3, total), kFullSectorAngle);
        QVERIFY(formula(end) < 0 && std::fabs(formula(end) + kClockPi / 2) < 1e-4f);
        // Every angle is one the clock can draw: never above 0.
        for (double now = end - total; now <= end + 5; now += 1)
            QVERIFY(ClockSectorAngle(end, now, total) <= 0);
    }

    void clockMarks()
    {
        const QList<QPoint> marks = ClockMarkCorners();
        // Twelve hour marks; the single-precision walk reaches pi once more, onto -pi.
        QCOMPARE(marks.size(), 13);
        QCOMPARE(marks.first(), QPoint(210, 510));
        QCOMPARE(marks.last(), marks.first());
        QCOMPARE(marks[3], QPoint(670, 50));   // twelve o'clock
        QCOMPARE(marks[6], QPoint(1130, 510)); // three o'clock
        QCOMPARE(marks[9], QPoint(670, 970));  // six o'clock
        QCOMPARE(marks[1], QPoint(272, 280));
    }

    void restoredTime_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<double>("resumed");
        const double allowed = 600;
        QTest::newRow("as saved") << 245.5f << 245.5;
        QTest::newRow("never saved") << 0.0f << allowed;
        QTest::newRow("negative") << -3.0f << allowed;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << allowed;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << allowed;
        QTest::newRow("huge") << 3.0e38f << allowed;
        QTest::newRow("more than allowed") << 900.0f << allowed;
    }
    void restoredTime()
    {
        QFETCH(float, stored);
        QFETCH(double, resumed);
        QCOMPARE(RestoredTimeLeft(stored, 600), resumed);
    }

    void monotonicTimer()
    {
        // Anchored at 23:59:50; 30 s of monotonic time later it is 00:00:20.
        QCOMPARE(MonotonicSecondsSinceMidnight(86390, 5000, 5000), 86390.0);
        QCOMPARE(MonotonicSecondsSinceMidnight(86390, 5000, 35000), 20.0);
        QCOMPARE(MonotonicSecondsSinceMidnight(100, 0, 1500), 101.5);
    }
};

QTEST_GUILESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
