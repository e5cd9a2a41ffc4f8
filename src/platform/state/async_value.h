#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>

namespace tavik {

namespace detail {
// The text of an exception: what() of a std::exception, otherwise a generic text.
QString describeError(const std::exception_ptr& error);
}  // namespace detail

// The value of an asynchronous provider: loading, data or error. While it reloads it keeps the
// previous value and error, so a screen can go on showing the old list under a progress bar.
// A reload has two causes that screens tell apart: a refresh (the provider was invalidated: what
// it kept still answers the same question) and a change of what the build watches (a new filter,
// period or restaurant: what it kept answers the previous question, `isReloading`).
template <class T>
class AsyncValue {
  public:
    // Loading, with nothing from before.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.loading_ = false;
        v.value_.emplace(std::move(value));
        return v;
    }
    // An error; the message defaults to the exception's text.
    static AsyncValue failure(std::exception_ptr error, QString message = {}) {
        return AsyncValue().toFailure(std::move(error), std::move(message));
    }

    // This value while a new build runs: loading, keeping the value and error it had.
    AsyncValue toLoading() const {
        AsyncValue v = *this;
        v.loading_ = true;
        v.reloading_ = false;
        return v;
    }
    // This value while a build for other inputs runs: loading, keeping what it had, marked as
    // belonging to the previous inputs.
    AsyncValue toReloading() const {
        AsyncValue v = toLoading();
        v.reloading_ = v.value_.has_value() || v.error_ != nullptr;
        return v;
    }
    // The same state (loading, reloading, error) holding `value` instead; for a value derived from
    // another provider's.
    template <class U>
    AsyncValue<U> withValue(std::optional<U> value) const {
        AsyncValue<U> v = value ? AsyncValue<U>::data(std::move(*value)) : AsyncValue<U>::loading();
        if (error_) {
            v = v.toFailure(error_, message_);
        }
        if (loading_) {
            v = reloading_ ? v.toReloading() : v.toLoading();
        }
        return v;
    }
    // A failure that keeps the previous value.
    AsyncValue toFailure(std::exception_ptr error, QString message = {}) const {
        AsyncValue v = *this;
        v.loading_ = false;
        v.reloading_ = false;
        v.message_ = message.isEmpty() ? detail::describeError(error) : std::move(message);
        v.error_ = std::move(error);
        return v;
    }

    bool isLoading() const { return loading_; }
    // Loading again while showing what came before.
    bool isRefreshing() const { return loading_ && (value_.has_value() || error_ != nullptr); }
    // Loading for other inputs than those of the value or error it kept.
    bool isReloading() const { return loading_ && reloading_; }
    // The one rule screens follow for what they show while a build runs: the loading view on the
    // first load and on a load for other inputs (another restaurant, another day), since what was
    // kept answers another question and acting on it would touch the wrong records; a refresh of
    // the same inputs keeps showing what it has.
    bool showsLoading() const { return loading_ && (reloading_ || (!value_ && !error_)); }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }
    // Settled with data and no error.
    bool isData() const { return !loading_ && !error_ && value_.has_value(); }

    // The current or previous value, if any.
    const std::optional<T>& valueOrNull() const& { return value_; }
    std::optional<T> valueOrNull() && { return std::move(value_); }

    // The value; rethrows the error of a settled failure, throws std::logic_error when none.
    const T& value() const& {
        check();
        return *value_;
    }
    T value() && {
        check();
        return std::move(*value_);
    }

    const std::exception_ptr& error() const { return error_; }
    const QString& errorMessage() const { return message_; }

    bool operator==(const AsyncValue& other) const {
        if (loading_ != other.loading_ || reloading_ != other.reloading_ || error_ != other.error_ ||
            message_ != other.message_) {
            return false;
        }
        if constexpr (std::equality_comparable<T>) {
            return value_ == other.value_;
        } else {
            return !value_ && !other.value_;
        }
    }

  private:
    void check() const {
        if (error_ && !loading_) {
            std::rethrow_exception(error_);
        }
        if (!value_) {
            throw std::logic_error("AsyncValue has no value yet");
        }
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    QString message_;
    bool loading_ = true;
    bool reloading_ = false;
};

}  // namespace tavik
