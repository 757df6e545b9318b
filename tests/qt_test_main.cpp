// Main of the Qt test programs: one QApplication on the headless platform for every test, and a
// data directory of the program's own, so that a started program never touches the user's record.
#include <gtest/gtest.h>

#include <QApplication>

#include "temporary_data_home.h"

int main(int argc, char** argv) {
    const tarvex::TemporaryDataHome dataHome;
    // The headless platform, unless a test that needs a real one (an X server and Qt's
    // accessibility bridge) names its own.
    const QByteArray platform = qgetenv("TARVEX_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
