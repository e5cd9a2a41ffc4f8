/*
 * Finds the language in force at an object and turns message keys into text in that language. A
 * scope is a dynamic property on a QObject: of() climbs the parents to the nearest one, then falls
 * back to one held language shared by the whole program, then to French. text() takes the message
 * from MessageCatalog, chooses its plural form and lets fill() insert the arguments. Languages
 * enter through lookup(), which reduces a locale to a supported code or throws, so scopes and the
 * held language store only codes that have tables.
 */
#include "l10n/app_localizations.h"

#include <QObject>

#include "l10n/message_catalog.h"
#include "l10n/supported_locales.h"
#include "l10n/unscoped_language.h"
#include "platform/async/logging.h"

namespace tavik {

namespace {

// The dynamic property that marks a language scope.
constexpr char kLanguageProperty[] = "tavikLanguage";

// Who holds the language of unscoped objects, and which (empty: the application language).
struct UnscopedLanguage {
    // Only compared by address, never dereferenced.
    const QObject* holder = nullptr;
    QString language;
};

// Built at the first call, so it can be used whatever the order in which other statics are
// initialised.
UnscopedLanguage& unscopedLanguage() {
    static UnscopedLanguage held;
    return held;
}

std::string unsupportedMessage(QStringView locale) {
    return QStringLiteral(
               "AppLocalizations.delegate failed to load unsupported locale \"%1\". This points to a fault "
               "in the message tables or in the code asking for them; please report it.")
        .arg(locale)
        .toStdString();
}

// An integer parameter whose argument does not convert to a whole number, such as the text "abc",
// falls through to its text form instead of becoming 0.
QString argumentText(const QVariant& arg, MessageParamType type) {
    if (type == MessageParamType::integer) {
        bool ok = false;
        const qlonglong value = arg.toLongLong(&ok);
        if (ok) {
            return QString::number(value);
        }
    }
    return arg.toString();
}

// Replaces each {name} of a declared parameter by its argument; anything else is kept as written.
QString fill(const QString& pattern, const QList<MessageParam>& params, const QVariantList& args,
             const QString& key) {
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', i);
        // No placeholder is left; the rest of the pattern is appended after the loop. An opening
        // brace without a closing one ends the loop the same way and stays in the text.
        if (open < 0) {
            break;
        }
        const qsizetype close = pattern.indexOf(u'}', open + 1);
        if (close < 0) {
            break;
        }
        out += QStringView(pattern).sliced(i, open - i);
        const QStringView name = QStringView(pattern).sliced(open + 1, close - open - 1);
        // The position among the declared parameters is also the position in args, which is why
        // callers must pass arguments in declared order.
        qsizetype index = -1;
        for (qsizetype p = 0; p < params.size(); ++p) {
            if (params[p].name == name) {
                index = p;
                break;
            }
        }
        if (index >= 0 && index < args.size()) {
            out += argumentText(args[index], params[index].type);
        } else {
            // Only a declared parameter lacking its argument is logged; a name that was never
            // declared is kept silently, braces included.
            if (index >= 0) {
                qCWarning(lcTavik) << "Message" << key << "called without its parameter" << name;
            }
            out += QStringView(pattern).sliced(open, close - open + 1);
        }
        // Scanning resumes behind the placeholder in the pattern, not in the output, so an
        // argument that itself contains "{name}" is inserted as it is and never expanded.
        i = close + 1;
    }
    out += QStringView(pattern).sliced(i);
    return out;
}

}  // namespace

UnsupportedLocaleError::UnsupportedLocaleError(QStringView locale)
    : std::invalid_argument(unsupportedMessage(locale)) {}

// "de_AT" is reduced to "de" and found; the result carries the code from the language table, not
// the caller's spelling.
AppLocalizations AppLocalizations::lookup(QStringView locale) {
    const SupportedLanguage* language = findSupportedLanguage(languageCodeOf(locale));
    if (language == nullptr) {
        throw UnsupportedLocaleError(locale);
    }
    return AppLocalizations(language->code);
}

bool AppLocalizations::isSupported(QStringView locale) {
    return isSupportedLocale(locale);
}

// The nearest scope wins, so a scope inside another one overrides it. A null context skips the
// climb and gets the held language or French.
AppLocalizations AppLocalizations::of(const QObject* context) {
    for (const QObject* o = context; o != nullptr; o = o->parent()) {
        const QVariant language = o->property(kLanguageProperty);
        if (language.isValid()) {
            return AppLocalizations(language.toString());
        }
    }
    const UnscopedLanguage& held = unscopedLanguage();
    return AppLocalizations(held.language.isEmpty() ? QString::fromUtf16(kApplicationLanguage)
                                                    : held.language);
}

// The held unscoped language does not count here, although of() would answer with it.
bool AppLocalizations::isInLanguageScope(const QObject* context) {
    for (const QObject* o = context; o != nullptr; o = o->parent()) {
        if (o->property(kLanguageProperty).isValid()) {
            return true;
        }
    }
    return false;
}

void holdUnscopedLanguage(const QObject* holder, QStringView locale) {
    UnscopedLanguage& held = unscopedLanguage();
    // lookup() throws before either field is written, so a refused language leaves the previous
    // holder and its language in force.
    held.language = AppLocalizations::lookup(locale).localeName();
    held.holder = holder;
}

void releaseUnscopedLanguage(const QObject* holder) {
    UnscopedLanguage& held = unscopedLanguage();
    // If A holds, then B, A's release does nothing, and B's release goes back to French, not to
    // A's language: there is no stack of holders.
    if (held.holder == holder) {
        held = UnscopedLanguage{};
    }
}

void AppLocalizations::setLanguageScope(QObject* scope, QStringView locale) {
    scope->setProperty(kLanguageProperty, lookup(locale).localeName());
}

void AppLocalizations::clearLanguageScope(QObject* scope) {
    // Setting an invalid QVariant removes a dynamic property, so of() climbs past this object
    // again.
    scope->setProperty(kLanguageProperty, QVariant());
}

QString AppLocalizations::text(QAnyStringView key, const QVariantList& args) const {
    const MessageCatalog& catalog = MessageCatalog::instance();
    const QString name = key.toString();
    const MessageText* message = catalog.text(localeName_, name);
    if (message == nullptr) {
        qCWarning(lcTavik) << "No message" << name << "in" << localeName_;
        return name;
    }
    // The starting choice and the last resort. The catalogue refuses a message without this form,
    // so the dereference at the end always finds a text.
    const std::optional<QString>* chosen = &message->form(PluralCategory::other);
    // A plural message asked without arguments keeps the general form, and its count placeholder
    // stays as written.
    if (catalog.isPlural(name) && !args.isEmpty()) {
        const qint64 count = args.first().toLongLong();
        const std::optional<QString>& zero = message->form(PluralCategory::zero);
        const std::optional<QString>& one = message->form(PluralCategory::one);
        // The exact forms for 0 and 1 go before the language's rule. In French the rule puts 0
        // under "one", so a zero form must be tried first; without one, 0 takes the singular. In
        // Japanese the rule answers "other" for 1, yet a one form is still used. A French 2000000
        // asks for "many" and falls back to "other" if the message lacks it.
        const std::optional<QString>& byRule = message->form(pluralCategory(localeName_, count));
        if (count == 0 && zero) {
            chosen = &zero;
        } else if (count == 1 && one) {
            chosen = &one;
        } else if (byRule) {
            chosen = &byRule;
        }
    }
    return fill(**chosen, catalog.params(name), args, name);
}

void AppLocalizations::prepare() const {
    MessageCatalog::instance().prepare(localeName_);
}

// The count is the only argument passed; a plural message with further parameters has to go
// through text(), count first.
QString AppLocalizations::plural(QAnyStringView key, qint64 count) const {
    return text(key, {count});
}

}  // namespace tavik
