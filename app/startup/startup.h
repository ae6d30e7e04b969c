#pragma once

//! Start-up, main loop and shutdown of the whole program; the process exit status.
int runHeliovista();
