#include "view/viewState.h"

#include "core/appContext.h"
#include "core/globals.h"

using namespace irr;

ViewState& viewState()
{
    static ViewState state;
    return state;
}

bool activateViewCamera(ViewMode mode)
{
    scene::ICameraSceneNode* camera = nullptr;
    switch (mode)
    {
    case ViewMode::Solar:
        camera = flightCamera;
        break;
    case ViewMode::Galaxy:
        camera = galaxyCamera;
        break;
    case ViewMode::Orrery:
        camera = orreryCamera;
        break;
    }
    if (!camera || !gContext.sceneManager)
        return false;
    gContext.sceneManager->setActiveCamera(camera);
    viewState().mode = mode;
    return true;
}
