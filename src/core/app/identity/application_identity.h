#pragma once
// The application's identity: an identifier asked of the device once a boot, with a time limit, retries and a
// log of why each attempt failed. Requests are coroutines that the caller awaits; the answer lands in `out`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/cancellation.h"
#include "core/async/operation_result.h"
#include "core/async/timer.h"
#include "engine/scene/coroutine.h"

namespace engine {
class DateTimeSource;
}

namespace Tolvan::Application::Identity {

using Tolvan::Common::CancellationToken;
using Tolvan::Common::TimeSpan;
using IdentityResult = Tolvan::Common::OperationResult<std::string>;

struct Options {
    Options() = default;
    Options(TimeSpan timeout, CancellationToken token, TimeSpan retryInterval, int retryAttempts)
        : Timeout(timeout), Token(std::move(token)), RetryInterval(retryInterval), RetryAttempts(retryAttempts) {}

    TimeSpan Timeout{5.0};
    CancellationToken Token;
    TimeSpan RetryInterval{5.0};
    int RetryAttempts = 1;
};

class IApplicationIdentity {
public:
    virtual ~IApplicationIdentity() = default;
    virtual engine::Coroutine RequestAsync(CancellationToken token, TimeSpan timeout,
                                           std::optional<IdentityResult>& out) = 0;
};

// What answers an identity request on this machine: it is handed a callback and answers once, later.
class IIdentityProvider {
public:
    struct Callback {
        std::function<void(std::string)> onSuccess;
        std::function<void(std::optional<std::string>)> onError;  // nullopt: the provider gave no text
    };
    virtual ~IIdentityProvider() = default;
    virtual void GetAppId(Callback callback) = 0;
};

// Asks the provider and waits for its answer, at most `timeout`, cancellable.
class ProviderIdentity final : public IApplicationIdentity {
public:
    ProviderIdentity(IIdentityProvider& provider, const engine::DateTimeSource& clock)
        : provider_(provider), clock_(clock) {}
    engine::Coroutine RequestAsync(CancellationToken token, TimeSpan timeout,
                                   std::optional<IdentityResult>& out) override;

    void OnSuccess(std::string id);
    void OnFail(std::optional<std::string> error);

private:
    IIdentityProvider& provider_;
    const engine::DateTimeSource& clock_;
    // Swapped whole, never edited, so an answer from elsewhere is one store.
    std::shared_ptr<const IdentityResult> result_;
};

// Cancels the request in progress when a new one starts.
class PlatformIdentity final : public IApplicationIdentity {
public:
    explicit PlatformIdentity(std::unique_ptr<IApplicationIdentity> identity) : identity_(std::move(identity)) {}
    engine::Coroutine RequestAsync(CancellationToken token, TimeSpan timeout,
                                   std::optional<IdentityResult>& out) override;

private:
    std::unique_ptr<IApplicationIdentity> identity_;
    std::shared_ptr<Tolvan::Common::CancellationSource> source_;
};

// The run's entry point: retries, logs and reports to Completed.
class ApplicationIdentity {
public:
    ApplicationIdentity(std::unique_ptr<IApplicationIdentity> identity, const engine::DateTimeSource& clock)
        : Identity(std::move(identity)), clock_(clock) {}

    engine::Coroutine RequestAsync(std::optional<IdentityResult>& out) { return RequestAsync(Options{}, out); }
    engine::Coroutine RequestAsync(Options options, std::optional<IdentityResult>& out);

    static void Log(const std::string& message);
    // "00:00:05" for 5 s.
    static std::string FormatTimeSpan(TimeSpan span);

    std::unique_ptr<IApplicationIdentity> Identity;
    std::function<void(const IdentityResult&)> Completed;

private:
    const engine::DateTimeSource& clock_;
};

}  // namespace Tolvan::Application::Identity
