#include "app/tavik_application.h"

#include "core/observability/uncaught_errors.h"
#include "shared/components/plain_text_labels.h"

namespace tavik {

TavikApplication::TavikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    installPlainTextLabels(this);
}

bool TavikApplication::notify(QObject* receiver, QEvent* event) {
    return deliverReportingExceptions(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

}  // namespace tavik
