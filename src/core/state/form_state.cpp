#include "core/state/form_state.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

#include <QStringList>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

QString stateText(const QString& name, bool isSubmitting, const QStringList& entries,
                  const std::optional<QString>& globalError) {
    return name + u"(isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) + u", fieldErrors: {"_s +
           entries.join(u", "_s) + u"}, globalError: "_s + globalError.value_or(u"null"_s) + u")"_s;
}

template <class Errors>
size_t stateHash(const FormState<Errors>& state, size_t seed) {
    seed = qHashMulti(seed, state.isSubmitting, state.globalError.has_value(),
                      state.globalError.value_or(QString()));
    for (auto it = state.fieldErrors.cbegin(); it != state.fieldErrors.cend(); ++it) {
        if constexpr (std::is_same_v<Errors, FormFieldErrors>) {
            seed = qHashMulti(seed, it.key(), it.value());
        } else {
            seed = qHashMulti(seed, it->first, it->second);
        }
    }
    return seed;
}

// The failure's kind read once; `fields` receives a 422's messages.
template <class Errors, class ReadFields>
FormFailure<Errors> readFailure(const std::exception_ptr& error, const QString& submitName,
                                const FormFailureTexts& texts, ReadFields fields) {
    FormFailure<Errors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        failure.fieldErrors = fields(e);
    } catch (const ForbiddenException&) {
        failure.globalError = u"Action non autorisée"_s;
    } catch (const NotFoundException& e) {
        failure.globalError = texts.notFound ? *texts.notFound : e.message();
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const ConflictException& e) {
        failure.globalError = e.message();
        if (texts.conflictField && !e.message().trimmed().isEmpty()) {
            if constexpr (std::is_same_v<Errors, FormFieldErrors>) {
                failure.fieldErrors.insert(*texts.conflictField, e.message().trimmed());
            } else {
                failure.fieldErrors.append({*texts.conflictField, e.message().trimmed()});
            }
        }
    } catch (const AppException& e) {
        failure.globalError = e.message();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in "_s + submitName, log_names::kTavik,
                           std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

}  // namespace

std::optional<QString> formErrorFor(const FormFieldErrors& errors, const QString& key) {
    const auto found = errors.constFind(key);
    return found == errors.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<QString> formErrorFor(const OrderedFormFieldErrors& errors, const QString& key) {
    for (const auto& [faulty, message] : errors) {
        if (faulty == key) {
            return message;
        }
    }
    return std::nullopt;
}

QString formStateText(const QString& name, const FormState<FormFieldErrors>& state) {
    QStringList entries;
    for (auto it = state.fieldErrors.cbegin(); it != state.fieldErrors.cend(); ++it) {
        entries << it.key() + u": "_s + it.value();
    }
    return stateText(name, state.isSubmitting, entries, state.globalError);
}

QString formStateText(const QString& name, const FormState<OrderedFormFieldErrors>& state) {
    QStringList entries;
    for (const auto& [key, message] : state.fieldErrors) {
        entries << key + u": "_s + message;
    }
    return stateText(name, state.isSubmitting, entries, state.globalError);
}

size_t qHash(const FormState<FormFieldErrors>& state, size_t seed) {
    return stateHash(state, seed);
}

size_t qHash(const FormState<OrderedFormFieldErrors>& state, size_t seed) {
    return stateHash(state, seed);
}

FormFailure<FormFieldErrors> readFormFailure(const std::exception_ptr& error, const QString& submitName,
                                             const FormFailureTexts& texts) {
    return readFailure<FormFieldErrors>(error, submitName, texts, [&](const ValidationException& e) {
        return mapValidationErrors(e, texts.renames);
    });
}

FormFailure<OrderedFormFieldErrors> readOrderedFormFailure(const std::exception_ptr& error,
                                                           const QString& submitName,
                                                           const FormFailureTexts& texts) {
    return readFailure<OrderedFormFieldErrors>(error, submitName, texts, [&](const ValidationException& e) {
        return orderedValidationErrors(e, texts.renames);
    });
}

}  // namespace tavik
