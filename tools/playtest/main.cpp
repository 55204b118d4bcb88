// playtest: the game with no display, on a simulated clock, driven by a script.
#include "driver/application_session.h"
#include "driver/program.h"

int main(int argc, char** argv) {
    return playtest::ProgramMain(argc, argv,
                                 [](const engine::RuntimeOptions& options, const playtest::RunSettings& settings) {
                                     return std::make_unique<playtest::ApplicationSession>(options, settings);
                                 });
}
