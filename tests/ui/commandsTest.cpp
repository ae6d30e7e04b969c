/*
 * Tests the commands that interface buttons and keys trigger, using the InputTest fixture's
 * helpers for clicks, keys and event dispatch. Each test builds what it needs by adding objects to
 * the active map: sky boxes, meshes, a light named Sun, and cubes placed by addBodyUnder under a
 * chosen window point. The tests cover how ruler mode hides sky boxes and changes the clear colour
 * and the Sun's ambient light, the labels and galaxy toggles, the exit fade timed on the engine
 * timer, clicks on bodies opening their descriptions, the measurer taking input while it is open,
 * and clicks over interface elements not reaching the bodies behind them.
 */
#include "ui/commands.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "measurer/GameMeasurer.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/ui/dispatchFixture.h"
#include "ui/GameEventReceiver.h"
#include "ui/infoWindows.h"
#include "view/frame.h"
#include "view/hoverFollow.h"
#include "view/interface.h"
#include "view/modalWindows.h"
#include "view/viewState.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// Hands the object to activeMap and returns it, so tests can reach its node.
GameObject* addMapObject(const char* name, s32 kind, scene::ISceneNode* node)
{
    GameObject* object = new GameObject();
    object->name = name;
    object->kind = kind;
    object->node = node;
    activeMap->addObject(object);
    return object;
}

scene::ISceneNode* addSkyBox()
{
    // A sky box with no textures is enough for the visibility checks.
    return gContext.sceneManager->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr);
}

bool sameColour(const video::SColorf& a, const video::SColorf& b)
{
    // Compares all four components exactly.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void drawScene()
{
    gContext.videoDriver->beginScene(true, true, video::SColor(0));
    gContext.sceneManager->drawAll();
    gContext.videoDriver->endScene();
}

//! A cube of side 10 drawn 150 units behind a window position, as the flight camera sees it.
GameObject* addBodyUnder(const char* name, s32 x, s32 y)
{
    // Drawing first brings the flight camera up to date before the screen ray is cast from it; the
    // second draw updates the newly placed cube before later picking.
    drawScene();
    GameObject* body =
        addMapObject(name, KIND_MESH, gContext.sceneManager->addCubeSceneNode(10.0f));
    const core::line3df ray = gContext.collisionManager->getRayFromScreenCoordinates(
        core::position2d<s32>(x, y), viewState().flightCamera);
    // The cube's centre lies 150 units along the ray from its start, so the cube covers the chosen
    // window point.
    body->node->setPosition(ray.start + ray.getVector().normalize() * 150.0f);
    drawScene();
    return body;
}

} // namespace

TEST_F(InputTest, RulerTwiceGivesEverythingBackButTheClearColour)
{
    // A non-black clear colour with clearing on shows what the two toggles do to both settings.
    gSettings.clearColor = video::SColor(0xff647896);
    gSettings.clearBackBuffer = true;
    // Two sky boxes check that every sky-box object is hidden, not only the first; the mesh must
    // stay visible.
    scene::ISceneNode* skyA = addMapObject("Sky", KIND_SKYBOX, addSkyBox())->node;
    scene::ISceneNode* skyB = addMapObject("Galaxy sky", KIND_SKYBOX, addSkyBox())->node;
    scene::ISceneNode* mesh =
        addMapObject("Earth", KIND_MESH, gContext.sceneManager->addEmptySceneNode())->node;
    scene::ILightSceneNode* light = gContext.sceneManager->addLightSceneNode();
    // An unusual ambient colour makes it visible whether the original value is put back after the
    // second click.
    const video::SColorf ambient(0.1f, 0.2f, 0.3f, 0.4f);
    light->getLightData().AmbientColor = ambient;
    addMapObject("Sun", KIND_LIGHT, light);
    gui::IGUIButton* ruler = gContext.guiEnvironment->addButton(core::rect<s32>(342, 26, 422, 45),
                                                                nullptr, COMMAND_RULER, L"Ruler");

    clickElement(ruler);
    EXPECT_TRUE(viewState().rulerMode);
    EXPECT_TRUE(gSettings.clearBackBuffer);
    EXPECT_EQ(gSettings.clearColor, video::SColor(0xff000000));
    EXPECT_FALSE(skyA->isVisible());
    EXPECT_FALSE(skyB->isVisible());
    EXPECT_TRUE(mesh->isVisible());
    // While ruler mode is on, the Sun's ambient light becomes a flat grey of 0.25 with full alpha.
    EXPECT_TRUE(
        sameColour(light->getLightData().AmbientColor, video::SColorf(0.25f, 0.25f, 0.25f, 1.0f)));
    EXPECT_EQ(gContext.guiEnvironment->getFocus(), nullptr);

    clickElement(ruler);
    EXPECT_FALSE(viewState().rulerMode);
    // After the second click the clear colour stays black and clearing is off, although clearing
    // was on before.
    EXPECT_FALSE(gSettings.clearBackBuffer);
    EXPECT_EQ(gSettings.clearColor, video::SColor(0xff000000));
    EXPECT_TRUE(skyA->isVisible());
    EXPECT_TRUE(skyB->isVisible());
    EXPECT_TRUE(sameColour(light->getLightData().AmbientColor, ambient));
}

TEST_F(InputTest, RulerWithoutASunLightStillSwitchesTheView)
{
    scene::ISceneNode* sky = addMapObject("Sky", KIND_SKYBOX, addSkyBox())->node;

    // With no Sun object the click is still taken; the missing light is logged and the view
    // switches anyway.
    EXPECT_TRUE(dispatchEvent(buttonClickedEvent(gContext.guiEnvironment->addButton(
        core::rect<s32>(0, 0, 10, 10), nullptr, COMMAND_RULER))));
    EXPECT_TRUE(logged("ERROR: object Sun not found!"));
    EXPECT_TRUE(viewState().rulerMode);
    EXPECT_EQ(gSettings.clearColor, video::SColor(0xff000000));
    EXPECT_FALSE(sky->isVisible());

    // A "Sun" whose node is not a light is no light to change either.
    addMapObject("Sun", KIND_MESH, gContext.sceneManager->addEmptySceneNode());
    // Called directly to switch ruler mode back off.
    toggleRulerMode();
    EXPECT_FALSE(viewState().rulerMode);
    EXPECT_TRUE(sky->isVisible());
}

TEST_F(InputTest, LabelsButtonShowsThenHidesTheLabels)
{
    gui::IGUIButton* button = gContext.guiEnvironment->addButton(
        core::rect<s32>(174, 4, 254, 23), nullptr, COMMAND_LABELS, L"Labels");
    clickElement(button);
    EXPECT_TRUE(viewState().labelsVisible);
    clickElement(button);
    EXPECT_FALSE(viewState().labelsVisible);
}

TEST_F(InputTest, GalaxyButtonSwitchesTheActiveCameraAndBack)
{
    gui::IGUIButton* button = gContext.guiEnvironment->addButton(
        core::rect<s32>(258, 26, 338, 45), nullptr, COMMAND_GALAXY, L"Galaxy");

    clickElement(button);
    EXPECT_EQ(viewState().mode, ViewMode::Galaxy);
    // Galaxy mode makes the galaxy camera active and takes the focus from the button; the second
    // click makes the flight camera active again.
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().galaxyCamera);
    EXPECT_EQ(gContext.guiEnvironment->getFocus(), nullptr);

    clickElement(button);
    EXPECT_NE(viewState().mode, ViewMode::Galaxy);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
}

TEST_F(InputTest, ExitFadesForOneRealSecondThenClosesTheDevice)
{
    // A hidden fader, with the fade-in marked as started, gives the state the program has once its
    // start-up fade is over.
    interfaceTexts().fader = gContext.guiEnvironment->addInOutFader();
    interfaceTexts().fader->setVisible(false);
    fadeState().fadeInStarted = true;
    // The engine's timer, which the fader runs on, stays on real time at a day per second too.
    ASSERT_TRUE(postKey(KEY_KEY_3, true));
    gui::IGUIButton* exitButton = gContext.guiEnvironment->addButton(
        core::rect<s32>(6, 4, 86, 23), nullptr, COMMAND_EXIT, L"Exit");

    clickElement(exitButton);
    ASSERT_TRUE(fadeState().exitRequested);
    EXPECT_TRUE(interfaceTexts().fader->isVisible());

    // At 999 ms the one-second fade is not done and the device keeps running; two more
    // milliseconds, 1001 ms in all, finish it, and the next updateFader closes the device.
    gContext.timer->setTime(gContext.timer->getTime() + 999);
    updateFader();
    EXPECT_FALSE(interfaceTexts().fader->isReady());
    EXPECT_TRUE(device->run());

    gContext.timer->setTime(gContext.timer->getTime() + 2);
    EXPECT_TRUE(interfaceTexts().fader->isReady());
    updateFader();
    EXPECT_FALSE(device->run());
}

TEST_F(InputTest, ClickOnABodyShowsItsDescription)
{
    // Two keys let the body named "Earth clouds" open the description titled "Earth".
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();
    MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
    item.keyCount = 2;
    item.keys[0] = "Earth";
    item.keys[1] = "Earth clouds";
    item.title = "Earth";
    item.text = "The third planet\nfrom the Sun, caf\xe9 included.";
    addBodyUnder("Earth clouds", 400, 300);
    // "Rock" lies under another point and has no description.
    addBodyUnder("Rock", 400, 450);
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    // Counts only the root's direct children; a shown box would add a modal screen there.
    const u32 elementsBefore = root->getChildren().size();

    // On empty sky, or in mouse look, the click goes on to the interface.
    postClick(600, 150);
    EXPECT_EQ(root->getChildren().size(), elementsBefore);
    EXPECT_FALSE(modalWindowOpen());
    viewState().mouseLook = true;
    postClick(400, 300);
    EXPECT_FALSE(modalWindowOpen());

    // A body without a description absorbs the click and shows nothing.
    viewState().mouseLook = false;
    // Dispatching directly returns true: the click was taken by the body, though nothing was
    // shown.
    EXPECT_TRUE(dispatchEvent(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, 400, 450)));
    EXPECT_FALSE(modalWindowOpen());
    EXPECT_EQ(root->getChildren().size(), elementsBefore);

    const SEvent press = mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, 400, 300);
    EXPECT_TRUE(dispatchEvent(press));
    EXPECT_TRUE(modalWindowOpen());
    gui::IGUIElement* box = nullptr;
    // The message box is searched one level below the root's children, inside the screen that
    // holds it.
    for (gui::IGUIElement* screen : root->getChildren())
    {
        for (gui::IGUIElement* child : screen->getChildren())
        {
            if (child->getType() == gui::EGUIET_MESSAGE_BOX)
                box = child;
        }
    }
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->getText(), L"Earth");
    bool textShown = false;
    for (gui::IGUIElement* child : box->getChildren())
    {
        if (child->getType() == gui::EGUIET_STATIC_TEXT)
            textShown = textShown || core::stringw(child->getText()) ==
                                         L"The third planet\nfrom the Sun, caf\xe9 "
                                         L"included.";
    }
    EXPECT_TRUE(textShown) << "the text reaches the box with its byte 0xE9 as one character";

    // The press that follows while the box is open does not reach the body.
    EXPECT_FALSE(dispatchEvent(press));
}

TEST_F(InputTest, MeasurerTakesEveryEventUntilItCloses)
{
    interfaceTexts().fader = gContext.guiEnvironment->addInOutFader();
    gui::IGUIButton* measurer = gContext.guiEnvironment->addButton(
        core::rect<s32>(342, 4, 422, 23), nullptr, COMMAND_MEASURER, L"Measurer");

    clickElement(measurer);
    ASSERT_TRUE(gameMeasurer().isActive());
    EXPECT_TRUE(modalWindowOpen());

    // While the measurer is open, Escape and key 4 come back false and change nothing: no exit is
    // requested and the time rate is unchanged.
    EXPECT_FALSE(dispatchEvent(makeKeyEvent(KEY_ESCAPE, true)));
    EXPECT_FALSE(dispatchEvent(makeKeyEvent(KEY_KEY_4, true)));
    EXPECT_FALSE(fadeState().exitRequested);
    EXPECT_EQ(simulatedSecondsPerRealSecond(), MINUTE_PER_SECOND_RATE);

    ASSERT_NE(gameMeasurer().closeButton, nullptr);
    clickElement(gameMeasurer().closeButton);
    EXPECT_FALSE(gameMeasurer().isActive());
    EXPECT_FALSE(modalWindowOpen());

    // Once the measurer is closed, Escape requests the exit fade again.
    EXPECT_TRUE(postKey(KEY_ESCAPE, true));
    EXPECT_TRUE(fadeState().exitRequested);
}

TEST_F(InputTest, ClicksOverTheInterfaceNeverReachTheBodyBehindIt)
{
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();
    MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
    item.keyCount = 1;
    item.keys[0] = "Earth";
    item.title = "Earth";
    item.text = "The third planet";
    // The camera sees bodies behind the Ruler button and behind the System Information window.
    addBodyUnder("Earth", 382, 35);
    addBodyUnder("Earth", 300, 100);
    gui::IGUIButton* ruler = gContext.guiEnvironment->addButton(core::rect<s32>(342, 26, 422, 45),
                                                                nullptr, COMMAND_RULER, L"Ruler");
    toggleSystemInfo();
    ASSERT_NE(interfaceTexts().sysInfoText, nullptr);

    // The last frame still found a body under the cursor; the click comes after a move onto
    // the button, before the next frame.
    gContext.cursorControl->setPosition(400, 300);
    addBodyUnder("Earth", 400, 300);
    updateHoverPick();
    ASSERT_NE(viewState().hoveredObject, nullptr);
    clickElement(ruler);
    EXPECT_TRUE(viewState().rulerMode);
    EXPECT_FALSE(modalWindowOpen());

    // The window is not modal, yet it keeps clicks and the glow from the body behind it.
    postClick(300, 100);
    EXPECT_FALSE(modalWindowOpen());
    gContext.cursorControl->setPosition(300, 100);
    updateHoverPick();
    // Hovering over the window marks no body either.
    EXPECT_EQ(viewState().hoveredObject, nullptr);

    // Beside the window the scene answers again.
    postClick(400, 300);
    EXPECT_TRUE(modalWindowOpen());
}
