// Linked into the test programs of the floors that use the view: every test starts with the
// view state, orbit camera, engine timer hold, body labels, orrery framing, baked galaxy,
// constellations and measurer of a program that has just started, whatever the test before it
// switched.
#include "measurer/GameMeasurer.h"
#include "view/bodyLabels.h"
#include "view/constellations.h"
#include "view/frame.h"
#include "view/galaxyBake.h"
#include "view/interface.h"
#include "view/orbitCamera.h"
#include "view/orreryView.h"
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
        engineTimerHold() = EngineTimerHold();
        bodyLabelSet() = BodyLabelSet();
        orreryState() = OrreryState();
        galaxyBake() = GalaxyBake();
        constellationSet() = ConstellationSet();
        gameMeasurer() = GameMeasurer();
        interfaceTexts() = InterfaceTexts();
        fadeState() = FadeState();
    }
};

const bool registered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshViewState());
    return true;
}();

} // namespace
