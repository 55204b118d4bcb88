// playtest: the game with no display, on a simulated clock, driven by a script.
#include "root/driver/program.h"

int main(int argc, char** argv) {
    // Until the game's own boot is in, the driver runs the engine with the entity contexts alone, so scripts,
    // hashes and restarts can be exercised already.
    return playtest::ProgramMain(argc, argv, [](const engine::RuntimeOptions& options, const playtest::RunSettings&) {
        return std::make_unique<playtest::RuntimeSession>(options);
    });
}
