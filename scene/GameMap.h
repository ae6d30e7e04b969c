#pragma once

#include <irrlicht.h>
#include <memory>
#include <vector>

class GameObject;

//! An object placed every frame from the ephemeris: it stands where a body stands, at a distance
//! in scene units from its parent's origin, or it turns as the body turns.
struct GameFollower
{
    GameObject* object; //!< registered in the same map
    int body;           //!< a SkyBody
    irr::f32 distance;  //!< scene units; unused for a turn
    bool turns;         //!< true: the object turns with the body instead of moving
};

//! The registry of every map object and the map file loader.
class GameMap
{
public:
    GameMap();
    //! Deletes every registered object in registration order.
    virtual ~GameMap();
    GameMap(const GameMap&) = delete;
    GameMap& operator=(const GameMap&) = delete;

    //! Reads one map file and creates, registers and loads one object per object element.
    void loadMap(const irr::core::stringc& fileName);
    //! Appends the object and takes ownership of it.
    void addObject(GameObject* object);
    //! First registered object of that exact name, or null; the error line for a missing name
    //! is logged the first time it is asked for, not at every frame that asks again.
    GameObject* findObject(const irr::core::stringc& name);
    //! First registered object of that exact name, or null, without a log line: for lookups
    //! that run every frame and expect a name to be missing at times.
    GameObject* findObjectQuietly(const irr::core::stringc& name) const;
    //! Smallest id from 1001 up that no registered object holds.
    irr::s32 getFreeId() const;

    //! Creates the object of a "pointcloud" element; the point-cloud library installs it.
    using PointcloudFactory = GameObject* (*)();
    //! This registry's maker of point clouds; null: their elements are skipped with a line.
    PointcloudFactory pointcloudFactory = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects; //!< in registration order
    irr::core::array<GameFollower> followers;         //!< from "follow" children, in reading order

private:
    //! True while the registered ids are exactly 1001, 1002, ... in registration order, as
    //! they are when every object took its id from getFreeId: the next free id is then known.
    bool idsInSequence;
    //! Creates the object of an object element, registers and loads it and logs its line;
    //! null for other names (and for a point cloud with no factory installed).
    GameObject* readObjectElement(const irr::core::stringc& elementName,
                                  irr::io::IXMLReader* reader);
    //! Registers the object, then lets it read its element.
    GameObject* createAndLoad(GameObject* object, irr::io::IXMLReader* reader);

    irr::core::array<irr::core::stringc> missingReported; //!< names already logged as missing
};

//! The map the running program shows; the program owns it and sets this while it lives.
extern GameMap* activeMap;
