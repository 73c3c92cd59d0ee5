/*
 * Maps command-line arguments to driver names and names to factories, then starts what was asked
 * for. attach works in two passes: it first confirms that the registry knows every wanted name,
 * then makes, parents and runs the drivers in turn. With no matching argument there is nothing to
 * do and it answers true.
 */
#include "shell/qa/test_driver_registry.h"

#include "platform/system/device.h"
#include "shell/main.h"
#include "shell/qa/test_driver.h"

#include <QDebug>
#include <QPointer>

const QList<QPair<QString, QString>> TestDriverRegistry::ARGUMENTS {
    { QStringLiteral("--online-qa"), QStringLiteral("test_online_ui") },
    { QStringLiteral("--test-team-online"), QStringLiteral("test_team_online") },
};

TestDriverRegistry::TestDriverRegistry(QList<Entry> entries)
    : entries_(std::move(entries))
{
}

// The online drivers are kept outside the app, so this build carries none.
const TestDriverRegistry& TestDriverRegistry::compiled()
{
    // Built from the default, empty list, so with this registry any argument in ARGUMENTS leads
    // attach to its quit path.
    static const TestDriverRegistry registry;
    return registry;
}

QStringList TestDriverRegistry::names() const
{
    QStringList out;
    for (const Entry& entry : entries_)
        out << entry.name;
    return out;
}

bool TestDriverRegistry::has(const QString& name) const { return names().contains(name); }

TestDriver* TestDriverRegistry::make(const QString& name) const
{
    // An entry with an empty factory is passed over, since calling an empty std::function throws;
    // has can therefore be true for a name that gives null here.
    for (const Entry& entry : entries_)
        if (entry.name == name && entry.make)
            return entry.make();
    return nullptr;
}

QStringList TestDriverRegistry::requested(const QStringList& arguments)
{
    QStringList out;
    // Walking ARGUMENTS rather than the command line means a repeated argument yields its driver
    // once.
    for (const auto& [argument, name] : ARGUMENTS)
        if (arguments.contains(argument))
            out << name;
    return out;
}

QString TestDriverRegistry::missing_message(const QString& name) const
{
    const QStringList known = names();
    return QStringLiteral("test driver %1 is not in this build (drivers built in: %2)")
        .arg(name, known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", ")));
}

bool TestDriverRegistry::attach(Main* main, const QStringList& arguments) const
{
    const QStringList wanted = requested(arguments);
    for (const QString& name : wanted) {
        if (has(name))
            continue;
        qCritical().noquote() << missing_message(name);
        // The start handler runs before the event loop, where a quit would be lost.
        main->call_deferred([] { Device::current().quit(MISSING_EXIT_CODE); });
        return false;
    }
    for (const QString& name : wanted) {
        TestDriver* driver = make(name);
        if (!driver) {
            qCritical().noquote() << QStringLiteral("test driver %1 could not be made").arg(name);
            main->call_deferred([] { Device::current().quit(MISSING_EXIT_CODE); });
            return false;
        }
        driver->set_name(name);
        // The driver joins the tree before run, so run can count on having a parent.
        main->add_child(driver);
        driver->run(main);
    }
    return true;
}
