#include "measurer/GameMeasurer.h"

#include "core/appContext.h"
#include "core/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>

using namespace irr;

GameMeasurer& gameMeasurer()
{
    static GameMeasurer measurer;
    return measurer;
}

u32 measurerBodyCount()
{
    u32 count = 0;
    for (const BodyScaleRow& row : bodyScaleTable)
        count += row.picture ? 1 : 0;
    return count;
}

const BodyScaleRow& measurerBody(u32 i)
{
    for (const BodyScaleRow& row : bodyScaleTable)
    {
        if (row.picture && i-- == 0)
            return row;
    }
    return bodyScaleTable[BODY_SUN];
}

f32 measurerDistance(const BodyScaleRow& row)
{
    return row.millionKm * 1000.0f;
}

void GameMeasurer::init()
{
    root = nullptr;
    closeButton = nullptr;
    ruler = nullptr;
    scaleText = nullptr;
    net = nullptr;
    line = nullptr;
    pointerText = nullptr;
    dragging = false;
    dragStartX = 0;
    panAtDragStart = 0;
    panX = 0;
    zoom = 512;
    scale = 0;
    lastWheelTime = 0;
    wheelRun = 0;
    wheelDirection = 0;
    bodies.clear();
}

namespace
{

//! The zoom the view opens with.
constexpr f32 START_ZOOM = 512;
//! Distance (thousands of km) the window spans at the smallest zoom: beyond Pluto's farthest
//! point from the Sun, about 7,376,000.
constexpr f32 WIDEST_VIEW = 8000000;

f32 sunSizeOf(const core::array<GameMeasurer::Body>& bodies)
{
    return bodies.empty() ? bodyScaleTable[BODY_SUN].pictureSpan : bodies[0].size;
}

f32 windowWidth()
{
    return static_cast<f32>(std::max(gSettings.width, 1));
}

} // namespace

f32 GameMeasurer::minimumZoom() const
{
    // The window's width in pixels stands for width / (2 * scale) = width * sun / zoom.
    return windowWidth() * sunSizeOf(bodies) / WIDEST_VIEW;
}

f32 GameMeasurer::maximumZoom() const
{
    return std::max(windowWidth(), START_ZOOM);
}

void GameMeasurer::wheelStep(f32 wheel, s32 x, u32 now)
{
    // A held or spun wheel sends steps in quick succession: each quick step in the same
    // direction zooms by one single step more than the one before, up to a limit.
    const f32 direction = wheel > 0 ? 1.0f : (wheel < 0 ? -1.0f : 0.0f);
    const bool quick = wheelRun > 0 && direction == wheelDirection &&
                       now - lastWheelTime < MEASURER_HELD_WHEEL_INTERVAL;
    wheelRun = quick ? std::min(wheelRun + 1, MEASURER_MAX_WHEEL_RUN) : 1;
    wheelDirection = direction;
    lastWheelTime = now;

    // Zoom around the pointer: the column under it keeps showing the same distance.
    const f32 column = static_cast<f32>(x);
    panX = panX + column / (2 * scale);
    f32 next = zoom * std::pow(MEASURER_WHEEL_STEP, wheel * static_cast<f32>(wheelRun));
    if (!std::isfinite(next))
        next = wheel > 0 ? maximumZoom() : minimumZoom();
    zoom = std::min(std::max(next, minimumZoom()), maximumZoom());
    updateScale();
    panX = panX - column / (2 * scale);
    layout();
}

bool GameMeasurer::toScreenXChecked(f32 distance, s32& column) const
{
    const long double x = (static_cast<long double>(distance) - panX) * scale * 2;
    // Written so that NaN fails too; converting anything outside this range to s32 is undefined.
    if (!(x > -2147483649.0L && x < 2147483648.0L))
        return false;
    column = static_cast<s32>(x);
    return true;
}

s32 GameMeasurer::toScreenX(f32 distance) const
{
    s32 column = 0;
    if (toScreenXChecked(distance, column))
        return column;
    const long double x = (static_cast<long double>(distance) - panX) * scale * 2;
    if (std::isnan(x))
        return 0;
    return x < 0 ? INT32_MIN : INT32_MAX;
}

f32 GameMeasurer::toWorldX(s32 x) const
{
    return static_cast<f32>(x) / (2 * scale) + panX;
}

void GameMeasurer::updateScale()
{
    const f32 sunSize = bodies.empty() ? bodyScaleTable[BODY_SUN].pictureSpan : bodies[0].size;
    scale = zoom / (2 * sunSize);
    // The real length of the ruler's 640 pixels, in km.
    const f32 rulerLength = (sunSize / (zoom * 8)) * 5120000;
    if (scaleText)
        scaleText->setText(formatDistance(rulerLength).c_str());
    layout();
}

core::stringw formatDistance(f32 kilometres)
{
    // Room for the widest float in all three units.
    wchar_t text[256];
    const double x = kilometres;
    if (x < 100)
    {
        std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%.0lf m", x * 1000);
        return core::stringw(text);
    }
    wchar_t auPart[96] = L"";
    wchar_t lyPart[96] = L"";
    if (x > 149598)
        std::swprintf(auPart, sizeof(auPart) / sizeof(auPart[0]), L" (%.3lf au)", x / 149597872);
    if (x > 9460730880.0)
        std::swprintf(lyPart, sizeof(lyPart) / sizeof(lyPart[0]), L" (%.3lf ly)",
                      x / 9460730822656.0);
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%.0lf km%ls%ls", x, auPart, lyPart);
    return core::stringw(text);
}
