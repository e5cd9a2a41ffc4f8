#include "support/machine_printers.h"

#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>

namespace tavik::test {

namespace {

// The queues' own words, longest first so that a name inside a description goes with it.
QStringList machinePrinterTexts() {
    QStringList texts;
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) {
        for (const QString& text :
             {printer.printerName(), printer.description(), printer.location(), printer.makeAndModel()}) {
            if (!text.trimmed().isEmpty()) {
                texts << text;
            }
        }
    }
    texts.removeDuplicates();
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return texts;
}

}  // namespace

QString withoutMachinePrinterTexts(const QString& text) {
    // Read at each call: a queue may be added while the tests run.
    QString rest = text;
    for (const QString& own : machinePrinterTexts()) {
        rest.replace(own, QStringLiteral(" "));
    }
    return rest;
}

}  // namespace tavik::test
