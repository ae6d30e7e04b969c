#pragma once

#include <gtest/gtest.h>
#include <irrlicht.h>
#include <memory>
#include <string>
#include <vector>

class GameMap;
class GameObject;
class MapDescriptions;

//! A mouse event as the engine delivers it; the left button counts as held on a press.
irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT type, irr::s32 x, irr::s32 y, irr::f32 wheel = 0);

//! Records the engine's log lines (and so every logMessage line) instead of printing them.
class LogCapture : public irr::IEventReceiver
{
public:
    bool OnEvent(const irr::SEvent& event) override;

    std::vector<std::string> lines;
};

//! Where every NULL-device test starts the simulated clock: 2026-12-16 18:18:00 UTC.
constexpr long long TEST_CLOCK_START = 1797445080;

//! A NULL-driver device with the program's engine handles, default settings, an empty map
//! registry and descriptions store (which the test owns and the program's pointers name),
//! fresh shared state and a private fixture folder mounted in the engine's file system.
class NullDeviceTest : public ::testing::Test
{
protected:
    NullDeviceTest();
    ~NullDeviceTest() override;
    void SetUp() override;
    void TearDown() override;

    //! Writes a file below the fixture folder (which is mounted, so "maps/x.xml" finds it).
    void writeFixture(const std::string& relativePath, const std::string& content);
    //! Absolute path of a file below the fixture folder.
    std::string fixturePath(const std::string& relativePath) const;
    //! True when a log line equals the text exactly.
    bool logged(const std::string& line) const;
    //! Number of log lines that begin with the text.
    int countLinesStartingWith(const std::string& prefix) const;
    //! Advances the engine's timer (real time in the program) and runs the scene's animators.
    void advanceVirtualTime(irr::u32 milliseconds);
    //! Moves the simulated clock on and runs the scene's animators once.
    void advanceSimulatedTime(double seconds);
    //! Registers a map object of that name standing for the node (which may be null).
    GameObject* addObject(const char* name, irr::scene::ISceneNode* node);

    LogCapture log;
    irr::IrrlichtDevice* device = nullptr;
    std::unique_ptr<GameMap> mapRegistry;
    std::unique_ptr<MapDescriptions> descriptionStore;
    std::string fixtureDir;
};
