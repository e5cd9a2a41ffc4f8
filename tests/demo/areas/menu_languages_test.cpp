// The menu a guest's page asks in the guest's language: the seed's categories, dishes, courses,
// options and allergens come back in that language; a text with no translation, a language the
// pages do not offer and the till's own request stay French.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

const QString kMenuPath = u"/produits/categories-with-products-dispo/resto-bistrot-halles/table-halles-4"_s;

QJsonArray menuIn(DemoHttp& http, const QString& language) {
    DemoHttp::Query query{{u"hydrate_all"_s, u"true"_s}};
    if (!language.isEmpty()) {
        query.append({u"lang"_s, language});
    }
    const auto [status, body] = http.get(kMenuPath, query);
    EXPECT_EQ(status, 200) << body.toStdString();
    return QJsonDocument::fromJson(body).array();
}

// The item of that id in the menu, or an empty object.
QJsonObject menuItem(const QJsonArray& menu, const QString& id) {
    for (const QJsonValue& category : menu) {
        for (const QJsonValue& item : category.toObject().value("items"_L1).toArray()) {
            if (item.toObject().value("id"_L1).toString() == id) {
                return item.toObject();
            }
        }
    }
    return {};
}

QString menuCategory(const QJsonArray& menu, const QString& id) {
    for (const QJsonValue& category : menu) {
        if (category.toObject().value("id"_L1).toString() == id) {
            return category.toObject().value("libelle"_L1).toString();
        }
    }
    return {};
}

TEST(DemoMenuLanguages, EachLanguageOfferedGetsItsOwnTextsAndFrenchWhereThereIsNone) {
    DemoBackend backend(DemoOptions{});
    DemoHttp http(backend);
    struct MenuCase {
        const char* language;
        QString drinks;   // the category "Boissons"
        QString coffee;   // the dish "Café"
        QString starter;  // the "Formule midi"'s first course, "Entrée"
    };
    const MenuCase cases[] = {
        {"", u"Boissons"_s, u"Café"_s, u"Entrée"_s},
        {"fr", u"Boissons"_s, u"Café"_s, u"Entrée"_s},
        {"en", u"Drinks"_s, u"Coffee"_s, u"Starter"_s},
        {"de", u"Getränke"_s, u"Kaffee"_s, u"Vorspeise"_s},
        {"es", u"Bebidas"_s, u"Café"_s, u"Entrante"_s},
        {"it", u"Bevande"_s, u"Caffè"_s, u"Antipasto"_s},
        {"nl", u"Dranken"_s, u"Koffie"_s, u"Voorgerecht"_s},
        {"pt", u"Bebidas"_s, u"Café"_s, u"Entrada"_s},
        {"ja", u"ドリンク"_s, u"コーヒー"_s, u"前菜"_s},
        {"zh", u"饮品"_s, u"咖啡"_s, u"前菜"_s},
        {"pt-BR", u"Bebidas"_s, u"Café"_s, u"Entrada"_s},
        {"ko", u"Boissons"_s, u"Café"_s, u"Entrée"_s},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.language);
        const QJsonArray menu = menuIn(http, QString::fromLatin1(c.language));
        EXPECT_EQ(menuCategory(menu, u"cat-boissons"_s), c.drinks);
        EXPECT_EQ(menuItem(menu, u"prod-cafe"_s).value("nom"_L1).toString(), c.coffee);
        const QJsonArray courses = menuItem(menu, u"menu-formule-midi"_s).value("sectionsMenu"_L1).toArray();
        ASSERT_FALSE(courses.isEmpty());
        EXPECT_EQ(courses.first().toObject().value("nom"_L1).toString(), c.starter);
        // Ids and prices are the same in every language.
        EXPECT_DOUBLE_EQ(menuItem(menu, u"prod-cafe"_s).value("prix"_L1).toDouble(), 2.2);
    }

    // A dish's options in Japanese, from the product's own sheet.
    const auto [status, body] = http.get(u"/produits/sections-with-choices/prod-steak-frites"_s,
                                         {{u"resto_id"_s, u"resto-bistrot-halles"_s},
                                          {u"table_id"_s, u"table-halles-4"_s},
                                          {u"lang"_s, u"ja"_s}});
    ASSERT_EQ(status, 200) << body.toStdString();
    const QJsonObject steak = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(steak.value("nom"_L1).toString(), u"ステーキフリット"_s);
    QStringList options;
    for (const QJsonValue& section : steak.value("sectionsProduit"_L1).toArray()) {
        options.append(section.toObject().value("nom"_L1).toString());
        for (const QJsonValue& option : section.toObject().value("componentsProduit"_L1).toArray()) {
            options.append(option.toObject().value("nom"_L1).toString());
        }
    }
    EXPECT_TRUE(options.contains(u"焼き加減"_s)) << options.join(u", "_s).toStdString();
    EXPECT_TRUE(options.contains(u"レア"_s)) << options.join(u", "_s).toStdString();

    // A dish the restaurant writes later has no translation: French in every language.
    QJsonObject renamed = backend.store().find(u"produits"_s, u"prod-cafe"_s).value_or(QJsonObject());
    renamed.insert(u"nom"_s, u"Café serré"_s);
    ASSERT_TRUE(backend.store().replace(u"produits"_s, renamed));
    EXPECT_EQ(menuItem(menuIn(http, u"ja"_s), u"prod-cafe"_s).value("nom"_L1).toString(), u"Café serré"_s);
}

}  // namespace

// Past the menu, what a guest's page reads names the dishes in the guest's language too: the
// shared cart, the bill, a set menu's chosen courses. The rows stay French for the staff.
TEST(DemoMenuLanguages, TheCartAndTheBillNameTheDishesInTheLanguageAsked) {
    DemoBackend backend(DemoOptions{});
    DemoHttp http(backend);
    const QString table = u"table-halles-23"_s;
    const auto idOf = [](const std::pair<int, QByteArray>& answer, const char* key) {
        EXPECT_LT(answer.first, 300) << answer.second.toStdString();
        return QJsonDocument::fromJson(answer.second).object().value(QLatin1StringView(key)).toString();
    };
    const QString order = idOf(http.post(u"/commandes/"_s, {{u"id_table"_s, table}}), "id_commande");
    const QString guest =
        idOf(http.post(u"/clients/"_s, {{u"id_commande"_s, order}, {u"nom"_s, u"花子"_s}}), "id");
    idOf(http.post(u"/contenir/"_s, {{u"id_client"_s, guest},
                                     {u"id_client_payeur"_s, guest},
                                     {u"id_produit"_s, u"prod-cafe"_s},
                                     {u"is_menu"_s, false}}),
         "id");

    struct GuestReadCase {
        const char* what;
        QString path;
        DemoHttp::Query query;
    };
    const GuestReadCase reads[] = {
        {"the shared cart",
         u"/contenir/shared-cart-details/"_s,
         {{u"commande_id"_s, order}, {u"id_table"_s, table}}},
        {"the bill",
         u"/contenir/shared-addition-details/"_s,
         {{u"commande_id"_s, order}, {u"client_id"_s, guest}, {u"id_table"_s, table}}},
    };
    for (const GuestReadCase& read : reads) {
        SCOPED_TRACE(read.what);
        const auto names = [&](const QString& language) {
            DemoHttp::Query query = read.query;
            if (!language.isEmpty()) {
                query.append({u"lang"_s, language});
            }
            const auto [status, body] = http.get(read.path, query);
            EXPECT_EQ(status, 200) << body.toStdString();
            return QString::fromUtf8(body);
        };
        EXPECT_TRUE(names({}).contains(u"\"Café\""_s)) << names({}).toStdString();
        EXPECT_TRUE(names(u"en"_s).contains(u"\"Coffee\""_s)) << names(u"en"_s).toStdString();
        EXPECT_FALSE(names(u"en"_s).contains(u"\"Café\""_s));
        EXPECT_TRUE(names(u"ja"_s).contains(u"\"コーヒー\""_s)) << names(u"ja"_s).toStdString();
    }
    // The line as the staff read it is still the catalogue's.
    bool frenchRow = false;
    for (const QJsonObject& line : backend.store().rows(u"contenir"_s)) {
        frenchRow = frenchRow || line.value("designation"_L1).toString() == u"Café"_s;
    }
    EXPECT_TRUE(frenchRow);
}
