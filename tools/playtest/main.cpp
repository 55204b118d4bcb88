// playtest: the game with no display, on a simulated clock, driven by a script.
#include "ecs/contexts.h"
#include "root/driver/program.h"

namespace {

// Until the game's own boot is in, the driver runs the engine with the entity contexts alone, so scripts, hashes
// and restarts can be exercised already.
class EntitiesOnly final : public playtest::GameSession {
public:
    Contexts& contexts() override { return contexts_; }

private:
    Contexts contexts_;
    Contexts::Installation installation_{contexts_};
};

}  // namespace

int main(int argc, char** argv) {
    return playtest::ProgramMain(
        argc, argv, [](engine::Runtime&, const playtest::RunSettings&) { return std::make_unique<EntitiesOnly>(); });
}
