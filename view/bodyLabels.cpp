/*
 * Writes the name of each visible body above its disc on screen. placeBodyLabels turns the labels
 * into sightings (visible, eye outside the body, disc within the far plane) and drops those wholly
 * covered by a nearer disc. It projects the rest into text rectangles above their discs. Then it
 * keeps labels larger body first, skipping any rectangle that would overlap a kept label or an
 * interface panel. drawBodyLabels gathers the font, viewport and panel rectangles and draws the
 * kept labels with an outline.
 */
#include "view/bodyLabels.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "view/interfaceLayout.h"
#include "view/outlinedText.h"
#include "view/viewState.h"

#include <algorithm>
#include <cmath>

using namespace irr;

BodyLabelSet& bodyLabelSet()
{
    // A function-local static, built on the first call.
    static BodyLabelSet set;
    return set;
}

gui::IGUIFont* BodyLabelSet::fontOrBuiltIn() const
{
    // The built-in font is used until a font is set.
    return font ? font : gContext.guiEnvironment->getBuiltInFont();
}

namespace
{

//! Pixels between the top of a body's disc and the bottom of its label.
constexpr s32 LABEL_GAP = 2;
//! Width of the dark outline around each glyph.

//! One labelled body as this camera sees it.
struct Sighting
{
    const BodyLabel* label;
    core::vector3df centre;
    f32 radius;
    // From the eye to the centre.
    f32 distance;
    // True when the label was projected into the viewport and the disc is not hidden.
    bool placed;
    // The text rectangle widened by TEXT_OUTLINE on every side.
    core::rect<s32> area;
};

//! Angular radius of a sphere seen from a distance, in radians.
f32 angularRadius(f32 radius, f32 distance)
{
    // The clamp keeps asin defined. Radius 1 at distance 2 gives asin(0.5), about 0.52 radians.
    return std::asin(core::clamp(radius / distance, 0.0f, 1.0f));
}

//! True when the body's whole disc lies within the disc of the nearer body.
bool hiddenBehind(const core::vector3df& eye, const Sighting& body, const Sighting& nearer)
{
    // A body cannot hide itself, and only a strictly nearer body can hide it.
    if (nearer.label == body.label || nearer.distance >= body.distance)
        return false;
    const core::vector3df toBody = (body.centre - eye).normalize();
    const core::vector3df toNearer = (nearer.centre - eye).normalize();
    // The clamp guards against rounding just past ±1, where acos would give NaN.
    const f32 apart = std::acos(core::clamp(toBody.dotProduct(toNearer), -1.0f, 1.0f));
    // A nearer disc of 0.3 radians hides a body of 0.05 radians whose centre is 0.2 away, since
    // 0.25 ≤ 0.3. A body only partly covered keeps its label.
    return apart + angularRadius(body.radius, body.distance) <=
           angularRadius(nearer.radius, nearer.distance);
}

//! Places the label above the body's disc; false when the body is not in front of the eye.
bool placeAboveDisc(Sighting& body, const core::matrix4& viewProjection, f32 yScale,
                    const core::rect<s32>& viewport, const core::dimension2d<s32>& textSize)
{
    f32 clip[4] = {body.centre.X, body.centre.Y, body.centre.Z, 1.0f};
    viewProjection.multiplyWith1x4Matrix(clip);
    // w is the depth in front of the eye.
    if (clip[3] <= 0.0f)
        return false;
    const f32 halfWidth = viewport.getWidth() * 0.5f;
    const f32 halfHeight = viewport.getHeight() * 0.5f;
    // Normalized device x in -1..1 maps across the viewport. y is flipped because screen rows grow
    // downward. In a viewport 800 wide at x 0, x/w = 0.5 lands at 600.
    const f32 x = viewport.UpperLeftCorner.X + halfWidth * (1.0f + clip[0] / clip[3]);
    const f32 y = viewport.UpperLeftCorner.Y + halfHeight * (1.0f - clip[1] / clip[3]);
    // Radius times the projection's y scale over depth gives the disc's height in device units,
    // and halfHeight turns that into pixels. Radius 1, yScale 2, depth 10 and halfHeight 300 give
    // 60 pixels.
    const f32 discRadius = body.radius * yScale / clip[3] * halfHeight;

    const s32 bottom = core::round32(y - discRadius) - LABEL_GAP;
    const s32 left = core::round32(x) - textSize.Width / 2;
    body.area = core::rect<s32>(left - TEXT_OUTLINE, bottom - textSize.Height - TEXT_OUTLINE,
                                left + textSize.Width + TEXT_OUTLINE, bottom + TEXT_OUTLINE);
    // A label partly inside the viewport still counts as placed.
    return body.area.isRectCollided(viewport);
}

std::vector<Sighting> sightings(const std::vector<BodyLabel>& labels, const core::vector3df& eye,
                                f32 farValue)
{
    std::vector<Sighting> seen;
    for (const BodyLabel& label : labels)
    {
        // Labels without a node, or with a hidden one, are skipped.
        if (!label.node || !label.node->isTrulyVisible())
            continue;
        Sighting body{&label,
                      label.node->getAbsolutePosition(),
                      bodyRadius(label.node),
                      0.0f,
                      false,
                      core::rect<s32>()};
        body.distance = body.centre.getDistanceFrom(eye);
        // From inside a body, or past the far plane, there is no disc to write above.
        if (body.distance <= body.radius || body.distance - body.radius > farValue)
            continue;
        seen.push_back(body);
    }
    return seen;
}

core::dimension2d<s32> textSize(gui::IGUIFont* font, const core::stringw& text)
{
    const core::dimension2d<u32> size = font->getDimension(text.c_str());
    // Cast for the signed rectangle arithmetic.
    return core::dimension2d<s32>(static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

} // namespace

f32 bodyRadius(scene::ISceneNode* node)
{
    const core::vector3df extent = node->getBoundingBox().getExtent();
    const core::vector3df scale = node->getAbsoluteTransformation().getScale();
    // Half the largest scaled extent of the local box, so a stretched body is measured along its
    // widest axis.
    return 0.5f * core::max_(extent.X * scale.X, extent.Y * scale.Y, extent.Z * scale.Z);
}

std::vector<PlacedLabel> placeBodyLabels(const std::vector<BodyLabel>& labels,
                                         scene::ICameraSceneNode* camera,
                                         const core::rect<s32>& viewport, gui::IGUIFont* font,
                                         const std::vector<core::rect<s32>>& panels)
{
    std::vector<PlacedLabel> placed;
    // Without a camera or a font nothing is placed.
    if (!camera || !font)
        return placed;
    const core::vector3df eye = camera->getAbsolutePosition();
    std::vector<Sighting> seen = sightings(labels, eye, camera->getFarValue());

    // Takes world positions straight to clip space for each centre.
    const core::matrix4 viewProjection = camera->getProjectionMatrix() * camera->getViewMatrix();
    // Element 5 is the projection's scale along screen y, used to size the disc.
    const f32 yScale = camera->getProjectionMatrix()[5];
    for (Sighting& body : seen)
    {
        bool hidden = false;
        // Every pair is tested, each body against every other sighting.
        for (const Sighting& other : seen)
            hidden = hidden || hiddenBehind(eye, body, other);
        body.placed = !hidden && placeAboveDisc(body, viewProjection, yScale, viewport,
                                                textSize(font, body.label->text));
    }

    // The larger body keeps its label where two would overlap; the nearer one on a tie.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Sighting& a, const Sighting& b)
                     {
                         if (a.radius != b.radius)
                             return a.radius > b.radius;
                         // A stable sort, so bodies equal in radius and distance keep the order of
                         // the labels.
                         return a.distance < b.distance;
                     });
    for (const Sighting& body : seen)
    {
        if (!body.placed)
            continue;
        // First come, first kept: a label is dropped when it touches any label already kept in the
        // sorted order.
        bool free = true;
        for (const PlacedLabel& kept : placed)
            free = free && !kept.area.isRectCollided(body.area);
        // A label is never written over, or under, the interface's panels and buttons.
        for (const core::rect<s32>& panel : panels)
            free = free && !panel.isRectCollided(body.area);
        if (free)
            placed.push_back(PlacedLabel{body.label, body.area});
    }
    return placed;
}

void drawBodyLabels()
{
    const BodyLabelSet& set = bodyLabelSet();
    // Nothing is drawn while labels are switched off or none are registered.
    if (!viewState().labelsVisible || set.labels.empty())
        return;
    gui::IGUIFont* font = set.fontOrBuiltIn();
    video::IVideoDriver* driver = gContext.videoDriver;
    const core::rect<s32> viewport = driver->getViewPort();
    std::vector<core::rect<s32>> panels;
    // The same slots the interface is laid out in, at the current size and scale.
    for (const InterfaceSlot& slot :
         interfaceSlots(gSettings.width, gSettings.height, gSettings.interfaceScale))
        panels.push_back(slot.area);
    const std::vector<PlacedLabel> placed = placeBodyLabels(
        set.labels, gContext.sceneManager->getActiveCamera(), viewport, font, panels);

    for (const PlacedLabel& entry : placed)
    {
        // The outline margin is taken off again, leaving the box the glyphs go in; the outline is
        // drawn around it.
        core::rect<s32> glyphs = entry.area;
        glyphs.UpperLeftCorner += core::position2d<s32>(TEXT_OUTLINE, TEXT_OUTLINE);
        glyphs.LowerRightCorner -= core::position2d<s32>(TEXT_OUTLINE, TEXT_OUTLINE);
        drawOutlinedText(font, entry.label->text, glyphs, video::SColor(255, 255, 255, 255),
                         viewport);
    }
}
