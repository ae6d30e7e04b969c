// Linked into the test programs of the floors that use the view: every test starts with the
// view state a started program has, whatever the test before it switched.
#include "view/viewState.h"

#include <gtest/gtest.h>

namespace
{

class FreshViewState : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { viewState() = ViewState(); }
};

const bool registered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshViewState());
    return true;
}();

} // namespace
