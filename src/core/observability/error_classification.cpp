/*
 * Rethrows a caught exception and sorts it, through a ladder of handlers, into a nature and a
 * short label. classifyError is the entry point: it calls classifyThrown, which hands AppException
 * and HttpError to functions that also look at the HTTP status. ErrorReporter sends only what
 * comes out unexpected, so moving a type to another nature changes what is reported. The order of
 * the handlers matters, because the first one that matches wins.
 */
#include "core/observability/error_classification.h"

#include "core/api/app_exception.h"
#include "core/api/http_error.h"
#include "core/utils/json.h"
#include "platform/storage/storage_exception.h"

#include <any>
#include <functional>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <variant>

namespace tavik {
namespace {

QString statusText(const std::optional<int>& status, QStringView whenAbsent) {
    return status ? QString::number(*status) : whenAbsent.toString();
}

// Only the unknown kind needs its cause and status examined; elsewhere the kind alone settles the
// nature. An unknown error with status 404 gives expected "UnknownException(404)", one with status
// 302 gives unexpected "UnknownException(302)".
ErrorClassification classifyApp(const AppException& e) {
    const std::optional<int> status = e.statusCode();
    switch (e.kind()) {
        case AppErrorKind::unknown:
            // Tested before the status: a cancelled request without one would otherwise fall
            // through to the unexpected result below.
            if (e.cause() != nullptr && e.cause()->kind == HttpFailureKind::cancelled) {
                return {ErrorNature::expected, QStringLiteral("UnknownException(annulée)")};
            }
            if (status && *status >= 400 && *status <= 499) {
                return {ErrorNature::expected, u"UnknownException(" + QString::number(*status) + u')'};
            }
            return {ErrorNature::unexpected,
                    u"UnknownException(" + statusText(status, u"sans statut") + u')'};
        // The status only completes the label here; without one the label reads
        // "ServerException(5xx)".
        case AppErrorKind::server:
            return {ErrorNature::unexpected, u"ServerException(" + statusText(status, u"5xx") + u')'};
        case AppErrorKind::validation:
        case AppErrorKind::conflict:
        case AppErrorKind::notFound:
        case AppErrorKind::forbidden:
        case AppErrorKind::unauthorized:
        case AppErrorKind::network:
            return {ErrorNature::expected, QString::fromLatin1(e.kindName())};
    }
    // Reached only by a value that no case names. Calling it unexpected gets it reported rather
    // than passed over.
    return {ErrorNature::unexpected, QString::fromLatin1(e.kindName())};
}

// A failure of the HTTP client that the error mapping has not turned into an AppException.
ErrorClassification classifyHttp(const HttpError& e) {
    // The mapped exception takes precedence, so a failure gets the same label whether it arrives
    // as an AppException or inside an HttpError.
    if (e.appException()) {
        return classifyApp(*e.appException());
    }
    const HttpFailure& failure = e.failure();
    if (failure.kind == HttpFailureKind::badResponse) {
        // A bad response counts as a fault from 500 up: 503 gives unexpected "HttpError(503)", 404
        // gives expected "HttpError(404)". Without a status it is expected, as "HttpError(?)".
        const bool serverFault = failure.statusCode && *failure.statusCode >= 500;
        return {serverFault ? ErrorNature::unexpected : ErrorNature::expected,
                u"HttpError(" + statusText(failure.statusCode, u"?") + u')'};
    }
    return {ErrorNature::expected, u"HttpError(" + QLatin1String(httpFailureKindName(failure.kind)) + u')'};
}

ErrorClassification of(ErrorNature nature, const char* kind) {
    return {nature, QString::fromLatin1(kind)};
}

ErrorClassification classifyThrown(const std::exception_ptr& error) {
    using namespace error_kinds;
    // std::rethrow_exception requires a non-null pointer, so null is answered first.
    if (!error) {
        return of(ErrorNature::neutral, kObject);
    }
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return classifyApp(e);
    } catch (const HttpError& e) {
        return classifyHttp(e);
    } catch (const JsonReadError&) {
        return of(ErrorNature::unexpected, kJsonRead);
    } catch (const JsonParseError&) {
        return of(ErrorNature::unexpected, kFormat);
    }
    // Faults of the program, by category.
    catch (const std::bad_cast&) {
        // std::bad_any_cast derives from std::bad_cast and is caught here too.
        return of(ErrorNature::unexpected, kType);
    } catch (const std::bad_typeid&) {
        return of(ErrorNature::unexpected, kType);
    } catch (const std::bad_function_call&) {
        return of(ErrorNature::unexpected, kNoSuchMethod);
    } catch (const std::bad_optional_access&) {
        return of(ErrorNature::unexpected, kState);
    } catch (const std::bad_variant_access&) {
        return of(ErrorNature::unexpected, kState);
    } catch (const std::bad_weak_ptr&) {
        return of(ErrorNature::unexpected, kState);
    } catch (const std::invalid_argument&) {
        // This type and the next three derive from std::logic_error, so their handlers must stay
        // above the one for it, or they would all be labelled "Error".
        return of(ErrorNature::unexpected, kArgument);
    } catch (const std::domain_error&) {
        return of(ErrorNature::unexpected, kArgument);
    } catch (const std::out_of_range&) {
        return of(ErrorNature::unexpected, kRange);
    } catch (const std::length_error&) {
        return of(ErrorNature::unexpected, kRange);
    } catch (const std::bad_alloc&) {
        return of(ErrorNature::unexpected, kOutOfMemory);
    } catch (const std::logic_error&) {
        return of(ErrorNature::unexpected, kError);
    } catch (const std::bad_exception&) {
        return of(ErrorNature::unexpected, kError);
    }
    // Conditions of the surroundings.
    catch (const TimeoutException&) {
        return of(ErrorNature::expected, kTimeout);
    } catch (const std::system_error& e) {
        // Comparing with std::errc goes through the error category, so a system code equivalent to
        // that condition matches as well as the generic one.
        if (e.code() == std::errc::timed_out) {
            return of(ErrorNature::expected, kTimeout);
        }
        return of(ErrorNature::neutral, kPlatform);
    } catch (const StorageException&) {
        return of(ErrorNature::neutral, kPlatform);
    } catch (const std::exception&) {
        // Takes the remaining standard exceptions, a plain std::runtime_error among them. It must
        // stay below the handlers of derived types, which it would otherwise hide.
        return of(ErrorNature::neutral, kException);
    } catch (...) {
        // Thrown objects outside the std::exception family, such as an int.
        return of(ErrorNature::neutral, kObject);
    }
}

}  // namespace

QString toString(ErrorNature nature) {
    switch (nature) {
        case ErrorNature::expected:
            return QStringLiteral("ErrorNature.expected");
        case ErrorNature::neutral:
            return QStringLiteral("ErrorNature.neutral");
        case ErrorNature::unexpected:
            return QStringLiteral("ErrorNature.unexpected");
    }
    return {};
}

QString ErrorClassification::toString() const {
    // mid(12) drops the 12 characters of "ErrorNature.", leaving for instance "neutral".
    return u"ErrorClassification(" + tavik::toString(nature).mid(12) + u", " + kind + u')';
}

ErrorClassification classifyError(const std::exception_ptr& error) noexcept {
    try {
        return classifyThrown(error);
    } catch (...) {
        // Exceptions raised while a handler of classifyThrown builds its result are not caught by
        // the handlers beside it. They arrive here instead of leaving a noexcept function, which
        // would end the program.
        return {ErrorNature::neutral, QString::fromLatin1(error_kinds::kObject)};
    }
}

}  // namespace tavik
