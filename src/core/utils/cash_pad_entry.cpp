#include "core/utils/cash_pad_entry.h"

#include "core/utils/money.h"

#include <QLocale>
#include <QString>

namespace tavik {

double cashPadRound2(double amount) {
    return toFixedHalfAwayFromZero(amount, 2).toDouble();
}

double cashPadAdd(double received, double value) {
    return cashPadRound2(received + value);
}

double cashPadTypeDigit(double received, int digit) {
    if (received == 0) {
        return digit / 100.0;
    }
    return cashPadRound2(received * 10 + digit / 100.0);
}

double cashPadTypeZero(double received) {
    return received == 0 ? 0 : cashPadRound2(received * 10);
}

double cashPadTypeDoubleZero(double received) {
    return received == 0 ? 0 : cashPadRound2(received * 100);
}

double cashPadDeleteChar(double received) {
    QString text = QString::number(received, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    text.chop(1);
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

}  // namespace tavik
