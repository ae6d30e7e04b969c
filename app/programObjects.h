#pragma once

#include <memory>

class GameEventReceiver;
class GameMap;
class MapDescriptions;

//! The program's own objects, made at start and freed at exit: the event receiver, the map
//! registry and the descriptions store. While they live, the floors below reach the map and
//! the descriptions through their own pointers (activeMap, descriptions), which these set and
//! clear; the engine device gets the receiver when it is made.
class ProgramObjects
{
public:
    //! Makes the receiver, an empty map registry and an empty descriptions store.
    ProgramObjects();
    //! Frees the descriptions, then the map, then the receiver; the receiver is detached from
    //! the device first, since the engine may still log (and so send events) while it shuts
    //! down.
    ~ProgramObjects();
    ProgramObjects(const ProgramObjects&) = delete;
    ProgramObjects& operator=(const ProgramObjects&) = delete;

    std::unique_ptr<GameEventReceiver> receiver;       //!< handed to the engine device
    std::unique_ptr<GameMap> map;                      //!< every map object
    std::unique_ptr<MapDescriptions> descriptionStore; //!< titles and texts of the bodies
};
