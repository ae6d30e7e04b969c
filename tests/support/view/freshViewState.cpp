// Linked into the test programs of the floors that use the view: every test starts with the
// view state and orbit camera a started program has, whatever the test before it switched.
#include "view/orbitCamera.h"
#include "view/viewState.h"

#include <gtest/gtest.h>

namespace
{

class FreshViewState : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& /*test*/) override
    {
        viewState() = ViewState();
        orbitCamera() = OrbitCamera();
    }
};

const bool registered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshViewState());
    return true;
}();

} // namespace
