#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tavik {

// The text in code page 858 (code page 850 with the euro sign at D5), the character set of the
// counter's receipt printers. Code points up to 127 pass unchanged, control characters
// included; every code point the page lacks, an unpaired surrogate included, becomes "?".
QByteArray encodeCp858(QStringView text);

// Appends the encoding of text to out, without a temporary array. Text that comes from the
// server or the restaurant goes through with its control characters (C0 and 7F) turned into
// "?", so that a name can never open the drawer, cut the paper or switch the printer's mode.
enum class Cp858Controls { Keep, Replace };
void appendCp858(QByteArray& out, QStringView text, Cp858Controls controls = Cp858Controls::Keep);

// The text that bytes in code page 858 stand for: the inverse of encodeCp858, every byte a
// character (bytes below 128 as themselves).
QString decodeCp858(QByteArrayView bytes);

}  // namespace tavik
