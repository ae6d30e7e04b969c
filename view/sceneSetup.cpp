/*
 * Builds the whole scene at start-up: mounts the data archive, loads the body maps, then the belts
 * and star field, then the galaxy, makes the flight and galaxy cameras, labels the bodies from the
 * map descriptions, builds the interface and starts the simulated clock. The optional callback
 * hears each phase's name as it ends, in that order. Galaxy objects are counted from the object
 * list's size before their map loads. View-pyramid culling is switched on only after every node
 * exists.
 */
#include "view/sceneSetup.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/random.h"
#include "core/simClock.h"
#include "core/text.h"
#include "measurer/GameMeasurer.h"
#include "pointcloud/catalogueStars.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "scene/bodyPlacement.h"
#include "scene/dataArchive.h"
#include "scene/fontFile.h"
#include "scene/programMeshes.h"
#include "view/bodyLabels.h"
#include "view/constellations.h"
#include "view/flightCamera.h"
#include "view/galaxyBake.h"
#include "view/interface.h"
#include "view/viewState.h"

#include <cmath>
#include <initializer_list>

using namespace irr;

namespace
{

//! The Sun, the planets and Pluto come first, then the belts, the star field and the galaxy.
constexpr int BODY_MAP_COUNT = 10;

// The first BODY_MAP_COUNT entries are the bodies, and the last entry must stay the galaxy, which
// is loaded on its own so that its objects can be counted.
const char* const mapFiles[] = {
    "maps/sun.xml",     "maps/mercury.xml", "maps/venus.xml",         "maps/earth.xml",
    "maps/mars.xml",    "maps/jupiter.xml", "maps/saturn.xml",        "maps/uranus.xml",
    "maps/neptune.xml", "maps/pluto.xml",   "maps/asteroid_belt.xml", "maps/kuiper_belt.xml",
    "maps/stars.xml",   "maps/galaxy.xml",
};

bool isUnlabelledTitle(const core::stringc& title)
{
    return title == "Help" || title == "Milky Way";
}

} // namespace

// Walks the node tree depth first. Mesh, sphere, animated mesh and billboard nodes that cull by
// box alone also get the view-pyramid box test. Nodes set to any other culling keep their setting.
void cullByViewPyramid(scene::ISceneNode* node)
{
    const scene::ESCENE_NODE_TYPE type = node->getType();
    if ((type == scene::ESNT_MESH || type == scene::ESNT_SPHERE ||
         type == scene::ESNT_ANIMATED_MESH || type == scene::ESNT_BILLBOARD) &&
        node->getAutomaticCulling() == scene::EAC_BOX)
        node->setAutomaticCulling(scene::EAC_BOX | scene::EAC_FRUSTUM_BOX);
    for (scene::ISceneNode* child : node->getChildren())
        cullByViewPyramid(child);
}

//! A belt, the star field or the galaxy has no disc for a label to stand above: any point it
//! could hang on is an arbitrary point of the cloud, where the label would cover a body.
static bool describesCloud(const MapDescriptionItem& item)
{
    const auto& objects = activeMap->objects;
    // A single key of the item that names a point cloud or sky box is enough to skip the label.
    for (s32 k = 0; k < item.keyCount; ++k)
    {
        for (u32 i = 0; i < objects.size(); ++i)
        {
            if (objects[i]->name == item.keys[k] &&
                (objects[i]->kind == KIND_POINTCLOUD || objects[i]->kind == KIND_SKYBOX))
                return true;
        }
    }
    return false;
}

void addBodyLabels()
{
    BodyLabelSet& set = bodyLabelSet();
    set.font = loadFont(scaledFontFile("SegoeUI", 10, "_bold"));
    // Clearing first makes a second call replace the labels instead of adding duplicates.
    set.labels.clear();
    for (s32 i = 0; i < descriptions->itemCount; ++i)
    {
        const MapDescriptionItem& item = descriptions->items[i];
        if (isUnlabelledTitle(item.title))
            continue;
        // The label hangs on the node of the item's first key. Items whose object is not loaded,
        // or has no node, get no label.
        GameObject* object = activeMap->findObject(item.keys[0]);
        if (!object || !object->node)
            continue;
        if (describesCloud(item))
            continue;
        set.labels.push_back(BodyLabel{object->node, widenText(item.title)});
    }
}

void buildSceneAndInterface(std::optional<double> startUnixSeconds,
                            void (*phaseEnded)(const char* phase))
{
    auto endPhase = [phaseEnded](const char* phase)
    {
        if (phaseEnded)
            phaseEnded(phase);
    };
    // Seeded from the timer's real time, so random choices differ from run to run.
    seedRandom(gContext.timer->getRealTime());
    gContext.videoDriver->setFog(video::SColor(0x00080808), video::EFT_FOG_LINEAR, 500.0f, 1200.0f,
                                 0.01f, false, false);
    const ArchiveReport archive = mountFoundDataArchive();
    addProgramMeshes(gContext.sceneManager);

    endPhase("archive");

    for (int i = 0; i < BODY_MAP_COUNT; ++i)
        activeMap->loadMap(mapFiles[i]);
    endPhase("body maps");
    const size_t mapCount = sizeof(mapFiles) / sizeof(mapFiles[0]);
    // Stops one short of the end, because the last file is the galaxy, which is loaded below.
    for (size_t i = BODY_MAP_COUNT; i + 1 < mapCount; ++i)
        activeMap->loadMap(mapFiles[i]);
    // The galaxy comes last; its objects are drawn from prebuilt buffers once its camera exists.
    const u32 firstGalaxyObject = activeMap->objects.size();
    activeMap->loadMap(mapFiles[mapCount - 1]);
    endPhase("point-cloud maps");

    viewState().flightCamera =
        createFlightCamera(FLIGHT_START_POSITION, 50.0f, FLIGHT_SPEED_SLOW / 1000.0f, nullptr);
    viewState().flightCamera->setFarValue(FLIGHT_FAR_VALUE);

    if (descriptions)
        descriptions->load("maps/_descriptions.xml");
    addBodyLabels();
    endPhase("descriptions and labels");

    buildInterface();
    // A notice is added only for a faulty archive report, after the interface that holds it
    // exists.
    if (archive.faulty())
        addArchiveNotice(archiveNoticeText(archive));
    endPhase("interface");

    gContext.cursorControl->setVisible(true);
    // With mouse look on, the cursor starts centred and the flight camera takes input. Otherwise
    // the camera ignores input.
    if (viewState().mouseLook)
        gContext.cursorControl->setPosition(0.5f, 0.5f);
    viewState().flightCamera->setInputReceiverEnabled(viewState().mouseLook);

    // The galaxy camera is made but not made active: the flight camera stays the active one.
    viewState().galaxyCamera = gContext.sceneManager->addCameraSceneNode(
        nullptr, core::vector3df(100000, 100080, 99880), core::vector3df(99998, 100005, 99970), -1);
    gContext.sceneManager->setActiveCamera(viewState().flightCamera);
    // Every object's node is handed the galaxy camera after that camera exists and before the
    // bake.
    for (const std::unique_ptr<GameObject>& object : activeMap->objects)
        leaveCatalogueStarsBehind(object->node, viewState().galaxyCamera);
    galaxyBake().bake(activeMap->objects, firstGalaxyObject, activeMap->objects.size(),
                      viewState().galaxyCamera);
    // Runs after every map and camera node has been added, so the whole tree gets the culling.
    cullByViewPyramid(gContext.sceneManager->getRootSceneNode());

    // A given start time sets the simulated clock; without one, the clock starts from the wall
    // clock.
    if (startUnixSeconds)
        startSimulatedClock(*startUnixSeconds);
    else
        startSimulatedClockFromWallClock();
    loadConstellations();
    gameMeasurer().init();
    endPhase("cameras and clock");
}
