#pragma once

#include "platform/scene/frame_cost.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The report a scripted visual check leaves behind: what ran it, how far apart
// its sampled frames came, and apart from that what each cost the UI thread,
// so a late frame can be told from a slow one.
class VisualQaReport {
public:
    VisualQaReport() = delete;

    static const QString SAMPLE;
    static const QString NOTE;
    static const QString RENDERER;

    static QJsonObject make(QList<double> frame_times, const QList<FrameCost>& costs = {});
    // Mean and 95th percentile in milliseconds of one phase's (or, with none, the whole frame's) CPU time.
    static QJsonObject cpu_summary(const QList<FrameCost>& costs, qint64 FrameCost::*phase = nullptr);
    static double mean(const QList<double>& frame_times);
    // The entry at floor(0.95 x count) of the sorted times; 0 for none.
    static double p95(QList<double> frame_times);
    static QString engine();
    static QString adapter();
    // Indented with tabs, one key a line.
    static QByteArray indented(const QJsonObject& report);
    static QByteArray one_line(const QJsonObject& report);
};
