#include <QApplication>
#include <gtest/gtest.h>

// Window tests need a QApplication; they run on the offscreen platform (also when ctest lists
// the tests, which happens without the test environment).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
