#pragma once

// The notifier of a form's request state, written once: the local check's messages, forgetting
// them as the user types again, and the submit sequence (busy with no messages, the call awaited,
// the failure read into messages if the notifier is still there). S is a FormState, or a record
// built on one that adds what its form needs.
//
//   struct CreateConsommateurFormState : FormState<> { QString toString() const; };
//   class CreateConsommateurFormNotifier : public FormNotifier<CreateConsommateurFormState> {
//     public:
//       QCoro::Task<bool> submit(QString idClientPro, QString nom) {
//           co_return co_await submitWith(u"CreateConsommateurFormNotifier.submit"_s,
//                                         [api = ref().read(clientsProApiProvider), idClientPro, nom] {
//                                             return api->createConsommateur(idClientPro, nom);
//                                         });
//       }
//   };

#include "core/state/form_state.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavik {

template <class S>
class FormNotifier : public Notifier<S> {
  public:
    using FieldErrors = typename S::FieldErrors;

    S build(Ref&) override { return {}; }

    // The local check's faults; drops the global message and keeps the busy flag.
    void setFieldErrors(FieldErrors errors) {
        S next = this->state();
        next.fieldErrors = std::move(errors);
        next.globalError.reset();
        this->setState(std::move(next));
    }

    // Forgets every message; keeps the busy flag.
    void clearErrors() {
        if (!this->state().hasMessages()) {
            return;
        }
        S next = this->state();
        next.fieldErrors = {};
        next.globalError.reset();
        this->setState(std::move(next));
    }

    // Forgets the message of one field; keeps the others and the busy flag.
    void clearFieldError(const QString& key) {
        if (!formErrorFor(this->state().fieldErrors, key)) {
            return;
        }
        S next = this->state();
        if constexpr (std::is_base_of_v<OrderedFormFieldErrors, FieldErrors>) {
            next.fieldErrors.removeIf([&key](const auto& entry) { return entry.first == key; });
        } else {
            next.fieldErrors.remove(key);
        }
        this->setState(std::move(next));
    }

  protected:
    // Busy, with no message.
    void beginSubmit() {
        S next = this->state();
        next.isSubmitting = true;
        next.fieldErrors = {};
        next.globalError.reset();
        this->setState(std::move(next));
    }

    // Idle with the failure's messages, unless the notifier is gone.
    void endSubmit(FormFailure<FieldErrors> failure) {
        endSubmitChanging([&failure](S& next) {
            next.fieldErrors = std::move(failure.fieldErrors);
            next.globalError = std::move(failure.globalError);
        });
    }

    // Idle with no message, then `change(next)` writes the rest of the end into that state (the
    // failure's messages, and what else the failure changes in a record built on FormState) before
    // it is published once; nothing happens once the notifier is gone.
    template <class Change>
    void endSubmitChanging(Change change) {
        if (!this->mounted()) {
            return;
        }
        S next = this->state();
        next.isSubmitting = false;
        next.fieldErrors = {};
        next.globalError.reset();
        change(next);
        this->setState(std::move(next));
    }

    // Idle with one message for the whole form (a precondition the call never reached).
    void failSubmit(QString globalError) { endSubmit({.globalError = std::move(globalError)}); }

    // The failure of `error` as this form reads it.
    FormFailure<FieldErrors> readFailure(const std::exception_ptr& error, const QString& submitName,
                                         const FormFailureTexts& texts) const {
        if constexpr (std::is_same_v<FieldErrors, OrderedFormFieldErrors>) {
            return readOrderedFormFailure(error, submitName, texts);
        } else {
            return readFormFailure(error, submitName, texts);
        }
    }

    // The submit sequence around `call` (a callable returning a QCoro::Task): true once it went
    // through, the state left busy for the caller to finish (a page that leaves, a reset); false
    // after a failure, whose messages are then in the state. Never throws.
    template <class Call>
    QCoro::Task<bool> submitWith(QString submitName, Call call, FormFailureTexts texts = {}) {
        auto submitting =
            submitReading(std::move(call), [this, submitName, texts](const std::exception_ptr& e) {
                return readFailure(e, submitName, texts);
            });
        co_return co_await submitting;
    }

    // The same for a form that reads its failures its own way: `read` turns the escaped
    // exception into the form's messages (it is called inside no handler, and must not throw).
    // A `read(error, next)` that takes the state instead writes the failure into the idle state
    // with no message (endSubmitChanging), for a failure that changes more than the messages; it
    // is not called once the notifier is gone.
    template <class Call, class Read>
    QCoro::Task<bool> submitReading(Call call, Read read) {
        auto keep = this->retain();
        beginSubmit();
        std::exception_ptr error;
        try {
            auto running = call();
            co_await running;
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            co_return true;
        }
        if constexpr (std::is_invocable_v<Read&, const std::exception_ptr&, S&>) {
            endSubmitChanging([&read, &error](S& next) { read(error, next); });
        } else {
            endSubmit(read(error));
        }
        co_return false;
    }

    // The sequence of a form whose caller words a refusal itself (a toast with its own title): busy
    // while `call` (a callable returning a QCoro::Task of a value) runs, then idle with no message;
    // answers the call's value, or raises its failure again.
    template <class Call>
    auto submitRaising(Call call) -> std::invoke_result_t<Call&> {
        using Value = typename std::invoke_result_t<Call&>::value_type;
        auto keep = this->retain();
        beginSubmit();
        std::exception_ptr error;
        std::optional<Value> value;
        try {
            auto running = call();
            value = co_await running;
        } catch (...) {
            error = std::current_exception();
        }
        endSubmit({});
        if (error) {
            std::rethrow_exception(error);
        }
        co_return std::move(*value);
    }
};

}  // namespace tavik
