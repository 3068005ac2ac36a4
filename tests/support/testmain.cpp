#include <threadofitsown.h>

#include <gtest/gtest.h>

#ifdef VELMORA_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// The tests' threads get the stacks the program's threads get.
int main(int argc, char **argv)
{
    ThreadNameSpace::setDefaultStackSize();
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
