#pragma once

//! Restyles the skin and adds the panels, banner, buttons, speed panels and fader.
void buildInterface();
