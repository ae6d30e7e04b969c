#include "core/appContext.h"
#include "core/commandIds.h"
#include "core/interfaceScale.h"
#include "core/settings.h"
#include "measurer/GameMeasurer.h"

#include <cmath>
#include <vector>

using namespace irr;

namespace
{
// The main panel's "Measurer" button; the view's "Close" button takes its place.
const core::rect<s32> MEASURER_BUTTON_RECT(342, 4, 422, 23);

// Picture edges stay within this distance of the origin, so that the engine's width and height
// of a rectangle (right minus left) cannot overflow.
constexpr double MAX_PICTURE_COORDINATE = 1073741823.0;

bool fitsPictureRange(double value)
{
    return value >= -MAX_PICTURE_COORDINATE && value <= MAX_PICTURE_COORDINATE;
}

gui::IGUIFont* measurerFont()
{
    gui::IGUIEnvironment* environment = gContext.guiEnvironment;
    gui::IGUIFont* font = nullptr;
    if (gui::IGUISkin* skin = environment->getSkin())
        font = skin->getFont();
    if (!font)
        font = environment->getBuiltInFont();
    return font;
}

void setVisibleIfAny(gui::IGUIElement* element, bool visible)
{
    if (element)
        element->setVisible(visible);
}

// A label's text and place on its row: centred on its column while it fits the screen, else
// with an arrow towards the body and against the edge it would cross.
struct FittedLabel
{
    core::stringw text;
    s32 left = 0;
    s32 width = 0;
    s32 height = 0;
};

FittedLabel fitLabel(gui::IGUIFont* font, const core::stringw& name, s32 x, s64 screenWidth)
{
    FittedLabel fitted;
    fitted.text = name;
    bool arrowAdded = false;
    for (;;)
    {
        // The font's dimensions are unsigned, the column may be far off screen: widen first.
        const core::dimension2d<u32> size = font->getDimension(fitted.text.c_str());
        const s64 width = static_cast<s64>(size.Width);
        s64 left = x - width / 2;
        if (left < 0)
        {
            if (!arrowAdded)
            {
                fitted.text = core::stringw(L"<-") + fitted.text;
                arrowAdded = true;
                continue;
            }
            left = 0;
        }
        if (left + width > screenWidth)
        {
            if (!arrowAdded)
            {
                fitted.text += L"->";
                arrowAdded = true;
                continue;
            }
            left = screenWidth - width;
        }
        // Now tied to the screen edges, so every value fits in s32.
        fitted.left = static_cast<s32>(left);
        fitted.width = static_cast<s32>(width);
        fitted.height = static_cast<s32>(size.Height);
        return fitted;
    }
}
// The label rows from the top down: each label takes the first row where it keeps a small gap
// to every label already there, so labels of bodies close together (or all pushed to one edge)
// stack downward in body order instead of running into each other.
class LabelRows
{
public:
    //! Index of the row the span [left, left + width) goes to.
    s32 place(s32 left, s32 width)
    {
        const s32 right = left + width;
        for (u32 row = 0;; ++row)
        {
            if (row == taken.size())
                taken.emplace_back();
            bool free = true;
            for (const Span& span : taken[row])
                free = free && (right + LABEL_GAP <= span.left || span.right + LABEL_GAP <= left);
            if (free)
            {
                taken[row].push_back({left, right});
                return static_cast<s32>(row);
            }
        }
    }

private:
    //! Pixels kept free between two labels on one row.
    static constexpr s32 LABEL_GAP = 6;
    struct Span
    {
        s32 left;
        s32 right;
    };
    std::vector<std::vector<Span>> taken;
};

} // namespace

void GameMeasurer::open()
{
    if (root)
        return;
    gui::IGUIEnvironment* environment = gContext.guiEnvironment;
    video::IVideoDriver* driver = gContext.videoDriver;
    const s32 w = gSettings.width;
    const s32 h = gSettings.height;

    root = environment->addImage(core::rect<s32>(0, 0, w, h), nullptr, -1);
    if (!root)
        return;
    gContext.sceneManager->getRootSceneNode()->setVisible(false);
    root->setScaleImage(true);
    root->setImage(driver->getTexture("media_measurer/space.png"));

    bodies.clear();
    for (u32 i = 0; i < measurerBodyCount(); ++i)
    {
        const BodyScaleRow& row = measurerBody(i);
        addBody(core::stringw(row.name), row.picture, row.pictureSpan, measurerDistance(row));
    }

    // The 1024-pixel wide ruler and line are centred; on narrow windows they overhang. The grid
    // is laid side by side from the centred copy, so it covers the whole width and its lines
    // stay where the ruler's marks are. Offsets from the edges grow with the interface scale,
    // and the bottom lines are as tall as the font needs.
    const s32 left = (w - 1024) / 2;
    const s32 lineHeight = static_cast<s32>(measurerFont()->getDimension(L"Qq").Height);
    const s32 hintTop = h - scaledPixels(8) - 2 * lineHeight - 4;
    environment->addStaticText(L"[i] Hold left mouse button and drag to navigate\n"
                               L"[i] Use mouse wheel to zoom in/out",
                               core::rect<s32>(12, hintTop, w - 12, h - scaledPixels(4)), false,
                               true, root, -1, false);
    const s32 scaleTop = hintTop - lineHeight - scaledPixels(4);
    const s32 rulerTop = scaleTop - scaledPixels(40);
    ruler = environment->addImage(driver->getTexture("media_gui/gui_measurer_ruler.png"),
                                  core::position2d<s32>(left, rulerTop), true, root, -1);
    video::ITexture* grid = driver->getTexture("media_gui/gui_measurer_net.png");
    const s32 gridTop = scaledPixels(64);
    const s32 gridBottom = rulerTop + scaledPixels(20);
    const s32 before = (left + 1023) / 1024;
    for (s32 k = -before; left + k * 1024 < w; ++k)
    {
        gui::IGUIImage* copy = environment->addImage(
            grid, core::position2d<s32>(left + k * 1024, gridTop), true, root, -1);
        if (!copy)
            continue;
        copy->setScaleImage(true);
        copy->setRelativePosition(
            core::rect<s32>(left + k * 1024, gridTop, left + (k + 1) * 1024, gridBottom));
        if (k == 0)
            net = copy;
    }
    line = environment->addImage(driver->getTexture("media_gui/gui_measurer_line.png"),
                                 core::position2d<s32>(left, h / 2), true, root, -1);

    scaleText = environment->addStaticText(
        L"", core::rect<s32>(16, scaleTop, w - 16, scaleTop + lineHeight + 2), false, true, root,
        -1, false);
    scaleText->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
    gui::IGUIStaticText* caption = environment->addStaticText(
        L"Mouse Pointing At", core::rect<s32>(16, hintTop, w - 12, hintTop + lineHeight + 2), false,
        false, root, -1, false);
    caption->setTextAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);
    pointerText = environment->addStaticText(
        L"0", core::rect<s32>(16, hintTop + lineHeight + 2, w - 12, h - scaledPixels(4)), false,
        false, root, -1, false);
    pointerText->setTextAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);

    // Only the main panel's own button counts, not a deeper element that shares the id.
    gui::IGUIElement* measurerButton =
        environment->getRootGUIElement()->getElementFromId(COMMAND_MEASURER, false);
    const core::rect<s32> closeRect =
        measurerButton ? measurerButton->getRelativePosition() : MEASURER_BUTTON_RECT;
    closeButton = environment->addButton(closeRect, nullptr, -1, L"Close", L"Exit Measurer");

    updateScale();
}

void GameMeasurer::addBody(const core::stringw& name, const io::path& picture, f32 size,
                           f32 distance)
{
    gui::IGUIEnvironment* environment = gContext.guiEnvironment;
    Body body;
    body.name = name;
    body.size = size;
    body.distance = distance;
    // The pictures carry their own alpha around each disc.
    video::ITexture* texture = gContext.videoDriver->getTexture(picture);
    body.image = environment->addImage(texture, core::position2d<s32>(0, 0), true, root, -1);
    body.image->setScaleImage(true);
    body.label = environment->addStaticText(name.c_str(), core::rect<s32>(0, 0, 0, 0), false, false,
                                            root, -1, false);
    body.label->setOverrideColor(video::SColor(0x80FFFFFF));
    body.label->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
    bodies.push_back(body);
}

void GameMeasurer::layout()
{
    if (!root)
        return;
    gui::IGUIFont* font = measurerFont();
    if (!font)
        return;
    const s64 screenWidth = gSettings.width;
    const s32 lineHeight = static_cast<s32>(font->getDimension(L"Qq").Height);
    LabelRows rows;
    const f32 cy = gSettings.height * 0.5f;

    for (u32 i = 0; i < bodies.size(); ++i)
    {
        Body& body = bodies[i];
        s32 x = 0;
        if (!toScreenXChecked(body.distance, x))
        {
            // Beyond the 32-bit column range the body is not placed until it comes back.
            setVisibleIfAny(body.image, false);
            setVisibleIfAny(body.label, false);
            continue;
        }

        const f32 r = body.size * scale;
        const double left = static_cast<double>(x) - r;
        const double top = static_cast<double>(cy) - r;
        const double right = static_cast<double>(x) + r + 1;
        const double bottom = static_cast<double>(cy) + r + 1;
        if (body.image)
        {
            const bool fits = fitsPictureRange(left) && fitsPictureRange(top) &&
                              fitsPictureRange(right) && fitsPictureRange(bottom);
            if (fits)
                body.image->setRelativePosition(
                    core::rect<s32>(static_cast<s32>(left), static_cast<s32>(top),
                                    static_cast<s32>(right), static_cast<s32>(bottom)));
            body.image->setVisible(fits);
        }

        const FittedLabel fitted = fitLabel(font, body.name, x, screenWidth);
        const core::stringw& text = fitted.text;
        const s32 row = scaledPixels(32) + rows.place(fitted.left, fitted.width) * lineHeight;

        if (body.label)
        {
            body.label->setRelativePosition(
                core::rect<s32>(fitted.left, row, fitted.left + fitted.width, row + fitted.height));
            body.label->setText(text.c_str());
            body.label->setVisible(true);
        }
    }
}

bool GameMeasurer::handleEvent(const SEvent& event)
{
    if (!isActive())
        return false;

    if (event.EventType == EET_GUI_EVENT)
    {
        if (closeButton && event.GUIEvent.Caller == closeButton &&
            event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED)
        {
            close();
            return true;
        }
        return false;
    }
    if (event.EventType != EET_MOUSE_INPUT_EVENT)
        return false;

    const SEvent::SMouseInput& mouse = event.MouseInput;
    switch (mouse.Event)
    {
    case EMIE_LMOUSE_PRESSED_DOWN:
        // A name (an arrowed one stands for a body off screen) brings its body into the middle.
        for (u32 i = 0; i < bodies.size(); ++i)
        {
            if (bodies[i].label && bodies[i].label->isVisible() &&
                bodies[i].label->getAbsolutePosition().isPointInside(
                    core::position2d<s32>(mouse.X, mouse.Y)))
            {
                centreOn(bodies[i]);
                showPointer(mouse.X);
                return true;
            }
        }
        dragging = true;
        dragStartX = mouse.X;
        panAtDragStart = panX;
        break;
    case EMIE_LMOUSE_LEFT_UP:
        dragging = false;
        break;
    case EMIE_MOUSE_MOVED:
        if (dragging)
        {
            // Widened: the difference of two columns need not fit in s32.
            const f32 moved = static_cast<f32>(static_cast<s64>(mouse.X) - dragStartX);
            panX = panAtDragStart - moved / (2 * scale);
            layout();
        }
        else
        {
            showPointer(mouse.X);
        }
        break;
    case EMIE_MOUSE_WHEEL:
        // Held steps are told apart on the real clock: the virtual one runs at the time speed.
        wheelStep(mouse.Wheel, mouse.X, gContext.timer ? gContext.timer->getRealTime() : 0);
        // The distance under the pointer changed with the zoom, though the pointer did not move.
        showPointer(mouse.X);
        break;
    default:
        break;
    }
    return false;
}

void GameMeasurer::showPointer(s32 x)
{
    // toWorldX gives thousands of km; the read-out is in km.
    if (pointerText)
        pointerText->setText(formatDistance(std::fabs(toWorldX(x)) * 1000).c_str());
}

void GameMeasurer::centreOn(const Body& body)
{
    panX = body.distance - static_cast<f32>(gSettings.width) / (4 * scale);
    layout();
}

void GameMeasurer::close()
{
    if (closeButton)
    {
        closeButton->remove();
        closeButton = nullptr;
    }
    if (root)
    {
        root->remove();
        root = nullptr;
    }
    // The elements below went with the background; keep no handles to them.
    ruler = nullptr;
    scaleText = nullptr;
    net = nullptr;
    line = nullptr;
    pointerText = nullptr;
    for (u32 i = 0; i < bodies.size(); ++i)
    {
        bodies[i].label = nullptr;
        bodies[i].image = nullptr;
    }
    dragging = false;
    gContext.sceneManager->getRootSceneNode()->setVisible(true);
}
