#include <threadofitsown.h>

#include <gtest/gtest.h>

#ifdef VELMORA_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// Read by the undefined-behaviour sanitizer alone: in a sanitized build a finding fails the test
// instead of scrolling past in its log.
extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// The tests' threads get the stacks the program's threads get.
int main(int argc, char **argv)
{
    ThreadNameSpace::setDefaultStackSize();
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
