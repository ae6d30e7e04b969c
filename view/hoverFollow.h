#pragma once

//! Makes the body under the cursor glow and remembers it for a click.
void updateHoverPick();
//! Keeps the flight camera on and aimed at the bodies chosen in the Camera window.
void updateCameraFollow();
