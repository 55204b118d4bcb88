/*
 * Parses the command line with CLI11 into plain settings and hands them to one of five paths: the
 * coverage check, the monkey, the tour, the campaign bot or a script. Coverage goes first and
 * boots no game; it works on census files alone. The other paths build their driver from the same
 * run settings, and their exit status passes through one lambda that adds the rule counts to a
 * file when asked. Those counts gather in a tally owned by the entry function and reached through
 * a pointer in the settings, so the driver must be gone before they are written. The paths that
 * run or check something end by printing one JSON summary to stdout, while details for a reader go
 * to stderr.
 */
#include "driver/program.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "driver/campaign/campaign_bot.h"
#include "driver/monkey.h"
#include "driver/rules_ran.h"
#include "driver/tour.h"
#include "engine/platform/window.h"

namespace playtest {

namespace {

// Flushing stderr first keeps this object last when both streams go to the same terminal or log.
// Called without an indent, dump gives a single line, with line breaks inside strings escaped, so
// a caller can parse the last line of stdout alone.
void PrintLast(const nlohmann::ordered_json& summary) {
    std::fflush(stderr);
    std::puts(summary.dump().c_str());
    std::fflush(stdout);
}

// Sends each message both to stderr, for a person, and into `failures`, for a program. The summary
// has the same basic keys as a real run with its counts at zero, so a reader of the JSON needs no
// special case for bad options.
int BadInput(const std::vector<std::string>& messages) {
    nlohmann::ordered_json failures = nlohmann::ordered_json::array();
    for (const std::string& message : messages) {
        std::fprintf(stderr, "playtest: %s\n", message.c_str());
        failures.push_back(message);
    }
    PrintLast({{"ok", false},
               {"errors", 0},
               {"warnings", 0},
               {"frames", 0},
               {"state_hash", ""},
               {"failures", std::move(failures)}});
    return 2;
}

// Runs the random play first and then, if that went well, has the bot win one more stage on the
// same driver, which shows that the game is still playable after it. `options` is a copy, so
// setting the stretch here leaves the caller's options alone.
int RunMonkey(const RunSettings& settings, const BootFn& boot, MonkeyOptions options, bool traceLastStage) {
    // Stretches of the bot's play come between the random actions, and the bot must still win a stage after.
    options.stretch = [](Driver& driver, std::mt19937&, int frames) {
        // A new bot is made for each stretch, so nothing the bot itself remembers carries over
        // from the last one; what goes on is the state of the game in the driver.
        campaign::CampaignBot(driver, {}).PlayFrames(frames);
    };
    Monkey monkey(settings, boot, options);
    MonkeyReport report = monkey.Run();
    // The bot's last stage needs a game to play and says nothing new about a run that has already
    // failed, so both are checked first.
    if (report.ok && monkey.driver().game() != nullptr) {
        campaign::CampaignBot bot(monkey.driver(), {.stages = 1, .trace = traceLastStage});
        if (!bot.Play()) {
            // The bot's failure is written into the monkey's own report, so the description, the
            // summary and the exit status below treat it like a failure during the random play.
            report.ok = false;
            report.failure = "afterwards the bot could not win a stage: " + bot.why();
        }
    }
    std::fprintf(stderr, "%s\n", report.Describe().c_str());
    // Read after the bot's stage, as that stage is played on this same driver.
    nlohmann::ordered_json summary = monkey.driver().Summary();
    // Both sides must agree: a clean monkey report with a driver summary that is not ok still
    // gives false, and so exit status 1.
    summary["ok"] = report.ok && summary["ok"].get<bool>();
    if (!report.ok)
        summary["failures"].push_back(report.Describe());
    summary["seed"] = report.seed;
    PrintLast(summary);
    return summary["ok"].get<bool>() ? 0 : 1;
}

// A missing pictures folder is refused before anything boots, with status 2; a tour that ran but
// is not ok gives 1.
int RunTourCommand(const RunSettings& settings, const BootFn& boot, const TourOptions& options) {
    if (settings.shotsFolder.empty())
        return BadInput({"tour: give the folder for its pictures with --shots DIR"});
    const TourReport report = RunTour(settings, boot, options);
    for (const std::string& shot : report.shots)
        std::fprintf(stderr, "playtest: tour: %s.png\n", shot.c_str());
    // Scenes or pictures missed and the failures met on the way share one list, the missed ones
    // first and marked by their prefix. It is printed to stderr before the summary, because
    // building the summary moves the list away.
    nlohmann::ordered_json failures = nlohmann::ordered_json::array();
    for (const std::string& missed : report.missed)
        failures.push_back("missed " + missed);
    for (const std::string& failure : report.failures)
        failures.push_back(failure);
    for (const auto& failure : failures)
        std::fprintf(stderr, "playtest: tour: %s\n", failure.get<std::string>().c_str());
    PrintLast({{"ok", report.ok()},
               {"errors", report.errors},
               {"warnings", report.warnings},
               {"frames", report.frames},
               {"state_hash", ""},
               {"failures", std::move(failures)},
               {"shots", report.shots}});
    return report.ok() ? 0 : 1;
}

// Merges the census files of several runs (files, or folders of *.json files) and checks the union against the list
// of rules known never to run in play.
int RunCoverage(const std::vector<std::string>& runs, const std::string& listFile, const std::string& unionFile) {
    // Every input adds to this one tally: a rule with 0 passes in one run and 3 in another counts
    // as run, with 3.
    engine::ecs::RuleTally ran;
    std::vector<std::filesystem::path> files;
    for (const std::string& run : runs) {
        // Whatever is not a folder is taken as a census file, whatever its extension; a path that
        // does not exist is then reported when it is read. Folders are searched one level deep.
        if (!std::filesystem::is_directory(run)) {
            files.emplace_back(run);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(run))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
    }
    if (files.empty())
        return BadInput({"coverage: no census file among the runs given"});
    // A folder gives its entries in no set order; sorting makes the first unreadable file, the one
    // reported, the same each time.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string error;
        if (!ReadRulesRanFile(file, ran, error))
            return BadInput({"coverage: " + error});
    }
    // The list is read before the union file is touched, so a wrong list path leaves an earlier
    // union as it was.
    std::ifstream list(listFile);
    if (!list)
        return BadInput({fmt::format("coverage: cannot read the list '{}'", listFile)});
    std::stringstream text;
    text << list.rdbuf();
    if (!unionFile.empty()) {
        std::string error;
        // The write below adds to a file that exists. Without this removal, checking the same runs
        // twice would turn a rule's 5 passes into 10.
        std::filesystem::remove(unionFile);
        if (!AddToRulesRanFile(ran, unionFile, error))
            return BadInput({"coverage: " + error});
    }
    // The same page is read twice: once for all listed names, once for those under the section of
    // work left, which may start to run without that being a failure.
    const CoverageCheck check = CheckCoverage(ran, ListedRules(text.str()), RulesLeftToReach(text.str()));
    nlohmann::ordered_json failures = nlohmann::ordered_json::array();
    for (const std::string& name : check.unexplained)
        failures.push_back(fmt::format("{} never ran in play and {} does not say why", name, listFile));
    for (const std::string& name : check.listedButRan)
        failures.push_back(fmt::format("{} is listed in {} as never running, but it ran", name, listFile));
    for (const std::string& name : check.listedButUnknown)
        failures.push_back(fmt::format("{} is listed in {}, but no list of the game holds it", name, listFile));
    for (const auto& failure : failures)
        std::fprintf(stderr, "playtest: coverage: %s\n", failure.get<std::string>().c_str());
    // These go to stderr alone and are not put among the failures: reaching such a rule is
    // progress, and the list is merely due a tidy.
    for (const std::string& name : check.nowReached)
        std::fprintf(stderr, "playtest: coverage: %s now runs in play; its entry under \"Not yet reached\" can go\n",
                     name.c_str());
    // Counts listed and unlisted rules alike, so it can be above zero though no rule is
    // unexplained. The run count printed beside it is the number of files: one folder holding
    // three files counts as three.
    std::size_t neverRan = 0;
    for (const auto& [name, passes] : ran.counts())
        neverRan += passes == 0 ? 1 : 0;
    std::fprintf(stderr, "playtest: coverage: %zu runs, %zu rules, %zu never ran\n", files.size(), ran.counts().size(),
                 neverRan);
    PrintLast({{"ok", check.ok()},
               {"errors", 0},
               {"warnings", 0},
               {"frames", 0},
               {"state_hash", ""},
               {"failures", std::move(failures)}});
    return check.ok() ? 0 : 1;
}

}  // namespace

// Works in a fixed order: declare options, parse, check the size, then choose the path. The game
// boots only after the options have been parsed and, for a script, its text too, so bad input
// there ends with status 2 and no game started.
int ProgramMain(int argc, char** argv, const BootFn& boot) {
    CLI::App app{"Runs the game with no display, as fast as it can, on a simulated clock."};
    app.footer(std::string("\n") + ScriptHelp() +
               "\nThe last line printed is one JSON object: ok, errors, warnings, frames, state_hash, failures.\n"
               "The exit status is 0 only when no step failed and no error was logged.");
    // The parser writes straight into these variables and those declared further down. Their
    // initial values are thus the defaults when an option is absent, and they must stay alive
    // until parsing is done.
    RunSettings settings;
    std::string size = "540x960";
    std::string scriptFile;
    int frames = 60;
    app.add_option("--seed", settings.seed, "the game's random seed")->capture_default_str();
    app.add_option("--data-dir", settings.dataFolder, "the player's data folder (default: a fresh temporary one)");
    app.add_option("--size", size, "the screen size in pixels, WxH")->capture_default_str();
    app.add_option("--shots", settings.shotsFolder, "turn offscreen drawing on and save shots into this folder");
    app.add_option("--adverts", settings.adverts, "how adverts answer: watch, close, fail or none")
        ->check(CLI::IsMember({"watch", "close", "fail", "none"}))
        ->capture_default_str();
    app.add_option("--consent", settings.consent, "the consent window: accept it as it shows, or ask")
        ->check(CLI::IsMember({"accept", "ask"}))
        ->capture_default_str();
    app.add_option("--locale", settings.locale, "the device's language and region, as hi-IN")->capture_default_str();
    app.add_flag("--debug", settings.debug, "a developer's run: the testers' panels and the keyboard");
    app.add_option("--audio-wav", settings.audioWav,
                   "write what the run sounds like (the mixer's output) to this WAV file as it plays");
    app.add_option("--assets", settings.assetsFolder, "the assets folder (default: found next to the program)");
    app.add_option("--frames", frames, "without a script: how many frames to run")->capture_default_str();
    std::string rulesRanFile;
    app.add_option("--rules-ran", rulesRanFile,
                   "count the passes each rule of the game's lists had work in, and add them to this file");
    // Options may come before or after the script's name.
    app.fallthrough();
    // A subcommand takes over the parent's fall-through setting when it is created, so the call
    // above has to come before this and the other subcommands. With it, `script FILE --seed 7`
    // still reaches the parent's --seed. No subcommand is required: without one the game runs for
    // --frames frames.
    CLI::App* script = app.add_subcommand("script", "play the steps of a script file");
    script->add_option("FILE", scriptFile, "the script, one step a line")->required();
    campaign::CampaignOptions campaignOptions;
    // The flag is the opposite of the option it sets; it is turned round just before the bot is
    // made.
    bool noBuying = false;
    CLI::App* campaignCommand =
        app.add_subcommand("campaign", "let the bot play on from the save by touch until it has won N more stages");
    campaignCommand->add_option("--stages", campaignOptions.stages, "stages to win")->capture_default_str();
    campaignCommand->add_flag("--no-buying", noBuying, "skip every purchase a stage can be won without");
    campaignCommand->add_flag("--trace", campaignOptions.trace, "print what the bot sets out to do as it plays");
    campaignCommand->add_flag("--counts", campaignOptions.counts,
                              "print a line for each stage won: its game and wall seconds, resident memory, entities "
                              "per context, scene objects and running tweens");
    MonkeyOptions monkeyOptions;
    CLI::App* monkey = app.add_subcommand(
        "monkey",
        "random taps, drags, focus loss, pauses, resizes, advert answers and restarts; stops at the first "
        "error, negative wallet or dead end and names its seed and frame");
    monkey->add_option("--minutes", monkeyOptions.minutes, "game minutes to play")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // Kept in a variable because --bonus-level names it as a requirement: giving that option
    // without --row is a parse error.
    CLI::Option* row =
        monkey
            ->add_option("--row", monkeyOptions.startRow, "start as a returning player saved on the stage of this row")
            ->check(CLI::NonNegativeNumber);
    monkey->add_option("--hero-level", monkeyOptions.heroLevel, "with --row, the hero's level in that save")
        ->check(CLI::PositiveNumber);
    monkey
        ->add_option("--bonus-level", monkeyOptions.bonusLevel, "with --row, start inside this bonus level of the list")
        ->check(CLI::NonNegativeNumber)
        ->needs(row);
    bool traceLastStage = false;
    monkey->add_flag("--trace", traceLastStage, "print what the bot sets out to do as it wins the last stage");
    TourOptions tourOptions;
    CLI::App* tour = app.add_subcommand(
        "tour",
        "play through every screen, window, main level, a large battle, the strikes, Blade Fury, a bonus level, "
        "the shop and the village from prepared saves, saving one picture of each into the --shots folder");
    tour->add_flag("--brief", tourOptions.brief, "only the first start's screens: a few pictures");
    // Names are checked while parsing, so a misspelt scene ends with status 2 rather than a tour
    // that shows nothing.
    tour->add_option("--scene", tourOptions.scenes, "only this scene (repeatable)")
        ->check(CLI::IsMember(TourSceneNames()));

    std::vector<std::string> coverageRuns;
    std::string coverageList;
    std::string coverageUnion;
    CLI::App* coverage = app.add_subcommand(
        "coverage", "merge the --rules-ran files of several runs and check that every rule that never ran is listed");
    coverage->add_option("RUNS", coverageRuns, "census files, or folders of them")->required();
    coverage->add_option("--list", coverageList, "the page of rules known never to run in play")->required();
    coverage->add_option("--union", coverageUnion, "also write the merged counts to this file");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Asking for help is a success and prints no JSON. CLI11 derives this exception from
        // ParseError, so its handler must stand first, or --help would be reported as bad input.
        std::puts(app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& error) {
        return BadInput({error.what()});
    }
    // The size is read as text and split here: the default 540x960 gives width 540 and height 960.
    const auto parsedSize = engine::ParseWindowSize(size);
    if (!parsedSize)
        return BadInput({fmt::format("--size '{}' is not WxH with positive numbers", size)});
    settings.width = parsedSize->width;
    settings.height = parsedSize->height;
    // Taken before the tally is set up, as this path runs no game and has no counts of its own to
    // record.
    if (coverage->parsed())
        return RunCoverage(coverageRuns, coverageList, coverageUnion);

    // The settings hold a bare pointer to this tally, so it is declared here, outside the scope of
    // any driver that counts into it.
    engine::ecs::RuleTally tally;
    if (!rulesRanFile.empty())
        settings.ruleTally = &tally;
    // The counts are added to the file whatever the run's outcome: a failed run still shows what it reached.
    const auto recorded = [&](int status) {
        // Without a file to write, or once the write succeeds, the status passes through
        // unchanged. A failed write turns 0 into 1 but keeps 1 or 2, so the first trouble is not
        // hidden. Its message goes to stderr, which leaves the JSON as the last line of stdout.
        std::string error;
        if (rulesRanFile.empty() || AddToRulesRanFile(tally, rulesRanFile, error))
            return status;
        std::fprintf(stderr, "playtest: --rules-ran: %s\n", error.c_str());
        return status == 0 ? 1 : status;
    };
    // The run is an argument, so it has returned, and its monkey and driver are destroyed, before
    // the counts are written.
    if (monkey->parsed())
        return recorded(RunMonkey(settings, boot, monkeyOptions, traceLastStage));
    if (tour->parsed())
        return recorded(RunTourCommand(settings, boot, tourOptions));

    Script steps;
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        if (!in)
            return BadInput({fmt::format("cannot read the script '{}'", scriptFile)});
        std::stringstream text;
        text << in.rdbuf();
        // The whole script is parsed before the game starts, and all its errors are reported
        // together, each with the file's name before it.
        steps = ParseScript(text.str());
        if (!steps.ok()) {
            std::vector<std::string> messages;
            for (const ScriptError& error : steps.errors)
                messages.push_back(fmt::format("{}: {}", scriptFile, error.message));
            return BadInput(messages);
        }
    } else {
        // With no script file the run is a single made-up step that waits `frames` frames, 60
        // unless told otherwise. The campaign passes here too but does not use the steps.
        steps.lines.push_back({0, "wait", WaitFrames{frames}});
    }

    // The driver goes, and the game with it, before the counts are written: its tear-down counts too.
    const int status = [&] {
        Driver driver(settings, boot);
        if (campaignCommand->parsed()) {
            campaignOptions.buying = !noBuying;
            bool won = false;
            // Stays null when the boot fails; going through its items then gives nothing, and the
            // summary is the driver's alone.
            nlohmann::ordered_json report;
            if (driver.Boot()) {
                campaign::CampaignBot bot(driver, campaignOptions);
                won = bot.Play();
                report = bot.Report();
                // A bot that won its stages has still not succeeded if the driver saw a failure on
                // the way, so `won` then follows the driver.
                if (!won)
                    std::fprintf(stderr, "playtest: campaign: %s\n", bot.why().c_str());
                else
                    won = driver.ok();
                if (!bot.why().empty())
                    report["stuck"] = bot.why();
            }
            for (const std::string& failure : driver.failures())
                std::fprintf(stderr, "playtest: %s\n", failure.c_str());
            nlohmann::ordered_json summary = driver.Summary();
            // `ok` is set before the bot's report is copied in, and the exit status is read after.
            // A report entry replaces a summary entry of the same name, so the report must not use
            // `ok` for anything else.
            summary["ok"] = won && summary["ok"].get<bool>();
            for (auto& [key, value] : report.items())
                summary[key] = value;
            PrintLast(summary);
            return summary["ok"].get<bool>() ? 0 : 1;
        }
        // A failed boot skips the script, but its failures and the summary are still printed.
        if (driver.Boot())
            driver.RunScript(steps);
        for (const std::string& failure : driver.failures())
            std::fprintf(stderr, "playtest: %s\n", failure.c_str());
        PrintLast(driver.Summary());
        return driver.ok() ? 0 : 1;
    }();
    return recorded(status);
}

}  // namespace playtest
