#pragma once

// Asynchronous providers: the builder is a coroutine, the value an AsyncValue<T>.

#include "platform/state/async_value.h"
#include "platform/state/built_provider.h"
#include "platform/state/family.h"
#include "platform/state/ref.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavik {

namespace detail {

// Awaits a build's task and hands its outcome to the element, unless superseded meanwhile.
// `keep` holds what the coroutine refers to (its builder or notifier) until it ends.
template <class T>
QCoro::Task<> awaitBuild(QCoro::Task<T> task, AsyncTicket ticket,
                         [[maybe_unused]] std::shared_ptr<const void> keep) {
    auto result = std::make_shared<std::optional<T>>();
    std::exception_ptr error;
    try {
        result->emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    ticket.deliver([result, error](Element& element) {
        if (error) {
            element.buildFailed(error);
        } else {
            static_cast<ValueElement<AsyncValue<T>>&>(element).setValue(
                AsyncValue<T>::data(std::move(**result)));
        }
    });
}

// An element whose value is an AsyncValue<T>.
template <class T>
class AsyncElement : public ValueElement<AsyncValue<T>> {
  public:
    using ValueElement<AsyncValue<T>>::ValueElement;

    bool settled() const override {
        const auto& v = this->value();
        return v && !v->isLoading();
    }
    void buildFailed(std::exception_ptr error) override {
        const auto& v = this->value();
        this->setValue(v ? v->toFailure(error) : AsyncValue<T>::failure(error));
        this->reportFailure(error);
    }

  protected:
    // The start of a build: loading, keeping what was there, marked as stale unless the build
    // is a refresh of the same inputs.
    void beginLoading() {
        const auto& v = this->value();
        if (!v) {
            this->setValue(AsyncValue<T>::loading());
        } else {
            this->setValue(this->isRefresh() ? v->toLoading() : v->toReloading());
        }
    }
    void awaitResult(Ref& ref, QCoro::Task<T> task, std::shared_ptr<const void> keep) {
        awaitBuild<T>(std::move(task), AsyncTicket(ref), std::move(keep));
    }
};

template <class T>
class FutureElement final : public AsyncElement<T> {
  public:
    using Builder = std::function<QCoro::Task<T>(Ref&)>;
    FutureElement(const ProviderBase& provider, std::shared_ptr<const Builder> builder)
        : AsyncElement<T>(provider), builder_(std::move(builder)) {}
    void runBuild(Ref& ref) override {
        this->beginLoading();
        this->awaitResult(ref, this->invokeBuilder([&] { return (*builder_)(ref); }), builder_);
    }

  private:
    std::shared_ptr<const Builder> builder_;
};

}  // namespace detail

// An asynchronous value built by a coroutine. A build superseded (invalidated, or a watched
// value changed) never publishes its result; a reload keeps the previous value.
template <class T>
class FutureProvider : public detail::BuiltProvider<AsyncValue<T>, detail::FutureElement<T>,
                                                    std::function<QCoro::Task<T>(Ref&)>> {
    using Base =
        detail::BuiltProvider<AsyncValue<T>, detail::FutureElement<T>, std::function<QCoro::Task<T>(Ref&)>>;

  public:
    using typename Base::Builder;
    template <class A>
    using FamilySource = std::function<QCoro::Task<T>(Ref&, const A&)>;

    FutureProvider(const char* name, Builder builder) : Base(detail::named(name), std::move(builder)) {}
    FutureProvider(const char* name, AutoDisposeTag, Builder builder)
        : Base(detail::named(name, true), std::move(builder)) {}
    FutureProvider(detail::ProviderInit init, Builder builder) : Base(std::move(init), std::move(builder)) {}

    Override overrideWithValue(T value) const {
        return this->overrideWith([v = std::move(value)](Ref&) -> QCoro::Task<T> { co_return v; });
    }
};

template <class T, class Arg>
using FutureProviderFamily = detail::Family<FutureProvider<T>, Arg>;

}  // namespace tavik
