// Fuzz target: the descriptions file reader on arbitrary XML, read through the engine's file
// system as the program reads "maps/_descriptions.xml".
#include "core/appContext.h"
#include "fuzz/fuzzSupport.h"
#include "scene/MapDescriptions.h"

#include <cstdint>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool started = false;
    if (!started)
    {
        startFuzzDevice();
        writeFuzzText("maps/_descriptions.xml", "<descriptions/>");
        mountFuzzFolder();
        started = true;
    }
    writeFuzzFile("maps/_descriptions.xml", data, size);

    MapDescriptions* descriptions = new MapDescriptions();
    descriptions->load("maps/_descriptions.xml");
    fuzzCheck(descriptions->itemCount >= 0 && descriptions->itemCount <= MAX_DESCRIPTION_ITEMS,
              "item count within the table");
    for (s32 i = 0; i < descriptions->itemCount; ++i)
    {
        const MapDescriptionItem& item = descriptions->items[i];
        fuzzCheck(item.keyCount >= 0 && item.keyCount <= MAX_DESCRIPTION_KEYS,
                  "key count within the item");
        // What the interface does with an item: find its texts by its keys. The first item's
        // keys can only lead to its own texts.
        core::stringc title;
        core::stringc text;
        for (s32 k = 0; k < item.keyCount; ++k)
        {
            descriptions->lookup(item.keys[k], title, text);
            fuzzCheck(i > 0 || (title == item.title && text == item.text),
                      "the first item's keys find its texts");
        }
    }
    core::stringc title;
    core::stringc text;
    descriptions->lookup("GUI_Help", title, text);
    delete descriptions;
    return 0;
}
