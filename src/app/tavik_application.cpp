#include "app/tavik_application.h"

#include "core/observability/uncaught_errors.h"

namespace tavik {

TavikApplication::TavikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TavikApplication::notify(QObject* receiver, QEvent* event) {
    return deliverReportingExceptions(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

}  // namespace tavik
