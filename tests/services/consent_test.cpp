// The consent flow: the window once per installation, the platform's wait, and the texts' language.
#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/scratch_preferences.h"
#include "root/app_test_support.h"
#include "services/consent/att_steps.h"
#include "services/consent/cmp_step.h"
#include "services/consent/consent_window_host.h"
#include "services/consent/gdpr_step.h"
#include "services/consent/init_step.h"
#include "services/consent/local_consent_platform.h"
#include "services/consent/settings_cmp_step.h"
#include "services/consent/tracking_permission.h"
#include "services/consent/user_consent_context.h"
#include "services/consent/user_consent_manager.h"

namespace {

// Runs the consent flow on a scratch preference store, frame by frame, answering its windows as a
// player would. Flow joins the shipped assets, a manager and some counters; tests that need other
// steps or another country write their own settings with AssetsWithSteps and build a manager on
// those. The store outlives a manager, so two managers on one store stand for two starts of the
// game. A test starts a flow or opens a screen, accepts it and then ticks, because a step notices
// the answer in a later frame. Step readiness, locale choice and button texts are checked without
// running a flow.
std::filesystem::path Assets() {
    static const std::filesystem::path assets = app_test::ShippedAssets();
    return assets;
}

struct Flow {
    // The grant callback captures this, so a Flow has to stay at the address where it was built.
    explicit Flow(engine::PreferenceStore& prefs)
        : resources(Assets()),
          manager(Lumbrel::UserConsentManager::Services{prefs, resources, nullptr, nullptr, false, false,
                                                        [this] { ++revenueGrants; }}) {}
    // Runs the flow to its end or until `frames` have passed.
    bool Run(int frames = 600) {
        // The flow may finish after Run has returned, so its flag lives as long as the flow.
        finished = false;
        // A flow that outlasts its frames keeps this callback, and a later Tick by the test may
        // still call it. That is why it writes to a member and not to a local of Run.
        manager.StartFlow([this] { finished = true; });
        for (int i = 0; i < frames && !finished; ++i) {
            manager.Tick(1.0f / 60.0f);
            if (manager.windowShowing())
                sawWindow = true;
            // The countdown moves just in frames that show a window, because && skips it
            // otherwise. With 30, the first thirty such frames count down and the thirty-first
            // accepts. The counter stays at or below zero from then on, so a further window is
            // accepted in the frame it is seen.
            if (manager.windowShowing() && acceptAfter-- <= 0)
                manager.AcceptWindow();
        }
        return finished;
    }
    // Declared before the manager because members are built in this order and the manager's
    // constructor is handed the resources.
    engine::Resources resources;
    Lumbrel::UserConsentManager manager;
    bool sawWindow = false;
    bool finished = false;
    int acceptAfter = 30;
    int revenueGrants = 0;
};

TEST(ConsentFlow, AFreshInstallShowsTheWindowUntilAcceptedAndNeverAgain) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    {
        Flow first(*prefs);
        // More than the 120 frames of the run, so Run cannot accept the window by itself.
        first.acceptAfter = 1000;
        EXPECT_FALSE(first.Run(120));  // the flow waits for the player
        EXPECT_TRUE(first.sawWindow);
        first.manager.AcceptWindow();
        // One second of frames, enough for the step to see the tap and for the platform's short
        // wait to pass.
        for (int i = 0; i < 60; ++i)
            first.manager.Tick(1.0f / 60.0f);
        EXPECT_FALSE(first.manager.running());
        EXPECT_TRUE(first.manager.GdprConsent());
        EXPECT_EQ(prefs->GetInt("cons"), 1);
        // Outside the platform's countries its consents are granted after a short wait.
        EXPECT_TRUE(first.manager.revenueConsentsGranted());
        // Counts calls of the callback, so granting twice would show up here even though the state
        // above would look the same.
        EXPECT_EQ(first.revenueGrants, 1);
    }
    // A new manager on the same store plays the next start of the game; what it knows of the first
    // one comes from the stored keys.
    Flow second(*prefs);
    EXPECT_TRUE(second.Run());
    EXPECT_FALSE(second.sawWindow);
    // Tells of this run alone, so it is false although the store says the window was accepted
    // earlier.
    EXPECT_FALSE(second.manager.IsGdprShownThisTime());
}

TEST(ConsentFlow, TheCmpButtonNeedsAReadyStatus) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    Flow flow(*prefs);
    // No flow was started, so the platform has given no ready status yet.
    EXPECT_FALSE(flow.manager.NeedShowCmpButton());
}

TEST(ConsentFlow, ASecondSettingsRequestWhileOneIsPendingReturnsAtOnce) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    Flow flow(*prefs);
    int done = 0;
    flow.manager.ShowCmpFromSettings([&done] { ++done; });
    flow.manager.ShowCmpFromSettings([&done] { ++done; });
    // The first request is still waiting for its screen, so this one call must come from the
    // second, whose callback runs inside ShowCmpFromSettings.
    EXPECT_EQ(done, 1);  // the second, turned away
    flow.manager.AcceptWindow();
    flow.manager.Tick(1.0f / 60.0f);  // the step sees the platform's answer in the next frame
    EXPECT_EQ(done, 2);
    EXPECT_EQ(prefs->GetInt("conscmp"), 1);
}

TEST(ConsentFlow, ARunEndingWhileTheSettingsScreenWaitsLeavesTheNextRunFreeToShowIt) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    int done = 0;
    {
        // The scope destroys the manager while its request is open. Its callback is not run, and
        // the mark of a pending request must go with the manager instead of staying in the store.
        Flow first(*prefs);
        first.manager.ShowCmpFromSettings([&done] { ++done; });
        EXPECT_EQ(done, 0);  // the run ends with the screen still waiting
    }
    Flow second(*prefs);
    second.manager.ShowCmpFromSettings([&done] { ++done; });
    // A request that is turned away calls back at once and would make this 1. Staying at 0 is what
    // shows that the screen is really up.
    EXPECT_EQ(done, 0);  // shown, not turned away
    second.manager.AcceptWindow();
    second.manager.Tick(1.0f / 60.0f);
    EXPECT_EQ(done, 1);
}

// What the platform has answered when a step is asked whether it is ready.
enum class Answer { None, NoConsents, Consents };

// One step and its expected readiness, with a column for each Answer in the order of that enum.
// The step is held by shared_ptr because an initializer list copies its elements, which a
// unique_ptr does not allow.
struct ReadinessCase {
    std::shared_ptr<Lumbrel::BaseStep> step;
    bool readyWithoutAnswer;
    bool readyWithoutConsents;
    bool readyWithConsents;
};

TEST(ConsentSteps, EachStepIsReadyByItsOwnRule) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    Lumbrel::UserConsentSettings settings;
    Lumbrel::ConsentWindowHost windows(settings, {});
    Lumbrel::LocalConsentPlatform platform(settings, windows);
    // The first three steps are ready whatever the platform has said, and the settings step waits
    // for actual consents. The two tracking steps are not ready in any of the three columns.
    const std::vector<ReadinessCase> cases = {
        {std::make_shared<Lumbrel::InitStep>(), true, true, true},
        {std::make_shared<Lumbrel::GdprStep>(), true, true, true},
        {std::make_shared<Lumbrel::CmpStep>(), true, true, true},
        {std::make_shared<Lumbrel::SettingsCmpStep>(), false, false, true},
        {std::make_shared<Lumbrel::AttStep>(), false, false, false},
        {std::make_shared<Lumbrel::PrewarmedAttStep>(), false, false, false},
    };
    for (const ReadinessCase& c : cases) {
        for (Answer answer : {Answer::None, Answer::NoConsents, Answer::Consents}) {
            // A new context for each pair of step and answer, so a status set for one check cannot
            // reach the next.
            Lumbrel::UserConsentContext context({*prefs, platform, windows});
            if (answer != Answer::None) {
                // A null status means no answer yet. A status with an empty consent list is an
                // answer without consents, and the settings step must treat the two alike.
                context.ConsentPlatformReadyStatus = std::make_unique<Lumbrel::PlatformReadyStatus>();
                if (answer == Answer::Consents)
                    context.ConsentPlatformReadyStatus->consents = {"local_storage"};
            }
            const bool expected = answer == Answer::None         ? c.readyWithoutAnswer
                                  : answer == Answer::NoConsents ? c.readyWithoutConsents
                                                                 : c.readyWithConsents;
            EXPECT_EQ(c.step->IsStepReadyToDo(context), expected)
                << c.step->TypeName() << " with answer " << static_cast<int>(answer);
        }
    }
}

// A data folder whose consent settings list the given steps.
std::filesystem::path AssetsWithSteps(const std::string& name, const std::string& steps,
                                      const std::string& platform = "") {
    const auto folder = app_test::FreshFolder(name);
    std::filesystem::create_directories(folder / "Configs/Services");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the folder is returned. The platform text is pasted in as it is and has to bring its
    // own trailing comma, or the JSON breaks.
    std::ofstream(folder / "Configs/Services/UserConsentSettings.json")
        << R"({"consentPlatformId": "local", "supportedCountryCodes": ["de"], )" << platform << R"("steps": )" << steps
        << "}";
    return folder;
}

TEST(ConsentSteps, TheFlowRunsTheListedStepsInTheirOrder) {
    auto shippedPrefs = engine::testing::ScratchPreferenceStore();
    Flow shipped(*shippedPrefs);
    std::vector<std::string> shippedNames;
    for (const auto& step : shipped.manager.settings().Steps())
        shippedNames.push_back(step->TypeName());
    // Pins the shipped settings: a step added, removed or moved there has to be changed here as
    // well.
    EXPECT_EQ(shippedNames, (std::vector<std::string>{"GdprStep", "CmpStep"}));

    // Puts the consent steps in the reverse of the shipped order with tracking steps between them,
    // so a fixed order in the code would not pass.
    engine::Resources resources(
        AssetsWithSteps("consent-order", R"(["AttStep", "CmpStep", "PrewarmedAttStep", "GdprStep"])"));
    auto prefs = engine::testing::ScratchPreferenceStore();
    // Marks the game's window as accepted already. Its step still starts and logs, but no window
    // holds up the loop below, which accepts none.
    prefs->SetInt("cons", 1);
    Lumbrel::UserConsentManager manager({*prefs, resources});
    // The lines that mark each step, in the order they are logged.
    const std::vector<std::string> marks = {"AttStep is skipped!", "CMP step waits for the consent platform",
                                            "PrewarmedAttStep is skipped!", "Gdpr step started",
                                            "Lumbrel flow finished!"};
    std::vector<std::string> seen;
    // Keeps lines that equal the prefix plus a mark in full, so other log output does not disturb
    // the recorded order.
    const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) {
        for (const std::string& mark : marks)
            if (text == Lumbrel::UserConsentManager::kLogPrefix + mark)
                seen.push_back(mark);
    });
    bool finished = false;
    manager.StartFlow([&finished] { finished = true; });
    for (int i = 0; i < 120 && !finished; ++i)
        manager.Tick(1.0f / 60.0f);
    // The listener holds references to locals of this test, so it has to be gone before they are.
    engine::Log::RemoveListener(listener);
    EXPECT_TRUE(finished);
    // Comparing whole lists checks the order and also that no step was left out or ran twice.
    EXPECT_EQ(seen, marks);
}

TEST(ConsentSteps, InAListedCountryThePlatformAsksAfterTheWindowAndItsAnswerIsKept) {
    // The settings list the country as "de" and the platform reports "DE", so the match must
    // ignore case.
    engine::Resources resources(AssetsWithSteps("consent-asks", R"(["GdprStep", "CmpStep"])",
                                                R"("localPlatformCountry": "DE", "localPlatformCollects": true, )"));
    auto prefs = engine::testing::ScratchPreferenceStore();
    Lumbrel::UserConsentManager manager({*prefs, resources});
    bool finished = false;
    manager.StartFlow([&finished] { finished = true; });
    int windows = 0;
    for (int i = 0; i < 120 && !finished; ++i) {
        manager.Tick(1.0f / 60.0f);
        if (manager.windowShowing()) {
            // Accepting in the same frame closes the window, so each window is counted once. One
            // that stayed up would push the count past 2.
            ++windows;
            manager.AcceptWindow();
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(windows, 2);  // the game's window, then the platform's
    EXPECT_EQ(prefs->GetInt("cons"), 1);
    EXPECT_EQ(prefs->GetInt("conscmp"), 1);
    EXPECT_TRUE(manager.IsCmpShownThisTime());
    EXPECT_EQ(manager.context().CmpConsents, (std::vector<std::string>{"local_storage"}));
    // The platform's answer holds local_storage alone, and that does not grant the revenue
    // consents, unlike the run outside the listed countries, where they are granted after the
    // wait.
    EXPECT_FALSE(manager.revenueConsentsGranted());
    // Now that a ready status exists in a listed country the button is needed; a manager whose
    // flow has not run says no.
    EXPECT_TRUE(manager.NeedShowCmpButton());
}

TEST(ConsentSteps, AStepListWithoutTheConsentStepsOrWithAnUnknownStepIsRefused) {
    // The first two lists each lack one of the required steps. The third has both, yet fails on
    // "Gdpr", so step names must match in full and an unknown one is not skipped.
    for (const char* steps : {R"(["GdprStep"])", R"(["CmpStep"])", R"(["GdprStep", "CmpStep", "Gdpr"])"}) {
        engine::Resources resources(AssetsWithSteps("consent-refused", steps));
        auto prefs = engine::testing::ScratchPreferenceStore();
        // The constructor itself throws, so a bad list is caught before any flow can start. The
        // list is printed to tell which of the three failed.
        EXPECT_THROW(Lumbrel::UserConsentManager({*prefs, resources}), std::runtime_error) << steps;
    }
}

// The languages on offer in their listed order, the locale the device reports, and the entry that
// must be chosen.
struct LocaleCase {
    std::vector<std::string> entries;
    std::string device;
    std::string picked;
};

class ConsentLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ConsentLanguageTest, TheDeviceLocalePicksItsEntry) {
    Lumbrel::UserConsentLocalization localization;
    // Just the codes matter to the choice, so the texts stay empty.
    for (const std::string& iso : GetParam().entries)
        localization.localizations.push_back({iso, iso, "", "", "", ""});
    const Lumbrel::UserConsentLanguage* picked = localization.Pick(GetParam().device);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->languageIso, GetParam().picked);
}

// In turn: an exact match wins over an earlier entry of the same language; "pt_BR", with an
// underscore and no entry of its own, falls back to the other Portuguese; an unlisted language
// gets en-US even when that is not the first entry; and extra parts after the region are ignored.
INSTANTIATE_TEST_SUITE_P(Locales, ConsentLanguageTest,
                         ::testing::Values(LocaleCase{{"en-US", "pt-PT", "pt-BR"}, "pt-BR", "pt-BR"},
                                           LocaleCase{{"en-US", "pt-PT"}, "pt_BR", "pt-PT"},
                                           LocaleCase{{"fr-FR", "en-US"}, "ja-JP", "en-US"},
                                           LocaleCase{{"en-US", "de-DE"}, "de-DE-x-test", "de-DE"}));

TEST(ConsentFlow, LongButtonTextsBreakAtTheirLastSpace) {
    // At 19 letters the text is too long, and its last space becomes the break. It is broken once:
    // the first line keeps its 16 letters.
    EXPECT_EQ(Lumbrel::BreakLongButtonText("Terms of service ok"), "Terms of service\nok");
    EXPECT_EQ(Lumbrel::BreakLongButtonText("Privacy policy"), "Privacy policy");
    // 9 digits, a space and 8 digits make 18, which is already long enough to break, while the 14
    // of "Privacy policy" are not.
    EXPECT_EQ(Lumbrel::BreakLongButtonText("123456789 12345678"), "123456789\n12345678");
    // Letters are counted, not bytes: fourteen Devanagari letters stay on one line.
    EXPECT_EQ(Lumbrel::BreakLongButtonText("सेवा की शर्तें"), "सेवा की शर्तें");
}

TEST(ConsentSteps, TheNeverShownPlatformScreenIsOfferedOnlyInAListedCountryBeforeAnyAnswer) {
    engine::Resources resources(AssetsWithSteps("consent-never-shown", R"(["GdprStep", "CmpStep"])",
                                                R"("localPlatformCountry": "DE", "localPlatformCollects": true, )"));
    auto prefs = engine::testing::ScratchPreferenceStore();
    // Skips the game's own window, so the one accepted in the loop is the platform's.
    prefs->SetInt("cons", 1);
    Lumbrel::UserConsentManager manager({*prefs, resources});
    EXPECT_FALSE(manager.CmpIsReadyButNotShown());  // no ready status yet
    bool finished = false;
    manager.StartFlow([&finished] { finished = true; });
    for (int i = 0; i < 120 && !finished; ++i) {
        manager.Tick(1.0f / 60.0f);
        if (manager.windowShowing())
            manager.AcceptWindow();
    }
    ASSERT_TRUE(finished);
    EXPECT_FALSE(manager.CmpIsReadyButNotShown());  // the flow's screen has answered
    int done = 0;
    manager.TryShowCmpIfNeverShown([&done] { ++done; });
    // An offer that does not apply calls back at once, so a caller waiting for the callback is not
    // left hanging; no window opens either.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(manager.windowShowing());

    // With the answer forgotten the step runs once more and shows the platform's screen.
    prefs->DeleteKey("conscmp");
    // The stored key is read anew for each question, so deleting it is enough to make the same
    // manager offer the screen again.
    EXPECT_TRUE(manager.CmpIsReadyButNotShown());
    manager.TryShowCmpIfNeverShown([&done] { ++done; });
    for (int i = 0; i < 10 && done < 2; ++i) {
        manager.Tick(1.0f / 60.0f);
        if (manager.windowShowing())
            manager.AcceptWindow();
    }
    EXPECT_EQ(done, 2);
    EXPECT_EQ(prefs->GetInt("conscmp"), 1);
    // One consent from the flow and one from this second showing: the new answer is added to the
    // list and does not replace it.
    EXPECT_EQ(manager.context().CmpConsents.size(), 2u);

    // Outside the listed countries it is never offered, answered or not.
    auto outsidePrefs = engine::testing::ScratchPreferenceStore();
    Flow outside(*outsidePrefs);
    ASSERT_TRUE(outside.Run());
    // The status is there, so the refusal on the next line comes from the country and not from a
    // missing answer.
    EXPECT_NE(outside.manager.context().ConsentPlatformReadyStatus, nullptr);
    EXPECT_FALSE(outside.manager.CmpIsReadyButNotShown());
}

// A device that asks the tracking question and answers it when the test says so.
struct AskingTracking final : Lumbrel::ITrackingPermission {
    bool IsAvailable() const override { return true; }
    Lumbrel::AttStatus Status() const override { return status; }
    // Keeps the callback instead of calling it, which lets a test look at the state between the
    // question and its answer.
    void Request(std::function<void(Lumbrel::AttStatus)> answered) override { pending = std::move(answered); }
    // Separate from the callback's argument: a test has to set this too if later status queries
    // should see the answer.
    Lumbrel::AttStatus status = Lumbrel::AttStatus::NotDetermined;
    std::function<void(Lumbrel::AttStatus)> pending;
};

TEST(ConsentTracking, ThisDeviceAsksNoTrackingQuestionAndStoresNoAnswer) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    Flow flow(*prefs);
    EXPECT_FALSE(flow.manager.IsIosAttVersion());
    EXPECT_EQ(flow.manager.CheckATTStatus(), Lumbrel::AttStatus::NotDetermined);
    std::vector<Lumbrel::AttStatus> answers;
    flow.manager.ShowAtt([&answers](Lumbrel::AttStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());  // never inside the call
    flow.manager.Tick(1.0f / 60.0f);
    // One frame would deliver the answer; the second shows that it is not delivered again.
    flow.manager.Tick(1.0f / 60.0f);
    EXPECT_EQ(answers, std::vector<Lumbrel::AttStatus>{Lumbrel::AttStatus::NotDetermined});
    // No question was asked, so nothing is stored and the run does not count as having shown it.
    EXPECT_FALSE(prefs->HasKey("consatt"));
    EXPECT_FALSE(flow.manager.context().IsAttShownThisTime());
}

TEST(ConsentTracking, ADeviceThatAsksStoresTheAnswerOnceItComes) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    engine::Resources resources(Assets());
    // Declared before the manager, which is given a pointer to it, and so destroyed after it.
    AskingTracking tracking;
    Lumbrel::UserConsentManager::Services services{*prefs, resources};
    services.tracking = &tracking;
    Lumbrel::UserConsentManager manager(services);
    EXPECT_TRUE(manager.IsIosAttVersion());
    Lumbrel::AttStatus heard = Lumbrel::AttStatus::NotDetermined;
    manager.ShowAtt([&heard](Lumbrel::AttStatus status) { heard = status; });
    // Counts as shown from the moment the question is asked, while the stored key waits for the
    // answer.
    EXPECT_TRUE(manager.context().IsAttShownThisTime());
    EXPECT_FALSE(prefs->HasKey("consatt"));  // not before the answer
    // Stops the test here if no callback was kept, since calling an empty std::function throws.
    ASSERT_TRUE(tracking.pending);
    // Set before the callback runs, as on a device whose status has changed by the time it
    // reports; CheckATTStatus returns it below.
    tracking.status = Lumbrel::AttStatus::Denied;
    tracking.pending(Lumbrel::AttStatus::Denied);
    EXPECT_EQ(heard, Lumbrel::AttStatus::Denied);
    // The key is 1 although the answer was Denied: it records that the question was answered, not
    // how.
    EXPECT_EQ(prefs->GetInt("consatt"), 1);
    EXPECT_EQ(manager.CheckATTStatus(), Lumbrel::AttStatus::Denied);
}

TEST(ConsentFlow, AGivenLanguageCodeBecomesTheCurrentLanguage) {
    auto prefs = engine::testing::ScratchPreferenceStore();
    Flow flow(*prefs);
    bool done = false;
    // The code is taken over as the window opens, so the language can be checked before anything
    // is accepted or ticked.
    flow.manager.ShowGdprUi(true, "fr-FR", [&done] { done = true; });
    EXPECT_EQ(flow.manager.localization().currentLanguage, "fr-FR");
    flow.manager.AcceptWindow();
    // The callback comes with the frame after the tap, not from AcceptWindow itself.
    flow.manager.Tick(1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(prefs->HasKey("cons"));  // from the settings the window only closes
    // Without a code the device's language (English here) chooses again.
    flow.manager.ShowGdprUi(true, "", [] {});
    EXPECT_EQ(flow.manager.localization().currentLanguage, "en-US");
}

}  // namespace
