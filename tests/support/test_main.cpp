#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test executable runs inside one offscreen application, so fonts,
// pictures and windows work headless.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Pictures and sounds that a person may want to look at or play land here.
    if (qgetenv("DORVAK_TEST_OUTPUT").isEmpty())
        qputenv("DORVAK_TEST_OUTPUT", DORVAK_TEST_OUTPUT_DEFAULT);
    QDir().mkpath(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT")));
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
