// Test entry: a QApplication (offscreen unless told otherwise), then GoogleTest.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a folder of the tests' own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // ...and of this process's own: ctest runs test programs side by side,
    // and one that clears the settings must not clear another's.
    const QTemporaryDir settingsDir;
    if (settingsDir.isValid())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QApplication::setOrganizationName(QStringLiteral("OrvantaTests"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
