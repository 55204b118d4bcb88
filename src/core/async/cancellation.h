#pragma once
// Cooperative cancellation: the owner of a source asks for it, the work that holds a token checks for it.
// A request is seen by every copy of the token, from any thread; a default token can never be cancelled.

#include <atomic>
#include <memory>

namespace Tolvan::Common {

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled

    bool IsCancellationRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}

    std::shared_ptr<const std::atomic<bool>> flag_;
};

class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

    void Cancel() { flag_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }
    CancellationToken Token() const { return CancellationToken(flag_); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace Tolvan::Common
