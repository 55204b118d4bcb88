// Flagstead: the desktop entry point. Opens the window, plays the boot scene and then the game, and saves on the
// way out, whether the window is closed or the process is asked to end.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>

#include "engine/platform/window.h"
#include "root/application.h"

namespace {

std::atomic<bool> terminationRequested{false};

void OnTerminationSignal(int) {
    terminationRequested.store(true);
}

constexpr const char* kVersion = "1.0";

// Runs the game; what escapes it is an error the game could not go on from.
int Run(int argc, char** argv) {
    CLI::App cli{"Flagstead"};
    std::string dataDir;
    std::string size = "540x960";
    bool debug = false;
    cli.add_option("--data-dir", dataDir, "Folder for the saved game (default: the user's data folder)");
    cli.add_option("--size", size, "Window size as WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--debug", debug, "Debug build: debug tools and keyboard");
    cli.set_version_flag("--version", kVersion);
    CLI11_PARSE(cli, argc, argv);

    ApplicationOptions options;
    auto windowSize = engine::ParseWindowSize(size);
    if (!windowSize) {
        std::fprintf(stderr, "flagstead: --size wants WIDTHxHEIGHT with both above 0, not \"%s\"\n", size.c_str());
        return 2;
    }
    options.runtime.window.size = *windowSize;
    options.runtime.dataFolder = dataDir;
    options.debug = debug;

    auto app = Application::Create(options);
    if (!app) {
        std::fprintf(stderr, "flagstead: %s\n", app.error().message.c_str());
        return 1;
    }
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);

    Application& game = *app.value();
    game.Boot();
    while (!terminationRequested.load() && game.RunFrame()) {
    }
    game.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "flagstead: %s\n", error.what());
        return 1;
    }
}
