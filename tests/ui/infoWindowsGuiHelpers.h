#pragma once

// Small helpers shared by the window tests: GUI events as the engine raises them, lookups in
// the GUI tree and a working-directory switch.

#include "scene/MapDescriptions.h"

#include <irrlicht.h>
#include <string>
#include <unistd.h>

//! The GUI event an element raises (a click, a scroll-bar move, ...).
inline irr::SEvent guiEvent(irr::gui::IGUIElement* caller, irr::gui::EGUI_EVENT_TYPE type)
{
    irr::SEvent event;
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = type;
    return event;
}

//! The first element of the type below (and including) the element, depth first.
inline irr::gui::IGUIElement* findByType(irr::gui::IGUIElement* element,
                                         irr::gui::EGUI_ELEMENT_TYPE type)
{
    if (element->getType() == type)
        return element;
    for (irr::gui::IGUIElement* child : element->getChildren())
    {
        if (irr::gui::IGUIElement* found = findByType(child, type))
            return found;
    }
    return nullptr;
}

//! Number of elements below the element, all levels.
inline int countDescendants(irr::gui::IGUIElement* element)
{
    int count = 0;
    for (irr::gui::IGUIElement* child : element->getChildren())
        count += 1 + countDescendants(child);
    return count;
}

inline std::wstring wide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

//! Caption and text of the open message box; false when none is open.
inline bool openMessageBox(irr::gui::IGUIEnvironment* env, std::wstring& caption,
                           std::wstring& text)
{
    irr::gui::IGUIElement* box = findByType(env->getRootGUIElement(), irr::gui::EGUIET_MESSAGE_BOX);
    if (!box)
        return false;
    caption = wide(box->getText());
    irr::gui::IGUIElement* message = findByType(box, irr::gui::EGUIET_STATIC_TEXT);
    text = message ? wide(message->getText()) : std::wstring();
    return true;
}

//! Puts the process (and so the engine's file system) into a folder until it goes.
class WorkingDirectorySwitch
{
public:
    explicit WorkingDirectorySwitch(const std::string& folder)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof(buffer)))
            previous = buffer;
        active = chdir(folder.c_str()) == 0;
    }
    ~WorkingDirectorySwitch()
    {
        if (!previous.empty() && chdir(previous.c_str()) != 0)
            previous.clear();
    }
    bool active = false;

private:
    std::string previous;
};

//! Adds an item with one key to the descriptions store the windows read from.
inline void addDescription(const char* key, const char* title, const char* text)
{
    MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
    item.keyCount = 1;
    item.keys[0] = key;
    item.title = title;
    item.text = text;
}
