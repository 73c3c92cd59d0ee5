/*
 * Turns the frame intervals and CPU costs of a sampled run into a JSON object, and that object
 * into text. The intervals and the costs are separate lists that may differ in length, so each
 * gets its own count, mean and 95th percentile. The functions hold no state; make gathers the
 * numbers, then indented or one_line serialises the result.
 */
#include "shell/qa/visual_qa_report.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QtGlobal>
#include <algorithm>
#include <numeric>

const QString VisualQaReport::SAMPLE = QStringLiteral("6 seconds of warmed-up automated play, 486x864 window");
const QString VisualQaReport::NOTE
    = QStringLiteral("Desktop prototype sample only; not an Android benchmark or HTML comparison.");
const QString VisualQaReport::RENDERER = QStringLiteral("Qt raster paint engine with a software triangle rasteriser");

QJsonObject VisualQaReport::cpu_summary(const QList<FrameCost>& costs, qint64 FrameCost::*phase)
{
    QList<double> msec;
    msec.reserve(costs.size());
    // Costs are held in microseconds and reported in milliseconds. A null phase selects the
    // frame's total.
    for (const FrameCost& c : costs)
        msec << double(phase ? c.*phase : c.total_usec()) / 1000.0;
    return QJsonObject { { "mean", mean(msec) }, { "p95", p95(msec) } };
}

QJsonObject VisualQaReport::make(QList<double> frame_times, const QList<FrameCost>& costs)
{
    std::sort(frame_times.begin(), frame_times.end());
    const QJsonObject cpu = cpu_summary(costs);
    // The word PASS is fixed and no check result is looked at here, so the caller must have
    // settled the outcome first.
    return QJsonObject {
        { "checks", "PASS" },
        { "engine", engine() },
        { "renderer", RENDERER },
        { "adapter", adapter() },
        { "sample", SAMPLE },
        { "sample_frames", int(frame_times.size()) },
        { "mean_frame_ms", mean(frame_times) },
        { "p95_frame_ms", p95(frame_times) },
        { "cpu_frames", int(costs.size()) },
        { "mean_cpu_ms", cpu.value("mean") },
        { "p95_cpu_ms", cpu.value("p95") },
        { "cpu_ms", QJsonObject {
            { "input", cpu_summary(costs, &FrameCost::input_usec) },
            { "process", cpu_summary(costs, &FrameCost::process_usec) },
            { "render", cpu_summary(costs, &FrameCost::render_usec) },
        } },
        { "note", NOTE },
    };
}

double VisualQaReport::mean(const QList<double>& frame_times)
{
    const double sum = std::accumulate(frame_times.begin(), frame_times.end(), 0.0);
    // Dividing by at least 1 makes the mean of an empty list 0.
    return sum / std::max<qsizetype>(1, frame_times.size());
}

double VisualQaReport::p95(QList<double> frame_times)
{
    if (frame_times.isEmpty())
        return 0.0;
    std::sort(frame_times.begin(), frame_times.end());
    // With 50 times the index is 47 (47.5 cut down), the 48th smallest; with 10 it is 9, the
    // largest.
    const qsizetype index = std::min(frame_times.size() - 1, qsizetype(0.95 * double(frame_times.size())));
    return frame_times[index];
}

QString VisualQaReport::engine() { return QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())); }

QString VisualQaReport::adapter()
{
    const QString platform = QGuiApplication::platformName();
    return platform.isEmpty() ? QStringLiteral("unknown") : platform;
}

QByteArray VisualQaReport::indented(const QJsonObject& report)
{
    const QList<QByteArray> lines = QJsonDocument(report).toJson(QJsonDocument::Indented).split('\n');
    QByteArray out;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        qsizetype spaces = 0;
        while (spaces < line.size() && line[spaces] == ' ')
            ++spaces;
        // Four leading spaces become one tab, so eight give two tabs; a remainder below four stays
        // as spaces.
        out += QByteArray(spaces / 4, '\t') + line.mid(spaces / 4 * 4) + '\n';
    }
    return out;
}

QByteArray VisualQaReport::one_line(const QJsonObject& report)
{
    return QJsonDocument(report).toJson(QJsonDocument::Compact);
}
