#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The report a scripted visual check leaves behind: what ran it and how long
// its sampled frames took.
class VisualQaReport {
public:
    VisualQaReport() = delete;

    static const QString SAMPLE;
    static const QString NOTE;
    static const QString RENDERER;

    static QJsonObject make(QList<double> frame_times);
    static double mean(const QList<double>& frame_times);
    // The entry at floor(0.95 x count) of the sorted times; 0 for none.
    static double p95(QList<double> frame_times);
    static QString engine();
    static QString adapter();
    // Indented with tabs, one key a line.
    static QByteArray indented(const QJsonObject& report);
    static QByteArray one_line(const QJsonObject& report);
};
