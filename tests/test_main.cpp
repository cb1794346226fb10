// Test entry: a QApplication (offscreen unless told otherwise), then GoogleTest.
#include "qtseam/strings.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a folder of the tests' own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("OrvantaTests"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    orv::qt::InstallCp1252Converter();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
