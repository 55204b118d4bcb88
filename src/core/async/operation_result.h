#pragma once
// Results of asynchronous work: a success flag, a message that tells why it failed, and for the typed form a value.
// They are values: made once and never changed, so a result shared with another thread is swapped whole, never
// edited in place.
//
// `OperationResult<>` is the plain result and `OperationResult<T>` the one that carries a value; the interfaces follow
// the same pattern. Two results are equal only when they are of the same kind and every field matches, so a plain
// result never equals a typed one.

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace Tolvan::Common {

template <class T = void>
class IOperationResult;

template <>
class IOperationResult<void> {
public:
    virtual ~IOperationResult() = default;
    virtual bool IsSuccess() const = 0;
    virtual const std::string& Message() const = 0;
};

template <class T>
class IOperationResult : public virtual IOperationResult<void> {
public:
    virtual const T& Result() const = 0;
};

template <class T = void>
class OperationResult;

template <>
class OperationResult<void> : public virtual IOperationResult<void> {
public:
    OperationResult(bool success, std::string message) : success_(success), message_(std::move(message)) {}

    // A success with an empty message.
    static OperationResult Success() { return OperationResult(true, ""); }

    bool IsSuccess() const override { return success_; }
    const std::string& Message() const override { return message_; }

    // "IsSuccess: True, Message: ..."
    virtual std::string ToString() const {
        return fmt::format("{0}: {1}, {2}: {3}", "IsSuccess", success_ ? "True" : "False", "Message", message_);
    }

    virtual std::size_t HashCode() const {
        std::size_t hash = std::hash<bool>{}(success_);
        return CombineHash(hash, std::hash<std::string>{}(message_));
    }

    // Only results of the very same kind compare equal.
    bool operator==(const OperationResult<void>& other) const {
        return typeid(*this) == typeid(other) && SameFields(other);
    }

protected:
    // Called with an `other` of the same dynamic type as this.
    virtual bool SameFields(const OperationResult<void>& other) const {
        return success_ == other.success_ && message_ == other.message_;
    }

    static std::size_t CombineHash(std::size_t seed, std::size_t value) {
        return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }

private:
    bool success_;
    std::string message_;
};

template <class T>
class OperationResult final : public OperationResult<void>, public IOperationResult<T> {
public:
    // A failure carries a default `result` by convention.
    OperationResult(T result, bool success, std::string message)
        : OperationResult<void>(success, std::move(message)), result_(std::move(result)) {}

    bool IsSuccess() const override { return OperationResult<void>::IsSuccess(); }
    const std::string& Message() const override { return OperationResult<void>::Message(); }
    const T& Result() const override { return result_; }

    // "OperationResult { IsSuccess = True, Message = ..., Result = ... }"
    std::string ToString() const override {
        return fmt::format("OperationResult {{ IsSuccess = {}, Message = {}, Result = {} }}",
                           IsSuccess() ? "True" : "False", Message(), result_);
    }

    std::size_t HashCode() const override {
        return CombineHash(OperationResult<void>::HashCode(), std::hash<T>{}(result_));
    }

protected:
    bool SameFields(const OperationResult<void>& other) const override {
        // The caller has matched the dynamic types already; the checked cast keeps the compiler from reading a
        // shorter plain result as a typed one on a path it cannot rule out.
        const auto* typed = dynamic_cast<const OperationResult*>(&other);
        return typed != nullptr && OperationResult<void>::SameFields(other) && result_ == typed->result_;
    }

private:
    T result_;
};

}  // namespace Tolvan::Common

template <class T>
struct std::hash<Tolvan::Common::OperationResult<T>> {
    std::size_t operator()(const Tolvan::Common::OperationResult<T>& result) const { return result.HashCode(); }
};
