// Linked into the test programs of the floors that use the interface: every test starts with
// the input and window state of a program that has just started, whatever the test before it
// left behind.
#include "ui/cameraDialog.h"
#include "ui/dateDialog.h"
#include "ui/orbitInput.h"
#include "ui/timeLapse.h"

#include <gtest/gtest.h>

namespace
{

class FreshInputState : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& /*test*/) override
    {
        orbitDrag() = OrbitDrag();
        cameraDialog() = CameraDialog();
        dateDialog() = DateDialog();
        timeLapseRecorder() = TimeLapseRecorder();
    }
};

const bool registered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshInputState());
    return true;
}();

} // namespace
