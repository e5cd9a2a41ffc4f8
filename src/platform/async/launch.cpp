/*
 * Runs launched callables to their end, passing on whatever they throw as a report labelled with
 * the owner's name.
 */
#include "platform/async/launch.h"

namespace tavik::detail {

QString launchContext(const QObject* owner) {
    if (owner == nullptr) {
        return QStringLiteral("launch");
    }
    QString name = QString::fromLatin1(owner->metaObject()->className());
    if (!owner->objectName().isEmpty()) {
        // Class Page with object name till gives "Page(till)".
        name += u'(' + owner->objectName() + u')';
    }
    return name;
}

QCoro::Task<> runLaunchedCallable(std::unique_ptr<LaunchedCallable> callable, QString context) {
    try {
        co_await callable->start();
    } catch (...) {
        reportUnhandledException(std::current_exception(), context);
    }
}

}  // namespace tavik::detail
