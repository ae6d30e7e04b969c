/*
 * Holds the one view state and switches the active camera by mode, setting the mode only after its
 * camera becomes active.
 */
#include "view/viewState.h"

#include "core/appContext.h"

using namespace irr;

ViewState& viewState()
{
    static ViewState state;
    return state;
}

bool activateViewCamera(ViewMode mode)
{
    const ViewState& state = viewState();
    scene::ICameraSceneNode* camera = nullptr;
    switch (mode)
    {
    case ViewMode::Solar:
        camera = state.flightCamera;
        break;
    case ViewMode::Galaxy:
        camera = state.galaxyCamera;
        break;
    case ViewMode::Orrery:
        camera = state.orreryCamera;
        break;
    }
    // A camera not yet made leaves camera and mode as they were.
    if (!camera || !gContext.sceneManager)
        return false;
    gContext.sceneManager->setActiveCamera(camera);
    viewState().mode = mode;
    return true;
}
