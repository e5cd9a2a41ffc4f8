/*
 * Puts the menu texts of a JSON answer into the language a request asks for. answerInLanguage
 * decides whether an answer qualifies and parses it, inLanguage builds a table from original text
 * to translation out of the store, and translated walks the JSON and swaps the texts. Whatever
 * cannot be translated passes through unchanged, so a guest sees the original text and not an
 * error.
 */
#include "areas/menu_translations.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace tavik::demo::menu_translations {

namespace {

using namespace Qt::StringLiterals;

const QString kTranslations = u"menu_translations"_s;

// The keys of the texts a guest reads of the menu, on the menu itself and on what names a dish of
// it (a cart's or a bill's line, a ticket's); ids, addresses, remarks and times stay as they are.
bool isMenuText(const QString& key) {
    static const QStringList keys{u"nom"_s,         u"libelle"_s,     u"description"_s, u"name"_s,
                                  u"produit_nom"_s, u"designation"_s, u"menu_nom"_s,    u"section_nom"_s,
                                  u"nom_produit"_s, u"target_nom"_s,  u"text"_s};
    return keys.contains(key);
}

// Works down through arrays and objects and returns a changed copy. Texts are matched whole and
// exactly; one without an entry stays as it is.
QJsonValue translated(const QJsonValue& value, const QHash<QString, QString>& texts) {
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) {
            out.append(translated(item, texts));
        }
        return out;
    }
    if (!value.isObject()) {
        return value;
    }
    QJsonObject out = value.toObject();
    // Only values are assigned, no key is added or removed, so the iterator stays valid during the
    // walk.
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.value().isString() && isMenuText(it.key())) {
            const auto found = texts.constFind(it.value().toString());
            if (found != texts.constEnd()) {
                it.value() = *found;
            }
        } else if (it.value().isArray() || it.value().isObject()) {
            it.value() = translated(it.value(), texts);
        }
    }
    return out;
}

}  // namespace

QJsonValue inLanguage(const DemoStore& store, const QJsonValue& menu, const QString& language) {
    static const QStringList offered{u"en"_s, u"de"_s, u"es"_s, u"it"_s, u"nl"_s, u"pt"_s, u"ja"_s, u"zh"_s};
    // "de-CH" reads as German, as the pages ask by language alone.
    const QString code = language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    // A language outside the list, such as "fr", gets the menu back as it came, without reading
    // the store.
    if (!offered.contains(code)) {
        return menu;
    }
    QHash<QString, QString> texts;
    // The id of a row is the original text itself. Empty translations are skipped, otherwise the
    // dish would lose its name.
    for (const QJsonObject& row : store.rows(kTranslations)) {
        const QString text = row.value(code).toString();
        if (!text.isEmpty()) {
            texts.insert(row.value("id"_L1).toString(), text);
        }
    }
    return translated(menu, texts);
}

local_http::HttpAnswer answerInLanguage(const DemoStore& store, const local_http::HttpRequest& request,
                                        local_http::HttpAnswer answer) {
    const QString language = request.queryItem(u"lang"_s);
    // Errors, pictures and other non-JSON answers leave untouched.
    if (language.isEmpty() || answer.status < 200 || answer.status >= 300 ||
        !local_http::headerValue(answer.headers, "Content-Type").startsWith("application/json")) {
        return answer;
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    // A body that does not parse is returned as received.
    if (document.isNull()) {
        return answer;
    }
    const QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    answer.body = local_http::compactJson(inLanguage(store, value, language));
    return answer;
}

}  // namespace tavik::demo::menu_translations
