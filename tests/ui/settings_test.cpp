// The settings window: it stops the game while open, its switches reach the feedback entity and are kept across
// runs, and the rate-us window marks the game as rated.
#include <optional>
#include <vector>

#include "core/app/app_run.h"
#include "core/common/core_test_support.h"
#include "core/common/time_stopper_systems.h"
#include "core/storage/data_storage_systems.h"
#include "engine/ecs/members.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "root/app_test_support.h"
#include "services/consent/user_consent_manager.h"
#include "ui/settings/rate_us_view.h"
#include "ui/settings/settings_systems.h"
#include "ui/settings/settings_views.h"

namespace core_test {
namespace {

// Boot() runs in the constructor, so a test begins with one run already up, and a test of
// restarting calls it again. The view pointers then refer to the newest run's objects.
class SettingsTest : public CoreTest {
protected:
    SettingsTest() { Boot(); }

    // One run of the interface over the shared preference store; a second call is a restart.
    void Boot() {
        // The preference store is left alone here, which is what lets a saved setting reach the
        // next run. Entity handles from before the reset are stale, so the feedback entity and the
        // views' entities are made anew below.
        contexts.Reset();
        systems = std::make_unique<engine::ecs::Systems>();
        systems->Add<DataStorageGroupSystems>(contexts.game, contexts.ui, *prefs);
        systems->Add<UiTimeStopperProcessingSystem>(contexts.ui, contexts.game, clock);
        systems->Add<SettingsSystems>(contexts.game, contexts.ui);
        systems->Add<RateUsSystems>(contexts.game, contexts.ui);
        systems->Initialize();
        contexts.state.CreateEntity().isStaticAppState(true);
        feedback = contexts.game.CreateEntity();
        // Both switches start on, so an off state seen after a restart has come from the saved
        // preference and not from this entity.
        feedback.AddSoundsFeedbackActivity(true);
        feedback.AddVibrationFeedbackActivity(true);

        engine::SceneObject& canvas = MakeCanvas().object();
        opener = &Button(canvas, "Open");
        button = &View<SettingsButton>(canvas, "SettingsButton");
        button->OpeningButton = opener;
        screen = &View<SettingsScreen>(canvas, "SettingsScreen");
        closer = &Button(screen->object(), "Close");
        screen->ClosingButton = closer;
        screen->RateUs = &Button(screen->object(), "RateUs");
        screen->RatedMark = &world.CreateObject("RatedMark", &screen->object().transform());
        sound = &View<SoundsSettingView>(canvas, "Sound");
        sound->_onButton = &Button(sound->object(), "On");
        sound->_offButton = &Button(sound->object(), "Off");
        rateUs = &View<RateUsView>(canvas, "RateUs");
        engine::SceneObject& stars = world.CreateObject("Stars", &rateUs->object().transform());
        // child(i) has to be the star just made, so nothing else may be put under Stars before or
        // during this loop.
        for (int i = 0; i < 5; ++i) {
            Button(stars, "Star");
            stars.transform().child(i).object().AddBehaviour<engine::UiImage>();
        }
        rateUs->StarsParent = &stars;
        rateUs->ButtonRateUs = &Button(rateUs->object(), "Rate");
        // Binding comes last, once the buttons, stars and mark have been assigned. There is no
        // schema in this fixture to bind the views, so each is given a UI entity of its own here.
        for (MonoBehAdvUi* view : std::initializer_list<MonoBehAdvUi*>{screen, rateUs, button, sound})
            view->Init(contexts.ui.CreateEntity());
        Frame(*systems);
    }

    engine::UiButton& Button(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& object = world.CreateObject(name, &parent.transform());
        object.AddBehaviour<engine::UiRect>();
        return object.AddBehaviour<engine::UiButton>();
    }
    template <class V>
    V& View(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& object = world.CreateObject(name, &parent.transform());
        object.AddBehaviour<engine::UiRect>();
        return object.AddBehaviour<V>();
    }

    std::unique_ptr<engine::ecs::Systems> systems;
    GameEntity feedback;
    engine::UiButton* opener = nullptr;
    engine::UiButton* closer = nullptr;
    SettingsButton* button = nullptr;
    SettingsScreen* screen = nullptr;
    SoundsSettingView* sound = nullptr;
    RateUsView* rateUs = nullptr;
};

TEST_F(SettingsTest, OpeningStopsTheGameAndHidesTheButtonUntilClosed) {
    EXPECT_FALSE(screen->object().activeSelf());
    opener->Click();
    Frame(*systems);
    Frame(*systems);  // the time stopper rule runs before the interface, so the game stops a frame later
    EXPECT_TRUE(screen->object().activeSelf());
    EXPECT_FALSE(button->object().activeSelf());
    EXPECT_EQ(clock.timeScale(), 0.0f);
    closer->Click();
    Frame(*systems);
    Frame(*systems);
    EXPECT_FALSE(screen->object().activeSelf());
    EXPECT_TRUE(button->object().activeSelf());
    EXPECT_EQ(clock.timeScale(), 1.0f);
}

TEST_F(SettingsTest, SoundOffReachesTheFeedbacksAndSurvivesARestart) {
    EXPECT_TRUE(sound->_onButton->object().activeSelf()) << "a first start has sound on";
    // The on button is the one showing while sound is on; pressing it turns sound off and brings
    // up the other.
    sound->_onButton->Click();
    Frame(*systems);
    EXPECT_FALSE(feedback.soundsFeedbackActivity().IsActive);
    EXPECT_TRUE(sound->_offButton->object().activeSelf());

    // Boot() puts sound back on in a fresh feedback entity and runs a frame. By the end of the
    // next frame the saved choice must have replaced it.
    Boot();
    Frame(*systems);
    EXPECT_FALSE(feedback.soundsFeedbackActivity().IsActive) << "the saved switch is applied at the next start";
    EXPECT_TRUE(sound->_offButton->object().activeSelf());
    EXPECT_FALSE(sound->_onButton->object().activeSelf());
}

TEST_F(SettingsTest, ARatingMarksTheGameRatedAndOnlyThreeStarsOrMoreOpenTheStore) {
    engine::SimulatedDevice device;  // records the links it is asked to open
    world.SetService<engine::Device>(&device);
    EXPECT_TRUE(screen->RateUs->interactable) << "not rated yet";
    EXPECT_FALSE(screen->RatedMark->activeSelf()) << "no tick before a rating";
    struct Case {
        std::vector<int> stars;
        bool opensStore;
    };
    // The list is the sequence of stars pressed, and the last one counts: 3 then 1 is a rating of
    // 1 and opens nothing, while 3 alone opens the store.
    for (const Case& c : {Case{{1}, false}, Case{{3, 1}, false}, Case{{3}, true}}) {
        // The device's list grows over the cases, so a case compares with the length it found.
        const std::size_t opened = device.openedUrls().size();
        // Calls the handler directly instead of clicking the button, since a rating makes that
        // button non-interactable and the later cases still have to open the window.
        screen->ClickToRateUs();
        Frame(*systems);
        ASSERT_TRUE(rateUs->object().activeSelf());
        EXPECT_FALSE(rateUs->ButtonRateUs->interactable) << "no star chosen yet";
        for (int star : c.stars)
            rateUs->ObjectOIndex(star);
        rateUs->ClickToRateUs();
        Frame(*systems);
        EXPECT_EQ(device.openedUrls().size() - opened, c.opensStore ? 1u : 0u);
        if (c.opensStore) {
            EXPECT_EQ(device.openedUrls().back(), "market://details?id=quarn.vessor.pellow");
        }
        EXPECT_FALSE(rateUs->object().activeSelf());
    }
    EXPECT_EQ(prefs->GetString(SettingsScreen::kRateUsKey), "Used");
    EXPECT_FALSE(screen->RateUs->interactable);
    Boot();
    Frame(*systems);
    EXPECT_FALSE(screen->RateUs->interactable) << "rated stays rated";
    EXPECT_TRUE(screen->RatedMark->activeSelf()) << "the tick shows the rating done";
    // The device is a local of this test while the world belongs to the fixture, so the service is
    // cleared before the device goes out of scope.
    world.SetService<engine::Device>(nullptr);
}

TEST_F(SettingsTest, ClosingWithoutARatingReportsNoneAndKeepsTheButton) {
    screen->ClickToRateUs();
    Frame(*systems);
    // A star is chosen but not sent, so closing must report 0 and not 3.
    rateUs->ObjectOIndex(3);
    rateUs->CLoseTab();
    // Execute() without Finish() leaves the frame open, so the report is read in the frame that
    // made it.
    Execute(*systems);
    ASSERT_EQ(MemberCount(contexts.analytic, AnalyticMatcher::RateUsAnalytic), 1);
    const AnalyticEntity report = FirstMember(contexts.analytic, AnalyticMatcher::RateUsAnalytic);
    EXPECT_EQ(report.rateUsResultAnalytics().value, 0);
    EXPECT_EQ(report.rateUsReasonAnalytics().value, "setting_screen");
    Finish(*systems);
    EXPECT_TRUE(screen->RateUs->interactable);
}

// Where the consent platform asks (the player's country is one of its own and it collects consents), the privacy
// button opens its screen again: the button holds still meanwhile, the answer reaches the adverts, and the button
// takes presses again a quarter second of real time later. Elsewhere the button is hidden.
TEST(SettingsPrivacy, ThePlatformsScreenOpensAgainFromTheSettingsWhereThePlatformAsks) {
    for (bool asks : {false, true}) {
        SCOPED_TRACE(asks ? "the platform asks" : "shipped settings");
        ApplicationOptions options;
        options.runtime.dataFolder = app_test::FreshFolder(asks ? "settings-privacy-asks" : "settings-privacy");
        if (asks) {
            // The settings are edited in a copy, which leaves the shipped file as it was.
            options.runtime.assetsFolder = app_test::CopyOfAssets("settings-privacy-assets");
            const auto file = options.runtime.assetsFolder / "Configs/Services/UserConsentSettings.json";
            std::string text = app_test::ReadFile(file);
            // The matches are on exact text, spaces included. If the config is laid out
            // differently, the assertion stops the test rather than letting it go on with settings
            // that do not ask.
            for (auto [from, to] :
                 {std::pair{R"("localPlatformCountry": "")", R"("localPlatformCountry": "DE")"},
                  std::pair{R"("localPlatformCollects": false)", R"("localPlatformCollects": true)"}}) {
                const auto at = text.find(from);
                ASSERT_NE(at, std::string::npos) << from;
                // The length replaced is that of the old text, as the new one differs: the country
                // grows by two characters, and `false` to `true` shrinks by one.
                text.replace(at, std::string(from).size(), to);
            }
            app_test::WriteFile(file, text);
        }
        auto app = app_test::BootToMenu(std::move(options));
        ASSERT_TRUE(app);
        engine::World& world = app->runtime().world();
        auto* settings = world.FindBehaviour<SettingsScreen>(true);
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->PrivacySettings.get(), nullptr);
        engine::UiButton& privacy = *settings->PrivacySettings;
        EXPECT_EQ(privacy.object().activeSelf(), asks);
        if (!asks)
            continue;

        auto* consent = world.TryService<Lumbrel::UserConsentManager>();
        ASSERT_NE(consent, nullptr);
        // The answer the game hands on to the adverts, seen on its way; the adverts still get it.
        AppRun& run = world.service<AppRun>();
        std::optional<bool> handed;
        // `forward` is initialised from the hook now in place before the assignment replaces it,
        // so the wrapper calls the earlier hook and not itself.
        run.setAdsHasUserConsent = [&handed, forward = run.setAdsHasUserConsent](bool given) {
            handed = given;
            forward(given);
        };
        settings->ClickOnPrivacySettings();
        EXPECT_FALSE(privacy.interactable) << "held while the platform's screen is open";
        bool shown = false;
        ASSERT_TRUE(app_test::RunUntil(
            *app,
            [&] {
                // The condition also plays the player: it accepts the window whenever it finds it
                // showing. The wait ends on a given consent; no answer yet and a refusal both
                // count as false.
                if (consent->windowShowing()) {
                    shown = true;
                    consent->AcceptWindow();
                }
                return handed.value_or(false);
            },
            120))
            << "the answer reaches the adverts";
        EXPECT_TRUE(shown || consent->IsCmpShownThisTime());
        // The answer alone does not release the button; the frames counted below run from this
        // moment.
        EXPECT_FALSE(privacy.interactable);
        int frames = 0;
        // A quarter of a second at 60 frames a second is 15 frames, and the tolerance admits 13 to
        // 17. The cap of 60 ends the loop if the button is not released.
        for (; frames < 60 && !privacy.interactable; ++frames)
            app->RunFrame();
        EXPECT_TRUE(privacy.interactable);
        EXPECT_NEAR(frames, 15, 2) << "a quarter second at 60 frames a second";
    }
}

// The shipped settings window has its consent button among its rows, laid out inside the window without touching
// another; pressing it opens the game's own consent window again.
TEST(SettingsConsent, TheShippedWindowsConsentButtonOpensTheConsentWindowAgain) {
    ApplicationOptions options;
    options.runtime.dataFolder = app_test::FreshFolder("settings-consent");
    auto app = app_test::HeadlessApp(std::move(options));  // a player who answers the window by hand
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto* consent = world.TryService<Lumbrel::UserConsentManager>();
    ASSERT_NE(consent, nullptr);
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return consent->windowShowing(); })) << "the first start asks";
    consent->AcceptWindow();
    ASSERT_TRUE(app_test::RunUntil(
        *app, [&] { return dynamic_cast<UIMainMenuScreen*>(UIScreen::currentOpenScreen(world)) != nullptr; }));
    auto* settings = world.FindBehaviour<SettingsScreen>(true);
    ASSERT_NE(settings, nullptr);
    engine::SceneTransform* window = settings->transform().Find("Window");
    ASSERT_NE(window, nullptr);
    // A lookup that fails is recorded and yields an empty rectangle, so the other rows are still
    // checked. EXPECT is needed here, since a failed ASSERT returns without a value and this
    // lambda returns a rectangle.
    auto bounds = [&](const char* row) {
        engine::SceneTransform* t = window->Find(row);
        EXPECT_NE(t, nullptr) << row;
        auto* rect = t != nullptr ? t->object().GetBehaviour<engine::UiRect>() : nullptr;
        return rect != nullptr ? rect->CanvasBounds() : engine::Rect{};
    };
    auto* windowRect = window->object().GetBehaviour<engine::UiRect>();
    ASSERT_NE(windowRect, nullptr);
    const engine::Rect frame = windowRect->CanvasBounds();
    // A row hidden here (the platform's privacy button, where no platform asks for it) takes no room.
    std::vector<const char*> rows;
    // A row that is not found stays in the list, so bounds() reports it by name; a row that is
    // found but switched off is left out.
    for (const char* row : {"Sound", "Vibration", "RateUs", "Privacy", "Consent"})
        if (engine::SceneTransform* t = window->Find(row); t == nullptr || t->object().activeSelf())
            rows.push_back(row);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        const engine::Rect r = bounds(rows[i]);
        EXPECT_GE(r.x, frame.x);
        EXPECT_GE(r.y, frame.y);
        EXPECT_LE(r.x + r.width, frame.x + frame.width);
        EXPECT_LE(r.y + r.height, frame.y + frame.height);
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const engine::Rect o = bounds(rows[j]);
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Shared edges pass: a row at y 0 with height 40 and one at y 40 give 40 <= 40.
            const bool apart =
                r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
            EXPECT_TRUE(apart) << "overlaps " << rows[j];
        }
    }

    ASSERT_FALSE(consent->windowShowing());
    engine::SceneTransform* button = window->Find("Consent");
    ASSERT_NE(button, nullptr);
    auto* press = button->object().GetBehaviour<engine::UiButton>();
    ASSERT_NE(press, nullptr);
    // No frame runs between the press and the check, so the window has to open within the click
    // itself; accepting closes it just as directly.
    press->Click();
    EXPECT_TRUE(consent->windowShowing()) << "the consent window opens from the settings";
    consent->AcceptWindow();
    EXPECT_FALSE(consent->windowShowing());
}

}  // namespace
}  // namespace core_test
