/*
 * Collects the warnings whose text begins with "QPainter::" by standing in as Qt's message handler
 * for the object's lifetime, while still passing every message on. Qt's handler is a plain
 * function with no object attached, so it finds the current capture through a file-wide pointer.
 */
#include "support/painter_warnings.h"

#include <cstdio>

namespace tavik::test {

namespace {

PainterWarnings* capturing = nullptr;
QtMessageHandler forwardTo = nullptr;

}  // namespace

PainterWarnings::PainterWarnings() : previous_(qInstallMessageHandler(&PainterWarnings::handle)) {
    Q_ASSERT(capturing == nullptr);
    capturing = this;
    forwardTo = previous_;
}

PainterWarnings::~PainterWarnings() {
    qInstallMessageHandler(previous_);
    capturing = nullptr;
    forwardTo = nullptr;
}

QStringList PainterWarnings::take() {
    QStringList seen = std::move(seen_);
    // A moved-from list has no promised content; clearing it makes the next take start empty.
    seen_.clear();
    seen.removeDuplicates();
    return seen;
}

void PainterWarnings::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (capturing != nullptr && type == QtWarningMsg && message.startsWith(QLatin1String("QPainter::"))) {
        capturing->seen_ << message;
    }
    if (forwardTo != nullptr) {
        forwardTo(type, context, message);
    } else {
        // Qt's own handler, as it would have printed it (qt_message_output would come back here).
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace tavik::test
