#include "view/orreryView.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "view/bodyLabels.h"
#include "view/orbitOverlay.h"
#include "view/outlinedText.h"
#include "view/viewState.h"

#include <cmath>

using namespace irr;

namespace
{

// Pixels the interface takes along each edge at the basic scale: the two button rows on top,
// the date and distance panels at the bottom, the speed panels at the sides.
constexpr s32 TOP_MARGIN = 50;
constexpr s32 BOTTOM_MARGIN = 44;
constexpr s32 SIDE_MARGIN = 40;
// Each wheel step widens or narrows the framed radius by this factor.
constexpr f32 ZOOM_STEP = 1.25f;
// Pixels between a marker and its name, and between a name and the glyphs' dark outline.
constexpr s32 NAME_GAP = 3;
// How far out a crowded name may move: this many further rings of places around its marker.
constexpr s32 NAME_RINGS = 6;

//! The orrery's distances are stretched (inner orbits spread out), and its dots are not sizes.
const wchar_t* const LEGEND = L"Distances and sizes are not to scale";

//! The legend centred above the bottom panels.
void drawLegend(gui::IGUIFont* font, const core::rect<s32>& viewport)
{
    const core::dimension2d<u32> size = font->getDimension(LEGEND);
    const s32 width = static_cast<s32>(size.Width);
    const s32 height = static_cast<s32>(size.Height);
    const s32 left = viewport.getCenter().X - width / 2;
    const s32 bottom = viewport.LowerRightCorner.Y - scaledPixels(BOTTOM_MARGIN) - 2;
    font->draw(LEGEND, core::rect<s32>(left, bottom - height, left + width, bottom),
               video::SColor(255, 200, 200, 200), false, false, &viewport);
}

//! sRGB channel to linear light.
f32 linearChannel(u32 value)
{
    const f32 c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

u32 srgbChannel(f32 linear)
{
    const f32 c =
        linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<u32>(core::clamp(std::lround(c * 255.0f), 0L, 255L));
}

//! The colour's linear channels times a factor, each kept at most full.
video::SColor scaledColor(const f32 linear[3], f32 factor)
{
    return video::SColor(255, srgbChannel(core::min_(linear[0] * factor, 1.0f)),
                         srgbChannel(core::min_(linear[1] * factor, 1.0f)),
                         srgbChannel(core::min_(linear[2] * factor, 1.0f)));
}

//! Places around a marker, nearest first: right, left, above, below, then the corners; ring
//! k stands k name heights further out.
core::rect<s32> namePlace(const OrreryMark& mark, s32 markerRadius, s32 ring, s32 which)
{
    const s32 w = mark.nameSize.Width + 2 * TEXT_OUTLINE;
    const s32 h = mark.nameSize.Height + 2 * TEXT_OUTLINE;
    const s32 reach = markerRadius + NAME_GAP + ring * h;
    const s32 cx = mark.centre.X;
    const s32 cy = mark.centre.Y;
    s32 x = cx + reach;
    s32 y = cy - h / 2;
    switch (which)
    {
    case 1:
        x = cx - reach - w;
        break;
    case 2:
        x = cx - w / 2;
        y = cy - reach - h;
        break;
    case 3:
        x = cx - w / 2;
        y = cy + reach;
        break;
    case 4:
        y = cy - reach - h;
        break;
    case 5:
        y = cy + reach;
        break;
    case 6:
        x = cx - reach - w;
        y = cy - reach - h;
        break;
    case 7:
        x = cx - reach - w;
        y = cy + reach;
        break;
    default:
        break;
    }
    return core::rect<s32>(x, y, x + w, y + h);
}

bool contains(const core::rect<s32>& outer, const core::rect<s32>& inner)
{
    return inner.UpperLeftCorner.X >= outer.UpperLeftCorner.X &&
           inner.UpperLeftCorner.Y >= outer.UpperLeftCorner.Y &&
           inner.LowerRightCorner.X <= outer.LowerRightCorner.X &&
           inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

bool placeIsFree(const core::rect<s32>& place, const std::vector<core::rect<s32>>& taken,
                 const core::rect<s32>& viewport)
{
    if (!contains(viewport, place))
        return false;
    for (const core::rect<s32>& other : taken)
    {
        if (other.isRectCollided(place))
            return false;
    }
    return true;
}

scene::ISceneNode* quietNode(const char* name)
{
    // Searched every frame: a missing body leaves no log line behind.
    const GameObject* object = activeMap->findObjectQuietly(name);
    return object ? object->node : nullptr;
}

class RingSink : public OrbitLineSink
{
public:
    void line(const core::vector3df& from, const core::vector3df& to, video::SColor color) override
    {
        gContext.videoDriver->draw3DLine(from, to, color);
    }
};

//! Projects a scene position through the camera's last matrices; false behind the camera.
bool screenPosition(const core::vector3df& position, const core::rect<s32>& viewport,
                    core::position2d<s32>& screen)
{
    const core::matrix4 viewProjection =
        viewState().orreryCamera->getProjectionMatrix() * viewState().orreryCamera->getViewMatrix();
    f32 clip[4] = {position.X, position.Y, position.Z, 1.0f};
    viewProjection.multiplyWith1x4Matrix(clip);
    if (clip[3] <= 0.0f)
        return false;
    screen.X = viewport.UpperLeftCorner.X +
               core::round32(viewport.getWidth() * 0.5f * (1.0f + clip[0] / clip[3]));
    screen.Y = viewport.UpperLeftCorner.Y +
               core::round32(viewport.getHeight() * 0.5f * (1.0f - clip[1] / clip[3]));
    return true;
}

void drawMarker(const core::position2d<s32>& centre, s32 radius, video::SColor color)
{
    // A filled disc, row by row: the driver only fills rectangles.
    for (s32 dy = -radius; dy < radius; ++dy)
    {
        const f32 middle = dy + 0.5f;
        const s32 half = core::round32(std::sqrt(radius * radius - middle * middle));
        gContext.videoDriver->draw2DRectangle(
            color,
            core::rect<s32>(centre.X - half, centre.Y + dy, centre.X + half, centre.Y + dy + 1));
    }
}

void drawName(gui::IGUIFont* font, const core::stringw& text, const core::rect<s32>& area,
              video::SColor color, const core::rect<s32>& viewport)
{
    core::rect<s32> glyphs = area;
    glyphs.UpperLeftCorner += core::position2d<s32>(TEXT_OUTLINE, TEXT_OUTLINE);
    glyphs.LowerRightCorner -= core::position2d<s32>(TEXT_OUTLINE, TEXT_OUTLINE);
    drawOutlinedText(font, text, glyphs, color, viewport);
}

//! The scene without the sky boxes, whose pictures would sit behind the rings.
void drawSceneWithoutSky()
{
    std::vector<scene::ISceneNode*> hidden;
    const auto& objects = activeMap->objects;
    for (u32 i = 0; i < objects.size(); ++i)
    {
        scene::ISceneNode* node = objects[i]->node;
        if (objects[i]->kind == KIND_SKYBOX && node && node->isVisible())
        {
            node->setVisible(false);
            hidden.push_back(node);
        }
    }
    gContext.sceneManager->drawAll();
    for (scene::ISceneNode* node : hidden)
        node->setVisible(true);
}

void placeCamera()
{
    scene::ICameraSceneNode* camera = viewState().orreryCamera;
    const core::dimension2d<u32> view = gContext.videoDriver->getScreenSize();
    const OrreryPlacement placement =
        orreryPlacement(orreryState().framedRadius, view, camera->getFOV());
    camera->setAspectRatio(placement.aspect);
    camera->setNearValue(placement.nearValue);
    camera->setFarValue(placement.farValue);
    camera->setPosition(placement.position);
    camera->updateAbsolutePosition();
    camera->setUpVector(placement.up);
    camera->setTarget(placement.target);
}

//! The rings, then every planet's and Pluto's marker with its name.
void drawRingsMarkersAndNames()
{
    video::IVideoDriver* driver = gContext.videoDriver;
    video::SMaterial material;
    material.Lighting = false;
    driver->setMaterial(material);
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);

    const core::rect<s32> viewport = driver->getViewPort();
    const s32 markerRadius = scaledPixels(ORRERY_MARKER_DIAMETER) / 2;
    gui::IGUIFont* font = bodyLabelSet().fontOrBuiltIn();
    std::vector<OrreryMark> marks;
    std::vector<const BodyScaleRow*> markedRows;
    RingSink sink;
    // The Sun's row and the Kuiper belt's carry no ring, as in Ruler mode.
    for (s32 i = BODY_MERCURY; i < BODY_KUIPER_BELT; ++i)
    {
        const BodyScaleRow& row = bodyScaleTable[i];
        const video::SColor color = orreryRingColor(row.orbitColor);
        traceOrbitCircle(sink, orbitSegmentCount(row.sceneDistance), row.sceneDistance, color);
        // Ceres keeps its ring; the markers are for the planets and Pluto.
        scene::ISceneNode* node = quietNode(row.name);
        core::position2d<s32> centre;
        if (i == BODY_CERES || !node ||
            !screenPosition(node->getAbsolutePosition(), viewport, centre) ||
            !viewport.isPointInside(centre))
            continue;
        const core::dimension2d<u32> size = font->getDimension(core::stringw(row.name).c_str());
        marks.push_back(OrreryMark{centre, core::dimension2d<s32>(static_cast<s32>(size.Width),
                                                                  static_cast<s32>(size.Height))});
        markedRows.push_back(&row);
    }

    const std::vector<core::rect<s32>> names = placeOrreryNames(marks, markerRadius, viewport);
    OrreryState& state = orreryState();
    state.drawnMarkers.clear();
    state.drawnMarkerRadius = markerRadius;
    for (size_t m = 0; m < marks.size(); ++m)
    {
        state.drawnMarkers.push_back(OrreryMarker{marks[m].centre, markedRows[m]->name});
        const video::SColor color = orreryRingColor(markedRows[m]->orbitColor);
        drawMarker(marks[m].centre, markerRadius, color);
        if (names[m].getArea() > 0)
            drawName(font, core::stringw(markedRows[m]->name), names[m], color, viewport);
    }
}

} // namespace

OrreryState& orreryState()
{
    static OrreryState state;
    return state;
}

f32 orreryPixelRadius(const core::dimension2d<u32>& view)
{
    const f32 halfWidth = view.Width * 0.5f - scaledPixels(SIDE_MARGIN);
    const f32 halfHeight = view.Height * 0.5f - scaledPixels(core::max_(TOP_MARGIN, BOTTOM_MARGIN));
    // A window smaller than the interface still shows the ring, over the panels.
    return core::max_(core::min_(halfWidth, halfHeight), view.Height * 0.25f, 1.0f);
}

OrreryPlacement orreryPlacement(f32 radius, const core::dimension2d<u32>& view, f32 fieldOfViewY)
{
    const f32 height = core::max_(static_cast<f32>(view.Height), 1.0f);
    const f32 aspect = core::max_(static_cast<f32>(view.Width), 1.0f) / height;
    // A length l on the plane of the orbits, seen from a distance d straight above it, spans
    // l / (d tan(fov / 2)) half heights of the view.
    const f32 distance =
        radius * (height * 0.5f) / (std::tan(fieldOfViewY * 0.5f) * orreryPixelRadius(view));
    OrreryPlacement placement;
    placement.position = core::vector3df(0.0f, distance, 0.0f);
    placement.target = core::vector3df(0.0f, 0.0f, 0.0f);
    // Longitude 0 lies along -X and 90 along -Z: with -Z up on the screen, -X is to the right
    // and the bodies turn counter-clockwise, as seen from the ecliptic's north.
    placement.up = core::vector3df(0.0f, 0.0f, -1.0f);
    placement.aspect = aspect;
    placement.nearValue = distance * 0.05f;
    // Beyond the plane: the Kuiper belt's far side and whatever hangs below the orbits.
    placement.farValue = distance + 2.0f * bodyScaleTable[BODY_KUIPER_BELT].sceneDistance;
    return placement;
}

f32 orreryStartRadius()
{
    return bodyScaleTable[BODY_NEPTUNE].sceneDistance;
}

f32 orreryZoomed(f32 radius, f32 wheelSteps)
{
    return core::clamp(radius * std::pow(ZOOM_STEP, -wheelSteps),
                       bodyScaleTable[BODY_MERCURY].sceneDistance,
                       bodyScaleTable[BODY_PLUTO].sceneDistance);
}

f32 contrastAgainstBlack(video::SColor color)
{
    const f32 luminance = 0.2126f * linearChannel(color.getRed()) +
                          0.7152f * linearChannel(color.getGreen()) +
                          0.0722f * linearChannel(color.getBlue());
    return (luminance + 0.05f) / 0.05f;
}

video::SColor orreryRingColor(video::SColor orbitColor)
{
    video::SColor opaque = orbitColor;
    opaque.setAlpha(255);
    if (contrastAgainstBlack(opaque) >= ORRERY_MIN_CONTRAST)
        return opaque;
    f32 linear[3] = {linearChannel(opaque.getRed()), linearChannel(opaque.getGreen()),
                     linearChannel(opaque.getBlue())};
    // A colour without any hue is lifted as grey.
    if (linear[0] + linear[1] + linear[2] <= 0.0f)
        linear[0] = linear[1] = linear[2] = 0.001f;
    // The contrast grows with the factor; halve the interval until the smallest factor that
    // reaches the minimum is known. Every channel full reaches it, so the top end always does.
    f32 low = 1.0f;
    f32 high = 1.0f / core::max_(linear[0], linear[1], linear[2]);
    if (contrastAgainstBlack(scaledColor(linear, high)) < ORRERY_MIN_CONTRAST)
        return video::SColor(255, 255, 255, 255);
    for (s32 i = 0; i < 24; ++i)
    {
        const f32 middle = 0.5f * (low + high);
        if (contrastAgainstBlack(scaledColor(linear, middle)) >= ORRERY_MIN_CONTRAST)
            high = middle;
        else
            low = middle;
    }
    return scaledColor(linear, high);
}

std::vector<core::rect<s32>> placeOrreryNames(const std::vector<OrreryMark>& marks,
                                              s32 markerRadius, const core::rect<s32>& viewport)
{
    // The markers are taken first: no name covers one. Each name placed is added after them.
    std::vector<core::rect<s32>> taken;
    taken.reserve(2 * marks.size());
    for (const OrreryMark& mark : marks)
        taken.push_back(core::rect<s32>(mark.centre.X - markerRadius, mark.centre.Y - markerRadius,
                                        mark.centre.X + markerRadius,
                                        mark.centre.Y + markerRadius));

    std::vector<core::rect<s32>> names(marks.size(), core::rect<s32>(0, 0, 0, 0));
    for (size_t m = 0; m < marks.size(); ++m)
    {
        bool found = false;
        for (s32 ring = 0; ring <= NAME_RINGS && !found; ++ring)
        {
            for (s32 which = 0; which < 8 && !found; ++which)
            {
                const core::rect<s32> place = namePlace(marks[m], markerRadius, ring, which);
                if (!placeIsFree(place, taken, viewport))
                    continue;
                names[m] = place;
                taken.push_back(place);
                found = true;
            }
        }
    }
    return names;
}

bool showOrreryCamera()
{
    if (!viewState().orreryCamera)
    {
        viewState().orreryCamera = gContext.sceneManager->addCameraSceneNode(
            nullptr, core::vector3df(0, 1, 0), core::vector3df(0, 0, 0), -1, false);
        if (!viewState().orreryCamera)
            return false;
    }
    orreryState().framedRadius = orreryStartRadius();
    placeCamera();
    return activateViewCamera(ViewMode::Orrery);
}

void hideOrreryCamera(ViewMode back)
{
    orreryState().drawnMarkers.clear();
    activateViewCamera(back);
}

void zoomOrrery(f32 wheelSteps)
{
    OrreryState& state = orreryState();
    state.framedRadius = orreryZoomed(state.framedRadius, wheelSteps);
    if (viewState().orreryCamera && viewState().mode == ViewMode::Orrery)
        placeCamera();
}

f32 orreryFramedRadius()
{
    return orreryState().framedRadius;
}

void drawOrreryContents()
{
    if (!viewState().orreryCamera)
        return;
    // The window may have changed size since the last frame.
    placeCamera();
    video::IVideoDriver* driver = gContext.videoDriver;
    driver->draw2DRectangle(video::SColor(255, 0, 0, 0), driver->getViewPort());
    drawSceneWithoutSky();
    drawOrbitOverlay();
    drawRingsMarkersAndNames();
    drawLegend(bodyLabelSet().fontOrBuiltIn(), driver->getViewPort());
}

const char* orreryBodyAt(const core::position2d<s32>& at)
{
    if (viewState().mode != ViewMode::Orrery)
        return nullptr;
    // A dot of a few pixels is hard to hit: a little room around it counts.
    const OrreryState& state = orreryState();
    const s32 reach = state.drawnMarkerRadius + scaledPixels(4);
    const char* nearest = nullptr;
    s32 nearestSquare = reach * reach + 1;
    for (const OrreryMarker& marker : state.drawnMarkers)
    {
        const s32 dx = marker.centre.X - at.X;
        const s32 dy = marker.centre.Y - at.Y;
        if (dx * dx + dy * dy < nearestSquare)
        {
            nearestSquare = dx * dx + dy * dy;
            nearest = marker.name;
        }
    }
    return nearest;
}
