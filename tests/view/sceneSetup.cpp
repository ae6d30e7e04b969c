#include "view/sceneSetup.h"

#include "view/bodyLabels.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <unistd.h>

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
        GameObject* object = gContext.gameMap->findObject(item.keys[0]);
        if (unlabelled && !object)
            continue;
        ASSERT_NE(object, nullptr) << item.keys[0].c_str();
        int labels = 0;
        for (const BodyLabel& label : bodyLabels)
            labels += label.node == object->node ? 1 : 0;
        EXPECT_EQ(labels, unlabelled ? 0 : 1) << item.title.c_str();
        labelled += unlabelled ? 0 : 1;
    }
    EXPECT_EQ(bodyLabels.size(), labelled);
    // They are drawn by the frame step, not by the scene; none shows at the start.
    EXPECT_EQ(countTextNodes(gContext.sceneManager->getRootSceneNode()), 0);
    EXPECT_FALSE(labelsVisible);
    EXPECT_NE(labelFont, nullptr);

    ASSERT_NE(flightCamera, nullptr);
    ASSERT_NE(galaxyCamera, nullptr);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), flightCamera);
    EXPECT_FALSE(flightCamera->isInputReceiverEnabled());
    EXPECT_FLOAT_EQ(flightCamera->getFarValue(), 10000.0f);
    EXPECT_EQ(flightCamera->getPosition(), core::vector3df(-400, 0, 0));
    EXPECT_EQ(galaxyCamera->getPosition(), core::vector3df(100000, 100080, 99880));
    EXPECT_EQ(galaxyCamera->getTarget(), core::vector3df(99998, 100005, 99970));
    EXPECT_FLOAT_EQ(gContext.timer->getSpeed(), 0.06f);
    EXPECT_FALSE(gContext.clearBackBuffer); // the sky box covers the background

    // The clock counts the seconds since 7 June 2007, local time.
    std::tm epoch = {};
    epoch.tm_year = 107;
    epoch.tm_mon = 5;
    epoch.tm_mday = 7;
    epoch.tm_isdst = -1;
    const double expected = std::difftime(std::time(nullptr), std::mktime(&epoch));
    EXPECT_NEAR(static_cast<double>(gContext.timer->getTime()), expected, 5.0);
}

TEST_F(SceneSetupTest, MissingArchiveIsReportedAndStartUpGoesOn)
{
    buildIn(false);
    EXPECT_TRUE(logged("ERROR: The data archive \"data.dat\" is missing or cannot be read."));
    // The user is told so in the middle of the window.
    bool told = false;
    for (gui::IGUIElement* element : gContext.guiEnvironment->getRootGUIElement()->getChildren())
        told = told || core::stringw(element->getText()).find(L"\"data.dat\" is missing") >= 0;
    EXPECT_TRUE(told);
    EXPECT_NE(flightCamera, nullptr);
    EXPECT_NE(galaxyCamera, nullptr);
    ASSERT_NE(descriptions, nullptr);
    EXPECT_EQ(descriptions->itemCount, 0);
}

TEST_F(SceneSetupTest, RotationsAreWrappedIntoOneTurn)
{
    scene::ISceneNode* node = gContext.sceneManager->addEmptySceneNode();
    scene::ISceneNode* child = gContext.sceneManager->addEmptySceneNode(node);
    node->setRotation(core::vector3df(-5.8e6f, 725.0f, 0.0f));
    child->setRotation(core::vector3df(0.0f, -90.0f, 359.5f));
    wrapSceneRotations(gContext.sceneManager->getRootSceneNode());

    for (scene::ISceneNode* n : {node, child})
    {
        const core::vector3df r = n->getRotation();
        for (f32 angle : {r.X, r.Y, r.Z})
        {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
    EXPECT_NEAR(node->getRotation().Y, 5.0f, 1e-3f);
    EXPECT_NEAR(child->getRotation().Y, 270.0f, 1e-3f);
    // The flight camera's view is left alone: its rotation and target are bound together.
    scene::ICameraSceneNode* camera = gContext.sceneManager->addCameraSceneNodeFPS();
    camera->setPosition(core::vector3df(-400, 0, 0));
    camera->setTarget(core::vector3df(0, 0, 100));
    wrapSceneRotations(gContext.sceneManager->getRootSceneNode());
    EXPECT_EQ(camera->getTarget(), core::vector3df(0, 0, 100));

    // A spin of a fraction of a degree is no longer lost against the wrapped angle.
    const f32 before = node->getRotation().X;
    EXPECT_NE(before - 0.01f, before);
}

} // namespace
