#pragma once

#include "core/text.h"

#include <irrlicht.h>

// Every element of the program's XML files is read the same way: the engine's reader delivers a
// flat sequence of nodes, and an element reader looks at each node after its start tag, whatever
// the node's kind, by its 8-bit name, until the end tag of its own element. Texts are reduced to
// 8 bits per character.

//! 8-bit copy of a text of the XML reader: each wide character keeps its low 8 bits.
irr::core::stringc narrowText(const wchar_t* text);

//! 8-bit name of the reader's current node.
irr::core::stringc nodeName(irr::io::IXMLReader* reader);
//! 8-bit value of an attribute of the current node; empty when it is missing.
irr::core::stringc textAttribute(irr::io::IXMLReader* reader, const wchar_t* name);
//! Float value of an attribute of the current node; 0 when it is missing.
irr::f32 floatAttribute(irr::io::IXMLReader* reader, const wchar_t* name);
//! Integer value of an attribute of the current node, read as a float (so "1e3" is 1000) and
//! truncated toward zero within the s32 range; 0 when it is missing.
irr::s32 intAttribute(irr::io::IXMLReader* reader, const wchar_t* name);
//! The value truncated toward zero, held within the s32 range; NaN reads as 0.
irr::s32 truncatedToS32(irr::f64 value);
//! Attributes "x", "y" and "z" of the current node, read in this order; missing ones are 0.
irr::core::vector3df vectorAttributes(irr::io::IXMLReader* reader);

//! Walks the nodes that follow an element's start tag and hands each node's 8-bit name to
//! onNode (which may read the reader's current node), whatever the node's kind, until the end tag
//! of elementName, which is consumed and not handed on. Without that end tag the walk ends with
//! the document; a null elementName walks the whole document. Does nothing without a reader.
template <typename OnNode>
void readElement(irr::io::IXMLReader* reader, const char* elementName, OnNode&& onNode)
{
    if (!reader)
        return;
    while (reader->read())
    {
        const irr::core::stringc name = nodeName(reader);
        if (elementName && reader->getNodeType() == irr::io::EXN_ELEMENT_END && name == elementName)
            return;
        onNode(name);
    }
}
