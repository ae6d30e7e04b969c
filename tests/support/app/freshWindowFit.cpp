// Linked into the test programs that hold the program's top floor: every test starts with the
// window fit of a program whose window has not been sized yet.
#include "app/windowSize.h"

#include <gtest/gtest.h>

namespace
{

class FreshWindowFit : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { windowFit() = WindowFit(); }
};

const bool registered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWindowFit());
    return true;
}();

} // namespace
