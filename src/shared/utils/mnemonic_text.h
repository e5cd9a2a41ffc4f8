#pragma once

#include <QString>

namespace tavik {

// The text to give a button, tab or check box so that it shows `shown` as written. Qt reads a
// single "&" in those texts as the mark of a keyboard shortcut (it underlines the next letter and
// drops the "&"), so every "&" of a name from the server or the catalogue ("Bières & apéritifs")
// is doubled here.
QString escapeMnemonic(const QString& shown);

// The reverse: what a button, tab or check box given `text` shows (each "&&" as "&", a single "&"
// dropped).
QString shownMnemonicText(const QString& text);

}  // namespace tavik
