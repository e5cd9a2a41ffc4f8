#pragma once

#include <QObject>
#include <QString>

#include "l10n/app_localizations.h"

namespace tavik {

// The customer's chosen language for the customer pages. Starts in French; any text that is not
// the code of one of the nine languages ("", "xx", "FR") gives French, so a stored choice can be
// handed over as it was read.
class LocaleChoice : public QObject {
    Q_OBJECT
  public:
    explicit LocaleChoice(QObject* parent = nullptr);

    const QString& languageCode() const { return code_; }
    void setLanguageCode(const QString& code);

    AppLocalizations localizations() const { return AppLocalizations::lookup(code_); }

    // The language a stored choice stands for: the first of the nine languages, in the
    // application's order, whose code equals `stored`; French otherwise.
    static QString resolve(const QString& stored);

  Q_SIGNALS:
    // Only on an actual change.
    void languageChanged(const QString& code);

  private:
    QString code_;
};

}  // namespace tavik
