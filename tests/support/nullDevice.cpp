/*
 * A gtest fixture that runs the program's code on the engine's NULL video driver. SetUp resets the
 * simulated clock, program places, engine handles and settings, then creates the device with the
 * fixture's LogCapture as its receiver. It caches the engine interfaces into the global handles,
 * creates the map registry and descriptions store that the global pointers then name, and mounts a
 * fresh temporary folder as a file archive. TearDown undoes this in reverse order. The helpers
 * write fixture files, query captured log lines and step the engine timer or the simulated clock
 * while animating the scene.
 */
#include "tests/support/nullDevice.h"

#include "core/appContext.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace irr;

SEvent mouseEvent(EMOUSE_INPUT_EVENT type, s32 x, s32 y, f32 wheel)
{
    SEvent event;
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = type;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    event.MouseInput.Wheel = wheel;
    event.MouseInput.Shift = false;
    event.MouseInput.Control = false;
    // Only a left press reports a held button; releases, moves and wheel events carry no button
    // state.
    event.MouseInput.ButtonStates = type == EMIE_LMOUSE_PRESSED_DOWN ? EMBSM_LEFT : 0;
    return event;
}

bool LogCapture::OnEvent(const SEvent& event)
{
    // Events other than log text are reported as not handled, so they go on to the engine's usual
    // handling.
    if (event.EventType != EET_LOG_TEXT_EVENT)
        return false;
    lines.emplace_back(event.LogEvent.Text);
    return true;
}

NullDeviceTest::NullDeviceTest() = default;
NullDeviceTest::~NullDeviceTest() = default;

void NullDeviceTest::SetUp()
{
    // The clock is reset and then started at the fixed constant, so every test begins at the same
    // simulated moment.
    resetSimulatedClock();
    programPlaces = ProgramPlaces();
    startSimulatedClock(static_cast<double>(TEST_CLOCK_START));
    gContext = EngineHandles();
    gSettings = Settings();
    // Passing &log as the receiver means that log lines from the device's creation onwards land in
    // log.lines.
    device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600), 32, false, false,
                          false, &log);
    ASSERT_NE(device, nullptr);
    cacheEngineInterfaces(gContext, device);
    mapRegistry = std::make_unique<GameMap>();
    activeMap = mapRegistry.get();
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();

    // mkdtemp replaces the XXXXXX in place, giving each test its own folder.
    char pattern[] = "/tmp/heliovista-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fixtureDir = pattern;
    gContext.fileSystem->addFileArchive(fixtureDir.c_str(), false, false, io::EFAT_FOLDER);
    // Drops whatever was logged while setting up, so that tests see only their own lines.
    log.lines.clear();
}

void NullDeviceTest::TearDown()
{
    // The global pointers are cleared before the objects they name are destroyed, so no global is
    // left naming a freed object.
    descriptions = nullptr;
    descriptionStore.reset();
    activeMap = nullptr;
    mapRegistry.reset();
    if (device)
    {
        // The receiver is detached first because log belongs to this fixture.
        device->setEventReceiver(nullptr);
        device->closeDevice();
        device->drop();
    }
    gContext = EngineHandles();
    gSettings = Settings();
    resetSimulatedClock();
    programPlaces = ProgramPlaces();
    if (!fixtureDir.empty())
        std::filesystem::remove_all(fixtureDir);
}

std::string NullDeviceTest::fixturePath(const std::string& relativePath) const
{
    return fixtureDir + "/" + relativePath;
}

GameObject* NullDeviceTest::addObject(const char* name, irr::scene::ISceneNode* node)
{
    GameObject* object = new GameObject();
    object->name = name;
    object->node = node;
    // The object is registered in the map that exists only between SetUp and TearDown.
    activeMap->addObject(object);
    return object;
}

void NullDeviceTest::writeFixture(const std::string& relativePath, const std::string& content)
{
    const std::filesystem::path path = fixturePath(relativePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    // The folder archive lists its files when mounted; mount it again to see new ones.
    gContext.fileSystem->removeFileArchive(gContext.fileSystem->getFileArchiveCount() - 1);
    gContext.fileSystem->addFileArchive(fixtureDir.c_str(), false, false, io::EFAT_FOLDER);
}

bool NullDeviceTest::logged(const std::string& line) const
{
    for (const std::string& entry : log.lines)
    {
        if (entry == line)
            return true;
    }
    return false;
}

int NullDeviceTest::countLinesStartingWith(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& entry : log.lines)
    {
        // compare returns 0 only when the first prefix.size() characters match. For example, the
        // prefix "Map" matches "Map loaded", while an entry shorter than the prefix never matches.
        if (entry.compare(0, prefix.size(), prefix) == 0)
            ++count;
    }
    return count;
}

void NullDeviceTest::advanceVirtualTime(u32 milliseconds)
{
    // The animators run with the new timer value, so time-driven animation advances by exactly
    // these milliseconds.
    gContext.timer->setTime(gContext.timer->getTime() + milliseconds);
    gContext.sceneManager->getRootSceneNode()->OnAnimate(gContext.timer->getTime());
}

void NullDeviceTest::advanceSimulatedTime(double seconds)
{
    // Restarts the simulated clock at the current time plus the given seconds. The engine timer is
    // not moved, so the animators see the same real time.
    startSimulatedClock(simulatedUnixSeconds() + seconds);
    gContext.sceneManager->getRootSceneNode()->OnAnimate(gContext.timer->getTime());
}
