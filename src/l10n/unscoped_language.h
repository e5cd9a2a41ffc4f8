#pragma once

// The language of objects outside any language scope, above all the widgets being built before
// they have a parent (a page before its frame takes it, a sheet before its modal does): the
// application language (French), unless a frame of customer pages holds its guest's language
// there while it lives, so that what it builds speaks that language from its first text.
//
//   holdUnscopedLanguage(this, u"de");   // then AppLocalizations::of(nullptr) speaks German
//   releaseUnscopedLanguage(this);       // French again, unless another holder took it meanwhile

#include <QStringView>

class QObject;

namespace tavik {

// Throws UnsupportedLocaleError for an unsupported language.
void holdUnscopedLanguage(const QObject* holder, QStringView locale);
// Only the last holder's release counts.
void releaseUnscopedLanguage(const QObject* holder);

}  // namespace tavik
