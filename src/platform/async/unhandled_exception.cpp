/*
 * Passes escaped exceptions to one replaceable handler shared by the whole program, which logs
 * them unless another is set. A handler that throws is caught, and both errors are logged instead.
 */
#include "platform/async/unhandled_exception.h"

#include "platform/async/logging.h"

namespace tavik {
namespace {

void logUnhandled(std::exception_ptr error, const QString& context) {
    qCCritical(lcTavik).noquote() << "Unhandled exception in" << context << ":" << describeException(error);
}

UnhandledExceptionHandler& currentHandler() {
    static UnhandledExceptionHandler handler = logUnhandled;
    return handler;
}

}  // namespace

UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    UnhandledExceptionHandler previous = std::move(currentHandler());
    // An empty handler restores logging, so the stored one is always callable.
    currentHandler() = handler ? std::move(handler) : UnhandledExceptionHandler(logUnhandled);
    return previous;
}

void reportUnhandledException(std::exception_ptr error, const QString& context) noexcept {
    // The function is noexcept, so an exception leaving it would end the program.
    try {
        // A copy, so that a handler replacing itself while it runs stays valid.
        const UnhandledExceptionHandler handler = currentHandler();
        handler(error, context);
    } catch (...) {
        qCCritical(lcTavik).noquote()
            << "Unhandled exception in" << context << ":" << describeException(error)
            << "(the error handler failed:" << describeException(std::current_exception()) << ")";
    }
}

QString describeException(const std::exception_ptr& error) {
    if (!error) {
        return QStringLiteral("no exception");
    }
    try {
        // An exception_ptr gives no direct access to its object; rethrowing lets the catch clauses
        // sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

}  // namespace tavik
