// The identity request: attempts, time limits, cancellation and the failure text; and the local identity source.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "core/app/identity/application_identity.h"
#include "core/app/identity/local_identity_provider.h"
#include "engine/app/runtime.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"
#include "root/app_test_support.h"

namespace identity = Tolvan::Application::Identity;
using namespace std::chrono_literals;

namespace {

// A coroutine needs a behaviour to run on; this one exists only to start the request and have the
// runtime's frames advance it.
class Runner final : public engine::Behaviour {
public:
    void Run(engine::Coroutine routine) { StartCoroutine(std::move(routine)); }
};

// Answers each request between frames with the next scripted answer; "" success keeps the caller waiting.
class ScriptedProvider final : public identity::IIdentityProvider {
public:
    // `text` is the identifier on success and the error on failure; an absent text on failure
    // reaches the caller as an error without words.
    struct Answer {
        bool success;
        std::optional<std::string> text;
    };
    // Answers and waiting callbacks are paired front to front. A request with no answer left for
    // it stays in `waiting`, which is how a silent provider is played.
    std::deque<Answer> answers;
    std::deque<Callback> waiting;
    int asked = 0;

    void GetAppId(Callback callback) override {
        ++asked;
        waiting.push_back(std::move(callback));
    }
    void Deliver() {
        while (!waiting.empty() && !answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            // The callback is taken out of the queue before it is called, so a callback that asks
            // again can append to the queue without disturbing this one.
            Callback c = waiting.front();
            waiting.pop_front();
            if (a.success)
                c.onSuccess(a.text.value_or(""));
            else
                c.onError(a.text);
        }
    }
};

class Identity : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.headless = true;
        options.dataFolder = app_test::FreshFolder("identity");
        auto created = engine::Runtime::Create(options);
        ASSERT_TRUE(created.ok());
        runtime = std::move(created.value());
        runner = &runtime->world().CreateObject("Runner").AddBehaviour<Runner>();
        // Three layers, each owning the next, with the scripted provider held by reference at the
        // bottom. All time limits read the runtime's own dates, so they pass with simulated frames
        // and not with real time.
        app = std::make_unique<identity::ApplicationIdentity>(
            std::make_unique<identity::PlatformIdentity>(
                std::make_unique<identity::ProviderIdentity>(provider, runtime->dates())),
            runtime->dates());
        app->Completed = [this](const identity::IdentityResult& r) { completed.push_back(r.Message()); };
    }

    // Runs the request to its end (at most a simulated minute).
    identity::IdentityResult Request(identity::Options options) {
        // The coroutine fills this when the request ends, and the loop below watches it.
        std::optional<identity::IdentityResult> out;
        runner->Run(app->RequestAsync(options, out));
        for (int i = 0; i < 60 * 60 && !out; ++i) {
            // Answers are delivered after the frame, never from inside GetAppId, so the request
            // has to cope with a reply that arrives between two of its resumes.
            runtime->RunFrame();
            provider.Deliver();
        }
        EXPECT_TRUE(out.has_value()) << "the request never ended";
        return out.value_or(identity::IdentityResult("", false, "<none>"));
    }

    ScriptedProvider provider;
    std::unique_ptr<engine::Runtime> runtime;
    Runner* runner = nullptr;
    std::unique_ptr<identity::ApplicationIdentity> app;
    std::vector<std::string> completed;
};

TEST_F(Identity, TwoFailedAttemptsGiveOneNumberedReasonEach) {
    // One answer for each attempt: the default options try twice, and the reasons are numbered in
    // the order in which the attempts failed.
    provider.answers = {{false, "busy"}, {false, "gone"}};
    identity::IdentityResult result = Request({});
    EXPECT_FALSE(result.IsSuccess());
    EXPECT_EQ(result.Result(), "");
    EXPECT_EQ(result.Message(),
              "[ApplicationIdentity]: Failed to request application identity after 2 attempts:\n\n(1) busy\n(2) gone");
    EXPECT_EQ(provider.asked, 2);
    // Completed is raised once for the whole request, not once for each attempt, and carries the
    // same message as the result.
    EXPECT_EQ(completed, std::vector<std::string>{result.Message()});
}

TEST_F(Identity, AttemptReasons) {
    using Tolvan::Common::CancellationSource;
    CancellationSource cancelled;
    cancelled.Cancel();
    struct Case {
        const char* name;
        std::optional<ScriptedProvider::Answer> answer;
        // The first value is the time limit, 5 s giving "00:00:05s" in the reason. The last one
        // governs further attempts: 0, and even -2, still leaves the single attempt that each case
        // expects.
        identity::Options options;
        const char* reason;
    } cases[] = {
        {"null error text", ScriptedProvider::Answer{false, std::nullopt}, {5.0s, {}, 0s, 0}, "(1) Null"},
        {"empty identifier waits out the limit",
         ScriptedProvider::Answer{true, ""},
         {5.0s, {}, 0s, -2},
         "(1) Timeout (00:00:05s)"},
        {"no time at all", std::nullopt, {0s, {}, 0s, 0}, "(1) Timeout (00:00:00s)"},
        {"cancelled up front", std::nullopt, {5.0s, cancelled.Token(), 0s, 0}, "(1) Operation cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.answers.clear();
        // A case that timed out leaves its callback waiting. Left there, it would swallow the
        // answer meant for the next case.
        provider.waiting.clear();
        provider.asked = 0;
        if (c.answer)
            provider.answers.push_back(*c.answer);
        identity::IdentityResult result = Request(c.options);
        EXPECT_FALSE(result.IsSuccess());
        EXPECT_NE(result.Message().find("after 1 attempts:\n\n" + std::string(c.reason)), std::string::npos)
            << result.Message();
        // The provider is asked once even when the token is already cancelled or the limit is
        // zero; the request gives up afterwards, while waiting.
        EXPECT_EQ(provider.asked, 1);
    }
}

// A failed attempt does not spoil the request: "busy" uses up the first attempt and "abc" from the
// second becomes the result.
TEST_F(Identity, SecondAttemptMaySucceed) {
    provider.answers = {{false, "busy"}, {true, "abc"}};
    identity::IdentityResult result = Request({});
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_EQ(result.Result(), "abc");
}

TEST(LocalIdentity, AnswersBetweenFramesAndKeepsItsIdentifier) {
    auto folder = app_test::FreshFolder("local-identity");
    int made = 0;
    // Numbers each identifier it makes, so a second call would show up both as "id-2" and in the
    // count.
    auto make = [&made] { return "id-" + std::to_string(++made); };
    std::vector<std::string> heard;
    // Errors are recorded with a leading "!", so a failure would stand out in the same list as the
    // identifiers.
    identity::IIdentityProvider::Callback record{[&](std::string id) { heard.push_back(id); },
                                                 [&](std::optional<std::string> e) { heard.push_back("!" + *e); }};
    {
        // The inner scope ends this provider before the next one is made, so nothing held in
        // memory can carry the identifier over.
        identity::LocalIdentityProvider provider(folder, make);
        provider.GetAppId(record);
        EXPECT_TRUE(heard.empty()) << "queued, not answered at once";
        provider.Deliver();
        provider.GetAppId(record);
        provider.Deliver();
    }
    // A new provider on the same folder answers "id-1" again without calling `make`, so the
    // identifier must have come from the folder.
    identity::LocalIdentityProvider later(folder, make);
    later.GetAppId(record);
    later.Deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"id-1", "id-1", "id-1"}));
    EXPECT_EQ(made, 1);
}

}  // namespace
