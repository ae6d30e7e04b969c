#include "scene/meshFile.h"

#include "core/appContext.h"
#include "scene/xmlFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace irr;

namespace
{

bool isXmlMesh(const core::stringc& fileName)
{
    core::stringc lower = fileName;
    lower.make_lower();
    const u32 length = 8; // ".irrmesh"
    return lower.size() >= length && lower.subString(lower.size() - length, length) == ".irrmesh";
}

//! True for the elements the engine's loader knows at a depth: the mesh, its bounding box and
//! buffers, a buffer's bounding box, material, vertices and indices, and a material's
//! attributes, which are empty elements of any type name but these.
bool isKnownMeshElement(const core::stringw& element, u32 depth, bool empty)
{
    switch (depth)
    {
    case 0:
        return element == L"mesh";
    case 1:
        return element == L"boundingBox" || element == L"buffer";
    case 2:
        return element == L"boundingBox" || element == L"material" || element == L"vertices" ||
               element == L"indices";
    case 3:
        return empty && element != L"mesh" && element != L"buffer" && element != L"material" &&
               element != L"vertices" && element != L"indices" && element != L"boundingBox";
    default:
        return false;
    }
}

//! The first fault of the mesh description that the engine's loader does not survive: an
//! element out of its place, a vertex or index count that claims more entries than the file
//! has bytes (the engine makes room for the claimed count before it reads a single entry), or
//! indices in a buffer before any vertices of a known type (the engine writes them into a
//! buffer it has not made).
core::stringc findMeshFault(io::IXMLReader* reader, u32 fileSize)
{
    char text[160];
    bool bufferHasVertices = false;
    u32 depth = 0;
    // The engine's loader waits for the end tag of the element it is in by name.
    core::array<core::stringw> open;
    while (reader->read())
    {
        if (reader->getNodeType() == io::EXN_ELEMENT_END)
        {
            if (open.empty() || open.getLast() != reader->getNodeName())
                return core::stringc("its elements do not close in the order they open");
            open.erase(open.size() - 1);
            depth = depth > 0 ? depth - 1 : 0;
            continue;
        }
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        const core::stringw element = reader->getNodeName();
        if (!isKnownMeshElement(element, depth, reader->isEmptyElement()))
        {
            std::snprintf(text, sizeof(text), "it has an element \"%s\" out of its place",
                          core::stringc(element).c_str());
            return core::stringc(text);
        }
        const u32 elementDepth = depth;
        if (!reader->isEmptyElement())
        {
            ++depth;
            open.push_back(element);
        }
        if (element == L"buffer")
            bufferHasVertices = false;
        const wchar_t* attribute = nullptr;
        if (element == L"vertices" && elementDepth == 2)
        {
            const core::stringw type = reader->getAttributeValueSafe(L"type");
            if (type != L"standard" && type != L"2tcoords" && type != L"tangents")
                return core::stringc("it has vertices of an unknown type");
            bufferHasVertices = true;
            attribute = L"vertexCount";
        }
        else if (element == L"indices" && elementDepth == 2)
        {
            if (!bufferHasVertices)
                return core::stringc("it has indices in a buffer without vertices");
            attribute = L"indexCount";
        }
        if (!attribute)
            continue;
        const s32 count = reader->getAttributeValueAsInt(attribute);
        if (count < 0 || static_cast<u32>(count) > fileSize)
        {
            std::snprintf(text, sizeof(text), "it claims %d entries in a file of %u bytes", count,
                          fileSize);
            return core::stringc(text);
        }
    }
    return core::stringc();
}

//! The mesh from the checked bytes; the engine caches it under the file's name.
scene::IAnimatedMesh* readCheckedMesh(const core::stringc& fileName, const std::vector<char>& bytes)
{
    char* copy = new char[bytes.size() + 1];
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    io::IReadFile* memory = gContext.fileSystem->createMemoryReadFile(
        copy, static_cast<s32>(bytes.size()), fileName, true);
    scene::IAnimatedMesh* mesh = gContext.sceneManager->getMesh(memory);
    memory->drop();
    return mesh;
}

//! Meshes that were refused or did not load: each is read once, since the engine's loader
//! leaks a buffer on some broken files, and every object that names the file would otherwise
//! read it again.
core::array<core::stringc> failedMeshes;

scene::IAnimatedMesh* noteFailure(const core::stringc& fileName)
{
    failedMeshes.push_back(fileName);
    return nullptr;
}

} // namespace

void forgetFailedMeshes()
{
    failedMeshes.clear();
}

core::stringc checkLoadedMesh(scene::IMesh* mesh, video::IVideoDriver* driver,
                              const core::stringc& fileName)
{
    char text[160];
    for (u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u32 vertices = buffer->getVertexCount();
        const bool wide = buffer->getIndexType() == video::EIT_32BIT;
        const void* indices = buffer->getIndices();
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
        {
            const u32 index =
                wide ? static_cast<const u32*>(indices)[i] : static_cast<const u16*>(indices)[i];
            if (index >= vertices)
            {
                std::snprintf(text, sizeof(text), "index %u of buffer %u names vertex %u of %u", i,
                              b, index, vertices);
                return core::stringc(text);
            }
        }
        video::SMaterial& material = buffer->getMaterial();
        if (static_cast<u32>(material.MaterialType) >= driver->getMaterialRendererCount())
        {
            logMessage(
                "ERROR: Mesh \"%s\": buffer %u has the unknown material type %d; it is drawn "
                "solid.",
                fileName.c_str(), b, static_cast<s32>(material.MaterialType));
            material.MaterialType = video::EMT_SOLID;
        }
    }
    return core::stringc();
}

scene::IAnimatedMesh* loadMesh(const io::path& fileName)
{
    const core::stringc& name = fileName;
    scene::IMeshCache* cache = gContext.sceneManager->getMeshCache();
    if (scene::IAnimatedMesh* known = cache->getMeshByName(fileName))
        return known;
    if (!isXmlMesh(name) || !gContext.fileSystem->existFile(fileName))
        return gContext.sceneManager->getMesh(fileName);
    if (failedMeshes.linear_search(name) >= 0)
        return nullptr;

    std::vector<char> bytes;
    if (!readCheckedXml(name, bytes, false))
        return noteFailure(name); // the check said why
    io::IXMLReader* reader = openXmlText(name, bytes);
    const core::stringc oversized =
        reader ? findMeshFault(reader, static_cast<u32>(bytes.size())) : core::stringc();
    if (reader)
        reader->drop();
    if (!oversized.empty())
    {
        logMessage("ERROR: Mesh \"%s\" is not read: %s.", name.c_str(), oversized.c_str());
        return noteFailure(name);
    }

    scene::IAnimatedMesh* mesh = readCheckedMesh(name, bytes);
    if (!mesh)
        return noteFailure(name);
    const core::stringc fault = checkLoadedMesh(mesh->getMesh(0), gContext.videoDriver, name);
    if (!fault.empty())
    {
        logMessage("ERROR: Mesh \"%s\" is not used: %s.", name.c_str(), fault.c_str());
        cache->removeMesh(mesh);
        return noteFailure(name);
    }
    return mesh;
}
