#pragma once

// The request state every form notifier holds: whether a submission is under way, the messages
// by field and one message for the whole form, with the text form and hash each state gives. The
// typed texts stay in the page. A form whose page shows the step of the first faulty field keeps
// its messages in the order found (`OrderedFormFieldErrors`); the others by key.

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <exception>
#include <optional>

namespace tavik {

// Messages by form key.
using FormFieldErrors = QMap<QString, QString>;
// Messages by form key in the order found (the local check's, or the server's).
using OrderedFormFieldErrors = QList<QPair<QString, QString>>;

// The message of `key`, if it has one.
std::optional<QString> formErrorFor(const FormFieldErrors& errors, const QString& key);
std::optional<QString> formErrorFor(const OrderedFormFieldErrors& errors, const QString& key);

template <class Errors = FormFieldErrors>
struct FormState {
    using FieldErrors = Errors;

    bool isSubmitting = false;
    Errors fieldErrors{};
    std::optional<QString> globalError{};

    bool hasMessages() const { return !fieldErrors.isEmpty() || globalError.has_value(); }
    bool operator==(const FormState&) const = default;
};

// "<name>(isSubmitting: false, fieldErrors: {key: message, …}, globalError: null)".
QString formStateText(const QString& name, const FormState<FormFieldErrors>& state);
QString formStateText(const QString& name, const FormState<OrderedFormFieldErrors>& state);

size_t qHash(const FormState<FormFieldErrors>& state, size_t seed = 0);
size_t qHash(const FormState<OrderedFormFieldErrors>& state, size_t seed = 0);

// How a form shows a failed submission: messages by field (from a 422) or one for the form.
template <class Errors>
struct FormFailure {
    Errors fieldErrors{};
    std::optional<QString> globalError{};
};

// What a form says of each kind of failure, where it differs from the usual.
struct FormFailureTexts {
    // Server field names to form keys ("new_password" -> "newPassword"); unmapped names stay.
    QHash<QString, QString> renames{};
    // A NotFoundException's message; its own message when none.
    std::optional<QString> notFound{};
    // The form key a ConflictException is about (a name another record holds): its message shows
    // under that field too, beside the form's message.
    std::optional<QString> conflictField{};
};

// A ValidationException gives its fields (each field's first message, in French); a
// ForbiddenException "Action non autorisée"; a NetworkException "Erreur de connexion, réessayez";
// another AppException its message; anything else "Une erreur est survenue, réessayez", after
// logging "Unhandled exception in <submitName>" under "tavik".
FormFailure<FormFieldErrors> readFormFailure(const std::exception_ptr& error, const QString& submitName,
                                             const FormFailureTexts& texts = {});
FormFailure<OrderedFormFieldErrors> readOrderedFormFailure(const std::exception_ptr& error,
                                                           const QString& submitName,
                                                           const FormFailureTexts& texts = {});

}  // namespace tavik
