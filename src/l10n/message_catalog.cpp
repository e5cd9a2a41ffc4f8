/*
 * Loads the message declarations and the texts of each language from JSON resources, and answers
 * lookups by language and key. The constructor reads the declarations once, since every text is
 * checked against them; a language's tables are read by textsOf() the first time text() or
 * prepare() needs them. That late loading happens in const methods, through the mutable texts_. An
 * alias has no texts of its own: lookups go to the key named by its sameAs.
 */
#include "l10n/message_catalog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "l10n/supported_locales.h"
#include "platform/async/logging.h"

// The resource compiler's initialiser lives outside any namespace.
static void initL10nResources() {
    // Resources linked in from a static library may not register themselves; without this call the
    // ":/l10n/" paths could fail to open.
    Q_INIT_RESOURCE(l10n_core);
}

namespace tavik {

namespace {

// The tables are part of the program: a table that cannot be read is a build fault, reported
// loudly; the lookups then answer the key itself.
QJsonObject readTable(const QString& name, bool required) {
    QFile file(QStringLiteral(":/l10n/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        if (required) {
            qCCritical(lcTavik) << "Message table missing:" << name;
        }
        // An optional table may be absent: the caller gets an empty object and nothing is logged.
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Covers both invalid JSON and valid JSON of another shape, such as an array.
    if (!document.isObject()) {
        qCCritical(lcTavik) << "Message table unreadable:" << name << error.errorString();
        return {};
    }
    return document.object();
}

std::optional<MessageParamType> paramType(const QString& name) {
    if (name == u"integer") {
        return MessageParamType::integer;
    }
    if (name == u"text") {
        return MessageParamType::text;
    }
    if (name == u"value") {
        return MessageParamType::value;
    }
    return std::nullopt;
}

std::optional<PluralCategory> pluralCategoryNamed(const QString& name) {
    static const QHash<QString, PluralCategory> names{
        {QStringLiteral("zero"), PluralCategory::zero}, {QStringLiteral("one"), PluralCategory::one},
        {QStringLiteral("two"), PluralCategory::two},   {QStringLiteral("few"), PluralCategory::few},
        {QStringLiteral("many"), PluralCategory::many}, {QStringLiteral("other"), PluralCategory::other},
    };
    const auto it = names.constFind(name);
    return it == names.cend() ? std::nullopt : std::optional(*it);
}

// A text is either a string or an object of plural forms, which must hold "other".
std::optional<MessageText> parseText(const QJsonValue& value) {
    MessageText text;
    if (value.isString()) {
        // A plain message is stored as its general form, so readers need not tell the two kinds
        // apart.
        text.forms[size_t(PluralCategory::other)] = value.toString();
        return text;
    }
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject forms = value.toObject();
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        const std::optional<PluralCategory> category = pluralCategoryNamed(it.key());
        // One unknown category or one form that is not a string rejects the whole message, not
        // just that form.
        if (!category || !it.value().isString()) {
            return std::nullopt;
        }
        text.forms[size_t(*category)] = it.value().toString();
    }
    if (!text.form(PluralCategory::other)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

const MessageCatalog& MessageCatalog::instance() {
    static const MessageCatalog catalog;
    return catalog;
}

// The resources must be registered before the declarations are opened.
MessageCatalog::MessageCatalog() {
    initL10nResources();
    loadSchema();
}

void MessageCatalog::loadSchema() {
    QFile file(QStringLiteral(":/l10n/messages.json"));
    QJsonParseError error;
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    // A file that did not open leaves an empty document and ends here too. With no keys declared,
    // loadLanguage() then refuses every text and lookups find nothing.
    if (!document.isArray()) {
        qCCritical(lcTavik) << "Message declarations unreadable:" << error.errorString();
        return;
    }
    // One declaration per message, in the order of the tables.
    for (const QJsonValue& value : document.array()) {
        const QJsonObject declaration = value.toObject();
        const QString key = declaration.value(u"key").toString();
        // The first declaration of a key wins; later ones are logged and skipped.
        if (key.isEmpty() || entries_.contains(key)) {
            qCCritical(lcTavik) << "Message declared twice or without a key:" << key;
            continue;
        }
        Entry entry;
        entry.sameAs = declaration.value(u"sameAs").toString();
        entry.plural = declaration.value(u"plural").toBool();
        for (const QJsonValue& param : declaration.value(u"params").toArray()) {
            const QJsonObject p = param.toObject();
            const std::optional<MessageParamType> type = paramType(p.value(u"type").toString());
            if (!type) {
                qCCritical(lcTavik) << "Unknown parameter type in message" << key;
                continue;
            }
            entry.params.append({p.value(u"name").toString(), *type});
        }
        // The hash has no order of its own, so this list is what preserves the order of the
        // tables.
        keys_.append(key);
        entries_.insert(key, entry);
    }
}

void MessageCatalog::loadLanguage(const QString& language) const {
    // Creates the language's entry even if both tables turn out unreadable, so that textsOf()
    // finds it next time and does not read and log again.
    QHash<QString, MessageText>& texts = texts_[language];
    // The texts given with each key, then the translations written for this program; a key in
    // both keeps the given text.
    const QJsonObject tables[] = {
        readTable(language + QStringLiteral(".json"), true),
        readTable(language + QStringLiteral(".added.json"), false),
    };
    for (const QJsonObject& table : tables) {
        for (auto it = table.begin(); it != table.end(); ++it) {
            // Tables are walked in the order above, so a key already present came from the first
            // one and is kept.
            if (texts.contains(it.key())) {
                continue;
            }
            const std::optional<MessageText> text = parseText(it.value());
            // A text whose key is not declared is refused, since its parameters and plural flag
            // would be unknown.
            if (!text || !entries_.contains(it.key())) {
                qCCritical(lcTavik) << "Unusable message" << it.key() << "in" << language;
                continue;
            }
            texts.insert(it.key(), *text);
        }
    }
}

// Follows a single step: if the target is itself an alias, its own entry is returned. Null when
// the key or its target is not declared. The pointer leads into entries_, which does not change
// after construction.
const MessageCatalog::Entry* MessageCatalog::resolved(const QString& key) const {
    auto it = entries_.constFind(key);
    if (it == entries_.cend()) {
        return nullptr;
    }
    if (!it->sameAs.isEmpty()) {
        it = entries_.constFind(it->sameAs);
        if (it == entries_.cend()) {
            return nullptr;
        }
    }
    return &*it;
}

QString MessageCatalog::aliasOf(const QString& key) const {
    return entries_.value(key).sameAs;
}

QList<MessageParam> MessageCatalog::params(const QString& key) const {
    const Entry* entry = resolved(key);
    return entry ? entry->params : QList<MessageParam>{};
}

bool MessageCatalog::isPlural(const QString& key) const {
    const Entry* entry = resolved(key);
    return entry && entry->plural;
}

const QHash<QString, MessageText>* MessageCatalog::textsOf(const QString& language) const {
    auto texts = texts_.constFind(language);
    if (texts == texts_.cend()) {
        const QList<SupportedLanguage>& supported = supportedLanguages();
        // Checked before loading, so that asking for an unknown language neither logs missing
        // tables nor leaves an empty entry behind.
        if (std::none_of(supported.begin(), supported.end(),
                         [&](const SupportedLanguage& l) { return l.code == language; })) {
            return nullptr;
        }
        loadLanguage(language);
        // Looked up again because the earlier iterator was the end of a hash that has since gained
        // an entry.
        texts = texts_.constFind(language);
    }
    // For immediate use: loading another language may rehash texts_ and move this inner hash. The
    // texts inside it stay where they are, so the pointers text() hands out remain usable.
    return &*texts;
}

const MessageText* MessageCatalog::text(const QString& language, const QString& key) const {
    const QHash<QString, MessageText>* texts = textsOf(language);
    if (texts == nullptr) {
        return nullptr;
    }
    // An undeclared key yields a default entry with an empty sameAs, is then searched under its
    // own name and is not found, as only declared keys are loaded.
    const QString target = entries_.value(key).sameAs;
    const auto it = texts->constFind(target.isEmpty() ? key : target);
    return it == texts->cend() ? nullptr : &*it;
}

void MessageCatalog::prepare(const QString& language) const {
    textsOf(language);
}

}  // namespace tavik
