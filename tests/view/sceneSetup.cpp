#include "view/sceneSetup.h"

#include "core/appContext.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "view/bodyLabels.h"
#include "view/frame.h"
#include "view/viewState.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace irr;

namespace
{

//! Builds the scene from inside a working directory of the test's own, as the program does
//! from its run directory.
class SceneSetupTest : public NullDeviceTest
{
protected:
    void buildIn(bool withArchive)
    {
        char pattern[] = "/tmp/heliovista-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runDir = pattern;
        if (withArchive)
            std::filesystem::create_symlink(HELIOVISTA_DATA_ARCHIVE, runDir + "/data.dat");
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(runDir);
        gContext.fileSystem->changeWorkingDirectoryTo(runDir.c_str());
        buildSceneAndInterface();
    }

    void TearDown() override
    {
        if (!previousDir.empty())
            std::filesystem::current_path(previousDir);
        if (!runDir.empty())
            std::filesystem::remove_all(runDir);
        NullDeviceTest::TearDown();
    }

    static int countTextNodes(scene::ISceneNode* node)
    {
        int count = node->getType() == scene::ESNT_TEXT ? 1 : 0;
        for (scene::ISceneNode* child : node->getChildren())
            count += countTextNodes(child);
        return count;
    }

    std::string runDir;
    std::filesystem::path previousDir;
};

TEST_F(SceneSetupTest, RealArchiveGivesCamerasLabelsAndClock)
{
    buildIn(true);
    ASSERT_NE(descriptions, nullptr);
    ASSERT_GT(descriptions->itemCount, 0);

    // Every item but "Help" and "Milky Way" gets exactly one label on its body's node.
    size_t labelled = 0;
    for (s32 i = 0; i < descriptions->itemCount; ++i)
    {
        const MapDescriptionItem& item = descriptions->items[i];
        const bool unlabelled = item.title == "Help" || item.title == "Milky Way";
        GameObject* object = activeMap->findObject(item.keys[0]);
        if (unlabelled && !object)
            continue;
        ASSERT_NE(object, nullptr) << item.keys[0].c_str();
        int labels = 0;
        for (const BodyLabel& label : bodyLabelSet().labels)
            labels += label.node == object->node ? 1 : 0;
        EXPECT_EQ(labels, unlabelled ? 0 : 1) << item.title.c_str();
        labelled += unlabelled ? 0 : 1;
    }
    EXPECT_EQ(bodyLabelSet().labels.size(), labelled);
    // They are drawn by the frame step, not by the scene; none shows at the start.
    EXPECT_EQ(countTextNodes(gContext.sceneManager->getRootSceneNode()), 0);
    EXPECT_FALSE(viewState().labelsVisible);
    EXPECT_NE(bodyLabelSet().font, nullptr);

    ASSERT_NE(viewState().flightCamera, nullptr);
    ASSERT_NE(viewState().galaxyCamera, nullptr);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
    EXPECT_FALSE(viewState().flightCamera->isInputReceiverEnabled());
    EXPECT_FLOAT_EQ(viewState().flightCamera->getFarValue(), 10000.0f);
    EXPECT_EQ(viewState().flightCamera->getPosition(), core::vector3df(-400, 0, 0));
    EXPECT_EQ(viewState().galaxyCamera->getPosition(), core::vector3df(100000, 100080, 99880));
    EXPECT_EQ(viewState().galaxyCamera->getTarget(), core::vector3df(99998, 100005, 99970));
    // The engine's timer stays on real time; the simulated clock starts at the wall clock's now.
    EXPECT_FLOAT_EQ(gContext.timer->getSpeed(), 1.0f);
    EXPECT_FALSE(gSettings.clearBackBuffer); // the sky box covers the background
    EXPECT_NEAR(simulatedUnixSeconds(), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST_F(SceneSetupTest, GivenStartMomentAndCatalogueStarsThatStayOutOfTheGalaxyView)
{
    // A moment given on the command line starts the clock there, not at the wall clock's now.
    char pattern[] = "/tmp/heliovista-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    runDir = pattern;
    std::filesystem::create_symlink(HELIOVISTA_DATA_ARCHIVE, runDir + "/data.dat");
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(runDir);
    gContext.fileSystem->changeWorkingDirectoryTo(runDir.c_str());
    registerPointcloudObjects(*activeMap);
    buildSceneAndInterface(-1234567890.0);
    EXPECT_EQ(simulatedUnixSeconds(), -1234567890.0);

    // The catalogue stars ride on the flight camera, and stay behind when the galaxy's camera
    // looks at the galaxy from far outside.
    GameObject* stars = activeMap->findObject("Stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(stars->node, nullptr);
    advanceVirtualTime(16);
    EXPECT_EQ(stars->node->getPosition(), viewState().flightCamera->getAbsolutePosition());
    ASSERT_TRUE(activateViewCamera(ViewMode::Galaxy));
    advanceVirtualTime(16);
    EXPECT_EQ(stars->node->getPosition(), viewState().flightCamera->getAbsolutePosition());
    EXPECT_GT(
        stars->node->getPosition().getDistanceFrom(viewState().galaxyCamera->getAbsolutePosition()),
        100000.0f);
}

TEST_F(SceneSetupTest, MissingArchiveIsReportedAndStartUpGoesOn)
{
    programPlaces.dataArchiveCandidates = {"data.dat", "/nonexistent/bin/data.dat",
                                           "/nonexistent/share/heliovista/data.dat"};
    buildIn(false);
    EXPECT_TRUE(logged("ERROR: The data archive \"data.dat\" was not found; places tried: "
                       "\"data.dat\", \"/nonexistent/bin/data.dat\", "
                       "\"/nonexistent/share/heliovista/data.dat\"."));
    // The user is told so in the middle of the window, with every place tried.
    bool told = false;
    for (gui::IGUIElement* element : gContext.guiEnvironment->getRootGUIElement()->getChildren())
    {
        const core::stringw text = element->getText();
        told = told || (text.find(L"\"data.dat\" is missing") >= 0 &&
                        text.find(L"\ndata.dat\n/nonexistent/bin/data.dat\n"
                                  L"/nonexistent/share/heliovista/data.dat\n") >= 0);
    }
    EXPECT_TRUE(told);
    EXPECT_NE(viewState().flightCamera, nullptr);
    EXPECT_NE(viewState().galaxyCamera, nullptr);
    ASSERT_NE(descriptions, nullptr);
    EXPECT_EQ(descriptions->itemCount, 0);
}

TEST_F(SceneSetupTest, ArchiveInALaterPlaceIsMounted)
{
    // Not in the working directory, but where an installed program keeps it.
    programPlaces.dataArchiveCandidates = {"data.dat", HELIOVISTA_DATA_ARCHIVE};
    buildIn(false);
    EXPECT_EQ(countLinesStartingWith("ERROR: The data archive"), 0);
    ASSERT_NE(descriptions, nullptr);
    EXPECT_GT(descriptions->itemCount, 0);
}

TEST_F(SceneSetupTest, StepsOfTheEngineTimerDoNotMoveTheClock)
{
    buildIn(true);
    ASSERT_GT(activeMap->objects.size(), 10u);
    // The engine's timer follows the wall clock: a time server's correction, a manual change or
    // a resumed virtual machine steps it back or ahead, and its 32-bit milliseconds wrap. None
    // of that is real time passing, at any speed.
    const long long steps[] = {-60000, 3600000, -86400000, 0x100000000LL - 40};
    for (double speed : {MINUTE_PER_SECOND_RATE, HOUR_PER_SECOND_RATE, DAY_PER_SECOND_RATE,
                         WEEK_PER_SECOND_RATE, THIRTY_DAYS_PER_SECOND_RATE})
    {
        setSimulatedSecondsPerRealSecond(speed);
        for (long long step : steps)
        {
            SCOPED_TRACE(std::to_string(speed) + " s/s, step " + std::to_string(step));
            // The real time counts from before the frame that reads the clock.
            const double realBefore = monotonicSeconds();
            updateFrame();
            const double before = simulatedUnixSeconds();
            gContext.timer->setTime(static_cast<u32>(gContext.timer->getTime() + step));
            updateFrame();
            drawFrameContents(true);
            const double real = monotonicSeconds() - realBefore;
            const double moved = simulatedUnixSeconds() - before;
            EXPECT_GE(moved, 0.0);
            EXPECT_LE(moved, (real + 0.001) * simulatedSecondsPerRealSecond());
        }
    }
}

//! Bodies on every side of a camera with the far reach of the flight camera: what the view
//! pyramid holds, even in part, is still drawn, and nothing else is.
TEST_F(SceneSetupTest, ViewPyramidTestDrawsWhatIsInViewAndNothingElse)
{
    scene::ISceneManager* scene = gContext.sceneManager;
    scene::ICameraSceneNode* camera =
        scene->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
    camera->setFarValue(10000.0f);
    camera->setAspectRatio(800.0f / 600.0f);
    // The right face of the view leans out by tan(half the horizontal view angle).
    const f32 edgeAt500 = 500.0f * std::tan(camera->getFOV() / 2) * camera->getAspectRatio();
    struct Body
    {
        core::vector3df position;
        bool inView;
    };
    const Body bodies[] = {
        {{0, 0, 500}, true},                  // straight ahead
        {{edgeAt500 + 20.0f, 0, 500}, true},  // centre outside, edge inside the view
        {{edgeAt500 + 60.0f, 0, 500}, false}, // wholly beside the view
        {{0, 0, -500}, false},                // behind the camera
        {{0, 3000, 100}, false},              // far above
        {{0, 0, 9000}, true},                 // far ahead, within reach
    };
    u32 primitivesInView = 0;
    u32 allPrimitives = 0;
    for (const Body& body : bodies)
    {
        scene::IMeshSceneNode* sphere =
            scene->addSphereSceneNode(30.0f, 16, nullptr, -1, body.position);
        const u32 primitives = sphere->getMesh()->getMeshBuffer(0)->getIndexCount() / 3;
        allPrimitives += primitives;
        if (body.inView)
            primitivesInView += primitives;
    }
    // A glow beside the view.
    scene->addBillboardSceneNode(nullptr, core::dimension2d<f32>(50, 50),
                                 core::vector3df(-2000, 0, 300));

    auto primitivesDrawn = [&]()
    {
        gContext.videoDriver->beginScene(true, true, video::SColor(0));
        scene->drawAll();
        gContext.videoDriver->endScene();
        return gContext.videoDriver->getPrimitiveCountDrawn();
    };
    // The box around the whole pyramid lets the bodies beside and above the view through.
    const u32 drawnBefore = primitivesDrawn();
    EXPECT_GT(drawnBefore, primitivesInView);
    EXPECT_LT(drawnBefore, allPrimitives);
    cullByViewPyramid(scene->getRootSceneNode());
    EXPECT_EQ(primitivesDrawn(), primitivesInView);
}

} // namespace
