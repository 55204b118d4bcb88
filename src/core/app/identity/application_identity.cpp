/*
 * Runs an identity request as nested coroutines: one retries and reports, and the others, joined
 * through one interface, replace an earlier request or turn a provider's callbacks into an awaited
 * result. Each layer fills the `out` it was given before it ends, and the layer above reads it
 * after its co_await. Time limits and the pauses between attempts are measured on the injected
 * clock and polled through engine::WaitUntil, so nothing here blocks.
 */
#include "core/app/identity/application_identity.h"

#include <fmt/format.h>

#include <cmath>

#include "core/async/wait_while_or_timeout.h"
#include "engine/core/log.h"

namespace Tolvan::Application::Identity {

namespace {

IdentityResult Failure(std::string message) {
    return IdentityResult("", false, std::move(message));
}

// Waits in whole seconds of the injected calendar, so a headless run counts them in frames.
engine::Coroutine WaitSpan(TimeSpan span, const engine::DateTimeSource& clock) {
    if (span.count() <= 0)
        co_return;
    // The condition is constantly true and the token is a default one, so only the time limit can
    // end this wait.
    auto wait = Tolvan::Common::Tasks::WaitWhileOrTimeout([] { return true; }, span, {}, clock);
    co_await engine::WaitUntil([&wait] {
        wait.Resume();
        return wait.IsCompleted();
    });
}

}  // namespace

void ApplicationIdentity::Log(const std::string& message) {
    engine::Log::Info("[ApplicationIdentity]: {}", message);
}

// Fractions are dropped and negative spans become zero: 3725.9 s gives "01:02:05". Hours do not
// roll over into days, so 90000 s gives "25:00:00".
std::string ApplicationIdentity::FormatTimeSpan(TimeSpan span) {
    long long total = static_cast<long long>(std::floor(span.count()));
    if (total < 0)
        total = 0;
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

engine::Coroutine ApplicationIdentity::RequestAsync(Options options, std::optional<IdentityResult>& out) {
    // RetryAttempts counts the tries after the first: the default 1 makes two requests, and 0 or a
    // negative value makes one.
    const int attempts = (options.RetryAttempts < 0 ? 0 : options.RetryAttempts) + 1;
    std::string failures;
    std::optional<IdentityResult> attempt;
    for (int i = 1; i <= attempts; ++i) {
        // Cleared so that an attempt which writes nothing is logged as "no answer", not with the
        // message of the attempt before it.
        attempt.reset();
        co_await Identity->RequestAsync(options.Token, options.Timeout, attempt);
        if (attempt && attempt->IsSuccess()) {
            Log(attempt->Result());
            out = *attempt;
            if (Completed)
                Completed(*out);
            co_return;
        }
        failures += fmt::format("\n({}) {}", i, attempt ? attempt->Message() : std::string("no answer"));
        co_await WaitSpan(options.RetryInterval, clock_);
    }
    std::string text =
        fmt::format("Failed to request application identity after {0} attempts:\n{1}", attempts, failures);
    Log(text);
    out = Failure("[ApplicationIdentity]: " + text);
    if (Completed)
        Completed(*out);
}

engine::Coroutine PlatformIdentity::RequestAsync(CancellationToken token, TimeSpan timeout,
                                                 std::optional<IdentityResult>& out) {
    // The earlier request holds a token of the old source, so this cancel reaches its wait, while
    // the new request gets a source of its own.
    if (source_)
        source_->Cancel();
    source_ = std::make_shared<Tolvan::Common::CancellationSource>();
    auto source = source_;
    // An exception from the layer below becomes a failed result, so the retry loop counts it as
    // one more failed attempt.
    try {
        std::optional<IdentityResult> answer;
        // One token travels down: the caller's cancel at the start is carried into the new source.
        if (token.IsCancellationRequested())
            source->Cancel();
        co_await identity_->RequestAsync(source->Token(), timeout, answer);
        out = answer ? *answer : Failure("OperationCanceledException");
    } catch (const std::exception& error) {
        out = Failure(fmt::format("Unexpected exception: {0}", error.what()));
    }
}

engine::Coroutine ProviderIdentity::RequestAsync(CancellationToken token, TimeSpan timeout,
                                                 std::optional<IdentityResult>& out) {
    // Two empty strings stand for "no answer yet", which is what the wait below tests. This must
    // be set before GetAppId: a provider that answers inside the call would otherwise have its
    // answer overwritten.
    result_ = std::make_shared<const IdentityResult>("", false, "");
    provider_.GetAppId({[this](std::string id) { OnSuccess(std::move(id)); },
                        [this](std::optional<std::string> error) { OnFail(std::move(error)); }});
    auto wait = Tolvan::Common::Tasks::WaitWhileOrTimeout(
        [this] { return result_->Result().empty() && result_->Message().empty(); }, timeout, token, clock_);
    if (!wait.IsCompleted())
        co_await engine::WaitUntil([&wait] {
            wait.Resume();
            return wait.IsCompleted();
        });
    Tolvan::Common::WaitOutcome outcome = wait.Result();
    // Both flags can be set at once, and the timeout is then the one reported. OnFail replaces
    // result_, so an answer that lands in the very check in which time runs out still ends as a
    // timeout.
    if (outcome.timedOut)
        OnFail(fmt::format("Timeout ({0}s)", ApplicationIdentity::FormatTimeSpan(timeout)));
    else if (outcome.cancelled)
        OnFail(std::string("Operation cancelled"));
    out = *result_;
}

void ProviderIdentity::OnSuccess(std::string id) {
    result_ = std::make_shared<const IdentityResult>(std::move(id), true, "");
}

// A missing text becomes "Null" because an empty message would look like no answer yet and keep
// the request waiting until its time limit.
void ProviderIdentity::OnFail(std::optional<std::string> error) {
    result_ = std::make_shared<const IdentityResult>("", false, error ? *error : std::string("Null"));
}

}  // namespace Tolvan::Application::Identity
