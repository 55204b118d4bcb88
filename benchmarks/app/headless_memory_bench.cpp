// Resident memory without drawing: the peak resident set of a headless `playtest campaign` run, in which the bot
// plays the first stages from a new install (base, battle, pick-ups, the next stage's load). The run is a child
// process, so nothing that the other benchmarks allocated counts. Its peak is read from its own /proc status while
// it runs: the kernel's figure for a reaped child also holds what the parent had resident when the child started.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The high-water mark of a running process's resident set in kilobytes, 0 once it is gone.
long PeakKilobytesOf(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The child's peak resident set in megabytes; throws when it fails.
double PeakMegabytesOf(std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("could not start " + command[0]);
    long peak = 0;
    int status = 0;
    // The mark only grows, so the last reading before the end is the peak, short of the last few milliseconds.
    while (waitpid(child, &status, WNOHANG) == 0) {
        peak = std::max(peak, PeakKilobytesOf(child));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed");
    return static_cast<double>(peak) / 1024.0;
}

void BM_HeadlessPeakMemory(benchmark::State& state) {
    const fs::path playtest = fs::read_symlink("/proc/self/exe").parent_path() / "playtest";
    const std::string stages = std::to_string(state.range(0));
    double peak = 0;
    for (auto _ : state)
        peak = PeakMegabytesOf({playtest.string(), "campaign", "--stages", stages});
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_HeadlessPeakMemory)->Name("app/headless_peak_memory")->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
