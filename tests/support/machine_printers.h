#pragma once

#include <QString>

namespace tavik::test {

// `text` with every name, description, location and make of the machine's printer queues taken
// out. Those are the user's words (as a file's name is), in whatever language their system wrote
// them ("Local Raw Printer"), so a check of the program's own texts must not read them.
QString withoutMachinePrinterTexts(const QString& text);

}  // namespace tavik::test
