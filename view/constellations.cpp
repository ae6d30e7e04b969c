/*
 * Loads constellation figures and star names from two archive files and draws them on a sphere
 * around the camera. readConstellations decodes the star file into a map from catalogue number to
 * scene direction. It then parses the text line by line against that map. loadConstellations feeds
 * it the archive bytes and fills the shared set, which drawConstellations reads each frame: lines
 * first, then names placed in the order body labels, constellation names, star names, each later
 * text dropped if it meets one already placed. toggleConstellations flips the view flag and keeps
 * the button's pressed state in step.
 */
#include "view/constellations.h"

#include "core/appContext.h"
#include "core/commandIds.h"
#include "pointcloud/catalogueStars.h"
#include "sky/starCatalogue.h"
#include "view/bodyLabels.h"
#include "view/outlinedText.h"
#include "view/viewState.h"

#include <cstdlib>
#include <map>
#include <sstream>

using namespace irr;

// A function-local static, made on the first call and shared by every caller after it.
ConstellationSet& constellationSet()
{
    static ConstellationSet set;
    return set;
}

namespace
{

//! How far around the camera the lines are drawn: just beyond the stars, which stay on top.
constexpr f32 SKY_DISTANCE = 6100.0f;

// Reads a whole archive file into bytes; false when it cannot be opened or when fewer bytes arrive
// than its size. An empty file counts as read whole without calling read.
bool readArchiveFile(const char* name, std::vector<unsigned char>& bytes)
{
    io::IReadFile* file = gContext.fileSystem->createAndOpenFile(name);
    if (!file)
        return false;
    bytes.resize(static_cast<size_t>(file->getSize()));
    const bool whole =
        bytes.empty() || file->read(bytes.data(), bytes.size()) == static_cast<s32>(bytes.size());
    // The handle is dropped on both the whole and the short read before the result is returned.
    file->drop();
    return whole;
}

//! The rest of a line after its leading fields, as a wide text (the names are plain ASCII).
core::stringw restOfLine(std::istringstream& fields)
{
    std::string rest;
    // std::ws skips the spaces between the last field and the name, so the name starts with no
    // blank; a missing rest gives an empty text, which the callers treat as an unreadable line.
    std::getline(fields >> std::ws, rest);
    return core::stringw(rest.c_str());
}

//! A direction in front of the camera on the screen, or false.
bool screenPoint(const core::matrix4& viewProjection, const core::vector3df& position,
                 const core::rect<s32>& viewport, core::position2d<s32>& point)
{
    f32 clip[4] = {position.X, position.Y, position.Z, 1.0f};
    viewProjection.multiplyWith1x4Matrix(clip);
    // A w of zero or below puts the point at or behind the camera's plane, where dividing by w
    // would flip or blow up the position.
    if (clip[3] <= 0.0f)
        return false;
    // Maps normalised device coordinates to pixels with Y flipped: in an 800-wide viewport at left
    // 0, x/w = 0.5 gives 800 * 0.5 * 1.5 = 600.
    point.X = viewport.UpperLeftCorner.X +
              core::round32(viewport.getWidth() * 0.5f * (1.0f + clip[0] / clip[3]));
    point.Y = viewport.UpperLeftCorner.Y +
              core::round32(viewport.getHeight() * 0.5f * (1.0f - clip[1] / clip[3]));
    // A point in front of the camera but projected outside the viewport still counts as not on
    // screen.
    return viewport.isPointInside(point);
}

//! The rectangle of a text centred on a point (with a gap above it for a star's name).
core::rect<s32> textArea(gui::IGUIFont* font, const core::stringw& text,
                         const core::position2d<s32>& at, s32 raise)
{
    const core::dimension2d<u32> size = font->getDimension(text.c_str());
    const s32 left = at.X - static_cast<s32>(size.Width) / 2;
    // With raise 0 the text is centred vertically on the point; with a raise it sits wholly above
    // it: height 14, point y 100 and raise 4 give top 82 and bottom 96.
    const s32 top = at.Y - raise - static_cast<s32>(size.Height) / (raise ? 1 : 2);
    return core::rect<s32>(left, top, left + static_cast<s32>(size.Width),
                           top + static_cast<s32>(size.Height));
}

bool overlapsAny(const core::rect<s32>& area, const std::vector<core::rect<s32>>& taken)
{
    for (const core::rect<s32>& other : taken)
        if (other.isRectCollided(area))
            return true;
    return false;
}

} // namespace

bool readConstellations(const std::string& text, const std::vector<unsigned char>& starFile,
                        std::vector<ConstellationFigure>& figures, std::vector<NamedStar>& stars)
{
    std::vector<CatalogueStar> catalogue;
    std::string error;
    // A refused star file stops before anything is appended, so both lists stay as they were
    // passed.
    if (!decodeStarFile(starFile.data(), starFile.size(), catalogue, error))
    {
        logMessage("ERROR: star file: %s", error.c_str());
        return false;
    }
    std::map<std::uint32_t, core::vector3df> directions;
    for (const CatalogueStar& star : catalogue)
        if (star.number > 0)
            directions.emplace(star.number, sceneDirectionOfStar(star, 1.0f));

    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        std::istringstream fields(line);
        std::string kind;
        // Blank lines and lines whose first field starts with '#' are skipped without a log line.
        if (!(fields >> kind) || kind[0] == '#')
            continue;
        if (kind == "constellation")
        {
            ConstellationFigure figure;
            if (fields >> figure.abbreviation)
                figure.name = restOfLine(fields);
            // A constellation header lacking an abbreviation or a name falls through to the error
            // log and adds no figure.
            if (!figure.name.empty())
            {
                figures.push_back(figure);
                continue;
            }
        }
        else if (kind == "line" || kind == "star")
        {
            unsigned long first = 0, second = 0;
            fields >> first;
            if (kind == "line")
                fields >> second;
            const auto a = directions.find(static_cast<std::uint32_t>(first));
            const auto b = directions.find(static_cast<std::uint32_t>(second));
            // A missing or non-numeric number fails the fields check; a "star" line with an
            // unknown number cannot pass the branch below either, since its b is the end.
            if (fields && a != directions.end() && kind == "star")
            {
                const core::stringw name = restOfLine(fields);
                if (!name.empty())
                {
                    stars.push_back(NamedStar{name, a->second});
                    continue;
                }
            }
            else if (fields && a != directions.end() && b != directions.end() && !figures.empty())
            {
                figures.back().lineEnds.push_back(a->second);
                figures.back().lineEnds.push_back(b->second);
                continue;
            }
        }
        // Every path that does not end in continue lands here, unknown kinds included; only the
        // first 80 characters of the line are echoed.
        logMessage("ERROR: constellations line %d cannot be read or names an unknown star: %s",
                   lineNumber, line.substr(0, 80).c_str());
    }
    for (ConstellationFigure& figure : figures)
    {
        core::vector3df sum;
        for (const core::vector3df& end : figure.lineEnds)
            sum += end;
        // The name direction is the normalised sum of the line ends, so a star shared by two lines
        // weighs twice; a figure without lines gets straight up, (0,1,0).
        figure.nameDirection = sum.getLength() > 0 ? sum.normalize() : core::vector3df(0, 1, 0);
    }
    return true;
}

void loadConstellations()
{
    ConstellationSet& set = constellationSet();
    // Reset first so a missing file or a refused star file leaves the set empty rather than
    // holding an earlier load.
    set = ConstellationSet();
    std::vector<unsigned char> text, stars;
    if (!readArchiveFile("sky/constellations.txt", text) ||
        !readArchiveFile("sky/stars.dat", stars))
    {
        logMessage("ERROR: sky/constellations.txt or sky/stars.dat missing from the archive");
        return;
    }
    if (!readConstellations(std::string(text.begin(), text.end()), stars, set.figures,
                            set.namedStars))
        set = ConstellationSet();
}

void toggleConstellations()
{
    viewState().constellationsVisible = !viewState().constellationsVisible;
    gui::IGUIElement* button =
        gContext.guiEnvironment
            ? gContext.guiEnvironment->getRootGUIElement()->getElementFromId(COMMAND_CONSTELLATIONS)
            : nullptr;
    // The id could belong to an element of another type, so the cast waits for the type check.
    if (button && button->getType() == gui::EGUIET_BUTTON)
        static_cast<gui::IGUIButton*>(button)->setPressed(viewState().constellationsVisible);
}

void drawConstellations()
{
    const ConstellationSet& set = constellationSet();
    scene::ICameraSceneNode* camera = gContext.sceneManager->getActiveCamera();
    const bool lines = viewState().constellationsVisible && !set.figures.empty();
    const bool names = viewState().labelsVisible && !set.namedStars.empty();
    // Nothing is drawn in galaxy mode, without a camera, or when neither part has its flag on and
    // data loaded.
    if (!camera || viewState().mode == ViewMode::Galaxy || (!lines && !names))
        return;
    video::IVideoDriver* driver = gContext.videoDriver;
    const core::vector3df eye = camera->getAbsolutePosition();
    if (lines)
    {
        video::SMaterial material;
        material.Lighting = false;
        // The lines write no depth, so they never hide anything drawn after them.
        material.ZWriteEnable = false;
        driver->setMaterial(material);
        core::matrix4 world;
        // Translating the world by the eye keeps the lines SKY_DISTANCE around the camera wherever
        // it flies, so it never reaches them.
        world.setTranslation(eye);
        driver->setTransform(video::ETS_WORLD, world);
        const video::SColor dim(255, 50, 80, 130);
        for (const ConstellationFigure& figure : set.figures)
            for (size_t i = 0; i + 1 < figure.lineEnds.size(); i += 2)
                driver->draw3DLine(figure.lineEnds[i] * SKY_DISTANCE,
                                   figure.lineEnds[i + 1] * SKY_DISTANCE, dim);
    }

    gui::IGUIFont* font = bodyLabelSet().fontOrBuiltIn();
    const core::rect<s32> viewport = driver->getViewPort();
    // Projection times view takes a scene position to clip space, as screenPoint expects.
    const core::matrix4 viewProjection = camera->getProjectionMatrix() * camera->getViewMatrix();
    // The body labels keep their places; names go where they overlap none and no other name.
    std::vector<core::rect<s32>> taken;
    // Body labels claim space only while they are shown; they are placed here with no panels.
    if (viewState().labelsVisible)
        for (const PlacedLabel& label :
             placeBodyLabels(bodyLabelSet().labels, camera, viewport, font))
            taken.push_back(label.area);
    core::position2d<s32> at;
    // Constellation names appear only with the lines and are placed before the star names, so a
    // star name yields to them.
    if (lines)
    {
        for (const ConstellationFigure& figure : set.figures)
        {
            if (!screenPoint(viewProjection, eye + figure.nameDirection * SKY_DISTANCE, viewport,
                             at))
                continue;
            // Raise 0 centres the name on its direction.
            const core::rect<s32> area = textArea(font, figure.name, at, 0);
            if (overlapsAny(area, taken))
                continue;
            taken.push_back(area);
            drawOutlinedText(font, figure.name, area, video::SColor(255, 150, 180, 230), viewport);
        }
    }
    if (names)
    {
        // The star file lists the brightest first, and so does the name list.
        for (const NamedStar& star : set.namedStars)
        {
            if (!screenPoint(viewProjection, eye + star.direction * SKY_DISTANCE, viewport, at))
                continue;
            // Raise 4 lifts the star's name just above its point.
            const core::rect<s32> area = textArea(font, star.name, at, 4);
            if (overlapsAny(area, taken))
                continue;
            taken.push_back(area);
            drawOutlinedText(font, star.name, area, video::SColor(255, 255, 255, 255), viewport);
        }
    }
}
