#pragma once

// The warnings Qt's painter prints while a test runs ("QPainter::begin: A paint device can only
// be painted by one painter at a time", "QPainter::translate: Painter not active"...). Each one
// is a part of the screen Qt did not draw: a test that walks screens lists them as faults. They
// are still printed as before. One capture at a time.
//
//   PainterWarnings warnings;          // for a stretch of the test
//   ...
//   const QStringList seen = warnings.take();

#include <QStringList>
#include <QtGlobal>

namespace tavik::test {

class PainterWarnings {
  public:
    PainterWarnings();
    ~PainterWarnings();
    PainterWarnings(const PainterWarnings&) = delete;
    PainterWarnings& operator=(const PainterWarnings&) = delete;

    // The warnings seen since the capture began or since the last take, each once.
    QStringList take();

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous_;
    QStringList seen_;
};

}  // namespace tavik::test
