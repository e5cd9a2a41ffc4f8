#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

class QObject;

namespace tavik {

// Asking for the messages of a language that is not one of the nine. A programming fault: the
// application only ever asks for its own languages.
class UnsupportedLocaleError : public std::invalid_argument {
  public:
    explicit UnsupportedLocaleError(QStringView locale);
};

// The messages of the customer pages in one language. A small value: copy it freely.
//
//   const AppLocalizations l10n = AppLocalizations::of(this);
//   l10n.text("clientWebCartTitle");                               // "Panier"
//   l10n.text("clientWebCatalogueTableWithOrder", {table, number}); // parameters in declared order
//   l10n.plural("clientWebBillArticleCount", 3);                   // "3 articles"
//
// Amounts and dates are formatted by the caller (French formats, whatever the language).
class AppLocalizations {
  public:
    // The messages of a locale's language ("fr", "de_AT", "pt-BR", "zh_Hant_TW"). Only the
    // language decides. Throws UnsupportedLocaleError for any other language.
    static AppLocalizations lookup(QStringView locale);
    static bool isSupported(QStringView locale);

    // The messages in force at an object: the language of the nearest language scope among the
    // object and its parents, otherwise the application language (French).
    static AppLocalizations of(const QObject* context);
    // Whether `context` or one of its parents is a language scope (it sits on a customer page).
    static bool isInLanguageScope(const QObject* context);
    // Makes `scope` and everything below it speak `locale`'s language (the customer pages).
    // Throws UnsupportedLocaleError for an unsupported language.
    static void setLanguageScope(QObject* scope, QStringView locale);
    static void clearLanguageScope(QObject* scope);

    // The two-letter code of the language: "de", "en", "es", "fr", "it", "ja", "nl", "pt", "zh".
    const QString& localeName() const { return localeName_; }

    // The message `key` with `args` put in place of its parameters, in their declared order
    // (integers as plain digits, texts unchanged, other values by their text form). A plural
    // message takes its count as first argument. An unknown key answers itself, and a
    // parameter without argument stays as written; both are logged.
    QString text(QAnyStringView key, const QVariantList& args = {}) const;
    // A plural message for `count`: 0 takes the zero form and 1 the one form when the message
    // has them; otherwise the language's plural category, falling back to the other form.
    QString plural(QAnyStringView key, qint64 count) const;
    // Reads the language's texts now rather than at its first text: a page that shows none
    // while it waits on the network, before a page that does, reads them meanwhile.
    void prepare() const;

  private:
    explicit AppLocalizations(QString localeName) : localeName_(std::move(localeName)) {}

    QString localeName_;
};

// The catalogue lookup by locale, under its usual name.
inline AppLocalizations lookupAppLocalizations(QStringView locale) {
    return AppLocalizations::lookup(locale);
}

}  // namespace tavik
