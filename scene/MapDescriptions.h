#pragma once

#include <array>
#include <irrlicht.h>

//! Capacity of the descriptions table.
constexpr int MAX_DESCRIPTION_ITEMS = 64;
//! Characters of a description text that are kept: as many as a message box can show.
constexpr int MAX_DESCRIPTION_TEXT_LENGTH = 8000;
//! Keys one description item can hold.
constexpr int MAX_DESCRIPTION_KEYS = 8;

//! One described body (or the help text): its keys, title and text.
struct MapDescriptionItem
{
    irr::s32 keyCount = 0;
    std::array<irr::core::stringc, MAX_DESCRIPTION_KEYS> keys;
    irr::core::stringc title;
    irr::core::stringc text;
};

//! Titles and texts of the descriptions file, looked up by key.
class MapDescriptions
{
public:
    MapDescriptions();

    //! Reads the descriptions file through the engine's file system.
    void load(const irr::core::stringc& fileName);
    //! Title and text of the first item holding the key; both empty when none does.
    void lookup(const irr::core::stringc& key, irr::core::stringc& title,
                irr::core::stringc& text) const;

    irr::s32 itemCount;                              //!< complete items read
    MapDescriptionItem items[MAX_DESCRIPTION_ITEMS]; //!< in file order

private:
    //! Reads an item's title, keys and text up to the first end tag of any element.
    static void readItemContents(irr::io::IXMLReader* reader, MapDescriptionItem& item);
};

//! The descriptions the running program shows; the program owns them and sets this while
//! they live.
extern MapDescriptions* descriptions;
