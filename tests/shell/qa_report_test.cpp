/*
 * Checks the figures and the text forms of the frame time report. make() turns a list of frame
 * times into JSON with a mean and a 95th percentile, and the two text forms differ in layout.
 */
#include "shell/qa/visual_qa_report.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(VisualQaReport, NinetyFifthPercentileIsTheSortedEntryAtFloorOfNinetyFivePercent)
{
    struct Case {
        QList<double> times;
        double p95;
    };
    QList<double> twenty;
    QList<double> hundred;
    for (int i = 20; i >= 1; --i)
        twenty << i;
    for (int i = 1; i <= 100; ++i)
        hundred << i;
    // The index is floor(0.95 * n) into the sorted times: 2 entries give index 1, 20 give 19 and
    // 100 give 95, which holds 96. The twenty are listed downwards, so skipping the sort would
    // show.
    const QList<Case> cases { { {}, 0 }, { { 7 }, 7 }, { { 9, 1 }, 9 }, { twenty, 20 }, { hundred, 96 } };
    for (const Case& c : cases)
        EXPECT_EQ(VisualQaReport::p95(c.times), c.p95) << c.times.size();
}

TEST(VisualQaReport, ReportOfNoFramesIsZeroNotANumberError)
{
    const QJsonObject report = VisualQaReport::make({});
    // A mean over no frames would be 0 / 0, hence the explicit zeros.
    EXPECT_EQ(report.value("sample_frames").toInt(), 0);
    EXPECT_EQ(report.value("mean_frame_ms").toDouble(), 0.0);
    EXPECT_EQ(report.value("p95_frame_ms").toDouble(), 0.0);
    const QJsonObject some = VisualQaReport::make({ 30, 10, 20 });
    EXPECT_EQ(some.value("mean_frame_ms").toDouble(), 20.0);
    EXPECT_EQ(some.value("p95_frame_ms").toDouble(), 30.0);
}

TEST(VisualQaReport, IndentedTextUsesTabsAndReadsBack)
{
    const QJsonObject report = VisualQaReport::make({ 16, 17 });
    const QByteArray text = VisualQaReport::indented(report);
    // QJsonDocument's own indented form uses spaces, which this loop would catch.
    for (const QByteArray& line : text.split('\n')) {
        EXPECT_FALSE(line.startsWith(' ')) << line.constData();
    }
    EXPECT_TRUE(text.contains("\n\t\"checks\": \"PASS\""));
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), report);
    EXPECT_FALSE(VisualQaReport::one_line(report).contains('\n'));
}
