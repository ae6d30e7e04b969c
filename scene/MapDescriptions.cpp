/*
 * Loads a map description file into a fixed table of items, each a title, a text and a few keys,
 * and finds an item by key. load clears the table, hands each "item" start tag to readItemContents
 * and counts the item at its end tag. Items past the table are still read through, into a scratch
 * slot, and then dropped with an error line.
 */
#include "scene/MapDescriptions.h"

#include "core/appContext.h"
#include "scene/elementReader.h"
#include "scene/xmlFile.h"

#include <cwchar>

using namespace irr;

namespace
{

//! The text, cut at the longest length a message box can show, with an error line.
core::stringc descriptionText(const wchar_t* text)
{
    const size_t length = text ? std::wcslen(text) : 0;
    if (length <= MAX_DESCRIPTION_TEXT_LENGTH)
        return narrowText(text);
    logMessage("ERROR: A description text of %lu characters is cut to its first %d.",
               static_cast<unsigned long>(length), MAX_DESCRIPTION_TEXT_LENGTH);
    const core::stringw start(text, static_cast<u32>(MAX_DESCRIPTION_TEXT_LENGTH));
    return narrowText(start.c_str());
}

} // namespace

MapDescriptions* descriptions = nullptr;

MapDescriptions::MapDescriptions() : itemCount(0) {}

void MapDescriptions::readItemContents(io::IXMLReader* reader, MapDescriptionItem& item)
{
    // Only the key count is reset here; load clears the title and text before the item is read.
    item.keyCount = 0;
    // Unlike the map elements, an item's contents end at the first end tag of any name: the
    // element that holds the text closes them.
    while (reader->read())
    {
        const io::EXML_NODE type = reader->getNodeType();
        if (type == io::EXN_ELEMENT_END)
            return;
        if (type == io::EXN_TEXT)
        {
            item.text = descriptionText(reader->getNodeData());
            continue; // a text node's name is its text again
        }
        const core::stringc name = nodeName(reader);
        if (name == "title")
        {
            item.title = textAttribute(reader, L"value");
        }
        else if (name == "key")
        {
            const core::stringc key = textAttribute(reader, L"value");
            // Keys past the limit are dropped, and the item keeps the ones it has.
            if (item.keyCount < MAX_DESCRIPTION_KEYS)
                item.keys[item.keyCount++] = key;
            else
                logMessage("ERROR: Description key \"%s\" ignored: an item holds at most %d keys.",
                           key.c_str(), MAX_DESCRIPTION_KEYS);
        }
    }
}

void MapDescriptions::load(const core::stringc& fileName)
{
    logMessage("Map description %s loading started...", fileName.c_str());
    io::IXMLReader* reader = openXmlFile(fileName);
    // Clearing every slot keeps a second load from showing items of an earlier file.
    for (s32 i = 0; i < MAX_DESCRIPTION_ITEMS; ++i)
        items[i] = MapDescriptionItem();
    itemCount = 0;

    // Items past the table are read into this slot and then dropped.
    MapDescriptionItem overflow;
    // A file that cannot be opened leaves an empty table and still logs the closing line.
    while (reader && reader->read())
    {
        if (nodeName(reader) != "item")
            continue;
        const io::EXML_NODE type = reader->getNodeType();
        if (type == io::EXN_ELEMENT)
        {
            // The scratch slot is cleared so a dropped item's title in the error line is its own.
            if (itemCount >= MAX_DESCRIPTION_ITEMS)
                overflow = MapDescriptionItem();
            readItemContents(reader,
                             itemCount < MAX_DESCRIPTION_ITEMS ? items[itemCount] : overflow);
        }
        else if (type == io::EXN_ELEMENT_END)
        {
            // An item is counted only at its end tag, so one cut off by the end of the file is
            // filled but never found.
            if (itemCount < MAX_DESCRIPTION_ITEMS)
                ++itemCount;
            else
                logMessage("ERROR: Description item \"%s\" ignored: the table holds at most %d "
                           "items.",
                           overflow.title.c_str(), MAX_DESCRIPTION_ITEMS);
        }
    }

    if (reader)
        reader->drop();
    logMessage("Map description loaded.");
}

void MapDescriptions::lookup(const core::stringc& key, core::stringc& title,
                             core::stringc& text) const
{
    // Items are searched in file order and the first holder of the key wins.
    for (s32 i = 0; i < itemCount; ++i)
    {
        for (s32 k = 0; k < items[i].keyCount; ++k)
        {
            if (items[i].keys[k] == key)
            {
                title = items[i].title;
                text = items[i].text;
                return;
            }
        }
    }
    // An unknown key gives an empty title and text.
    title = "";
    text = "";
}
