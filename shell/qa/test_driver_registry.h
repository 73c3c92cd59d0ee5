#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class Main;
class TestDriver;

// The test drivers a build can attach, by name, and the arguments that ask for
// them. The app's own list is fixed when it is compiled; a missing driver ends
// the run rather than letting it go on untested.
class TestDriverRegistry {
public:
    using Factory = std::function<TestDriver*()>;
    struct Entry {
        QString name;
        Factory make;
    };

    static constexpr int MISSING_EXIT_CODE = 1;
    // Argument, driver name.
    static const QList<QPair<QString, QString>> ARGUMENTS;

    explicit TestDriverRegistry(QList<Entry> entries = {});
    static const TestDriverRegistry& compiled();

    QStringList names() const;
    bool has(const QString& name) const;
    // Null for a name not in the list.
    TestDriver* make(const QString& name) const;

    // The driver names the arguments ask for, in the order of ARGUMENTS.
    static QStringList requested(const QStringList& arguments);
    // Attaches and starts every requested driver. When one is missing, none is
    // attached, the reason goes to the error log, the app quits with
    // MISSING_EXIT_CODE once its frame loop runs, and the answer is false.
    bool attach(Main* main, const QStringList& arguments) const;
    QString missing_message(const QString& name) const;

private:
    QList<Entry> entries_;
};
