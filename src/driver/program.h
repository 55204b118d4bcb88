#pragma once
// The playtest program: reads its options, boots the game headless, plays a script and prints one JSON object as
// its last line. Exit status 0 only when nothing failed and no error was logged; 2 for bad options or script.

#include "driver/driver.h"

namespace playtest {

int ProgramMain(int argc, char** argv, const BootFn& boot);

}  // namespace playtest
