// The back office's figures that say one fact, read from every page that shows it after the same
// writes: the purchase orders in progress (stock dashboard, suppliers, the orders list's chips),
// the staff and its active accounts (the banner, its role chips, the table's rows) and the
// invoices to pay (the stock dashboard, the purchases' card, the list's chips).

#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

namespace tavik::e2e {
namespace back_office_figures {

using namespace Qt::StringLiterals;

const QString kResto = u"resto-bistrot-halles"_s;

void goTo(DemoApp& demo, const QString& path) {
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(path));
}

// Every text shown under `root`, a painted view's texts one by one ("Envoyée", "3").
QStringList textsUnder(const QWidget* root) {
    if (!root) {
        return {};
    }
    QStringList texts;
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        widgets.append(child);
    }
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) && widget != root) {
            continue;
        }
        const QVariant painted = widget->property("shownTexts");
        if (painted.isValid()) {
            texts += painted.toStringList();
        } else if (const QString text = test::shownText(widget); !text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

// The number the first text under `root` matching `pattern` captures.
std::optional<int> matchedNumber(const QWidget* root, const QRegularExpression& pattern) {
    for (const QString& text : textsUnder(root)) {
        const QRegularExpressionMatch m = pattern.match(text.trimmed());
        if (m.hasMatch()) {
            return m.captured(1).toInt();
        }
    }
    return std::nullopt;
}

// The first whole number a widget shows among its texts ("9", "9 facture(s)", "13 employés").
std::optional<int> firstNumber(const QWidget* widget) {
    static const QRegularExpression number(u"^(\\d+)(\\s|$)"_s);
    return matchedNumber(widget, number);
}

// The number shown right after `label` among the texts under `root`, or in the same text
// ("Patron • x2", "À payer 2").
std::optional<int> numberAfter(const QWidget* root, const QString& label) {
    const QStringList texts = textsUnder(root);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString text = texts[i].trimmed();
        if (!text.startsWith(label)) {
            continue;
        }
        static const QRegularExpression tail(u"(\\d+)\\s*$"_s);
        const QRegularExpressionMatch own = tail.match(text.mid(label.size()));
        if (own.hasMatch()) {
            return own.captured(1).toInt();
        }
        if (text == label && i + 1 < texts.size()) {
            bool ok = false;
            const int n = texts[i + 1].trimmed().toInt(&ok);
            if (ok) {
                return n;
            }
        }
    }
    return std::nullopt;
}

// Waits until `read` gives a figure and the same one at several polls in a row. Every figure of
// this restaurant is above zero before and after the writes: a 0 is a page still loading (a
// figure's placeholder).
std::optional<int> settledFigure(const std::function<std::optional<int>()>& read) {
    std::optional<int> last;
    int same = 0;
    const bool settled = test::waitUntil([&] {
        const std::optional<int> now = read();
        same = now && *now > 0 && now == last ? same + 1 : 0;
        last = now;
        return same >= 3;
    });
    return settled ? last : std::nullopt;
}

struct Reading {
    const char* where;
    QString route;
    std::function<std::optional<int>(QWidget* app)> read;
};

int sumOf(std::initializer_list<std::optional<int>> parts) {
    int total = 0;
    for (const std::optional<int>& p : parts) {
        total += p.value_or(0);
    }
    return total;
}

// The chips of a status bar that are shown, with the counts they show, summed for `labels`.
std::optional<int> chipsSum(QWidget* root, const QStringList& labels) {
    int total = 0;
    bool any = false;
    for (const QString& label : labels) {
        if (const std::optional<int> n = numberAfter(root, label)) {
            total += *n;
            any = true;
        }
    }
    return any ? std::optional<int>(total) : std::nullopt;
}

const QList<Reading> kBcEnCours = {
    {"stock dashboard card", RouteNames::staffStocksDashboard,
     [](QWidget* app) -> std::optional<int> {
         QWidget* card = test::findByName<QWidget>(app, u"approKpiCard"_s);
         return card ? firstNumber(card) : std::nullopt;
     }},
    {"suppliers' figure", RouteNames::staffAchatsFournisseurs,
     [](QWidget* app) -> std::optional<int> {
         QWidget* page = test::findByName<QWidget>(app, u"fournisseursListPage"_s);
         return page ? numberAfter(page, u"BONS DE COMMANDE EN COURS"_s) : std::nullopt;
     }},
    {"orders list's chips Envoyée + Reçue partiellement", RouteNames::staffAchatsBonsCommande,
     [](QWidget* app) -> std::optional<int> {
         const QPointer<QWidget> chips = test::findByName<QWidget>(app, u"bonsCommandeStatuts"_s);
         if (!chips || !test::waitForText(chips, u"Reçue partiellement"_s)) {
             return std::nullopt;
         }
         return chipsSum(chips, {u"Envoyée"_s, u"Reçue partiellement"_s});
     }},
};

const QList<Reading> kEmployes = {
    {"banner's total", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         QWidget* banner = test::findByName<QWidget>(app, u"employesStatsBanner"_s);
         return banner ? firstNumber(banner) : std::nullopt;
     }},
    {"banner's role chips", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         QWidget* banner = test::findByName<QWidget>(app, u"employesStatsBanner"_s);
         if (!banner) {
             return std::nullopt;
         }
         int total = 0;
         static const QRegularExpression chip(u" • x(\\d+)$"_s);
         for (const QString& text : textsUnder(banner)) {
             const QRegularExpressionMatch m = chip.match(text);
             total += m.hasMatch() ? m.captured(1).toInt() : 0;
         }
         return total > 0 ? std::optional<int>(total) : std::nullopt;
     }},
    {"table's rows", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         const QList<QWidget*> rows = app->findChildren<QWidget*>(QRegularExpression(u"^employeRow_"_s));
         int shown = 0;
         for (QWidget* row : rows) {
             shown += row->isVisibleTo(app) ? 1 : 0;
         }
         return shown > 0 ? std::optional<int>(shown) : std::nullopt;
     }},
};

const QList<Reading> kComptesActifs = {
    {"banner's active accounts", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         QWidget* banner = test::findByName<QWidget>(app, u"employesStatsBanner"_s);
         if (!banner) {
             return std::nullopt;
         }
         return matchedNumber(banner, QRegularExpression(u"^(\\d+) comptes? actifs?$"_s));
     }},
    {"table's rows marked Activé", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         int active = 0;
         for (QWidget* row : app->findChildren<QWidget*>(QRegularExpression(u"^employeRow_"_s))) {
             if (row->isVisibleTo(app) && test::findByText(row, u"Activé"_s)) {
                 ++active;
             }
         }
         return active > 0 ? std::optional<int>(active) : std::nullopt;
     }},
};

const QList<Reading> kFacturesAPayer = {
    {"stock dashboard's unpaid invoices", RouteNames::staffStocksDashboard,
     [](QWidget* app) -> std::optional<int> {
         QWidget* card = test::findByName<QWidget>(app, u"comptaKpiCard"_s);
         return card ? firstNumber(card) : std::nullopt;
     }},
    {"purchases' card À PAYER", RouteNames::staffAchatsFacturesAchats,
     [](QWidget* app) -> std::optional<int> {
         QWidget* card = test::findByName<QWidget>(app, u"statCardAPayer"_s);
         if (!card) {
             return std::nullopt;
         }
         return matchedNumber(card, QRegularExpression(u"^(\\d+) facture"_s));
     }},
    {"purchases' chips À payer + Paiement programmé + Solde à payer", RouteNames::staffAchatsFacturesAchats,
     [](QWidget* app) -> std::optional<int> {
         QWidget* page = test::findByName<QWidget>(app, u"facturesAchatsPage"_s);
         if (!page) {
             return std::nullopt;
         }
         return chipsSum(page, {u"À payer"_s, u"Paiement programmé"_s, u"Solde à payer"_s});
     }},
};

struct Fact {
    const char* name;
    const QList<Reading>* readings;
};

const Fact kFacts[] = {
    {"purchase orders in progress", &kBcEnCours},
    {"staff", &kEmployes},
    {"active accounts", &kComptesActifs},
    {"invoices to pay", &kFacturesAPayer},
};

// Every page's reading of each fact, once the pages have loaded.
void expectOneFigurePerFact(DemoApp& demo, const char* when) {
    for (const Fact& fact : kFacts) {
        std::optional<int> first;
        const char* firstWhere = nullptr;
        for (const Reading& reading : *fact.readings) {
            goTo(demo, reading.route);
            EXPECT_TRUE(demo.reach(reading.route)) << reading.route.toStdString();
            const std::optional<int> figure = settledFigure([&] { return reading.read(&demo.app()); });
            EXPECT_TRUE(figure.has_value())
                << when << ": " << fact.name << ": nothing read on the " << reading.where;
            if (!figure) {
                continue;
            }
            if (!first) {
                first = figure;
                firstWhere = reading.where;
                continue;
            }
            EXPECT_EQ(*figure, *first) << when << ": " << fact.name << ": the " << reading.where << " says "
                                       << *figure << ", the " << firstWhere << " " << *first;
        }
    }
}

QString firstIdWith(DemoHttp& http, const QString& path, const char* field, const QString& value) {
    const QJsonDocument doc = QJsonDocument::fromJson(http.bytes(path));
    const QJsonArray rows = doc.isArray() ? doc.array() : doc.object().value("items"_L1).toArray();
    for (const QJsonValue& row : rows) {
        if (row.toObject().value(QLatin1StringView(field)).toString() == value) {
            return row.toObject().value("id"_L1).toString();
        }
    }
    return {};
}

TEST(BackOfficeFiguresE2e, EachFactShowsOneFigureOnEveryPageBeforeAndAfterWrites) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    expectOneFigurePerFact(demo, "as seeded");

    // The same writes the pages would send: an order sent to a supplier cancelled, a new waiter
    // and a deactivated account, an invoice checked (it goes to pay).
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QString envoyee =
        firstIdWith(owner, u"/bons-commande-fournisseur/by-resto/"_s + kResto, "statut", u"ENVOYEE"_s);
    ASSERT_FALSE(envoyee.isEmpty());
    EXPECT_EQ(owner
                  .request("PATCH", u"/bons-commande-fournisseur/"_s + envoyee + u"/statut"_s, {},
                           QJsonObject{{u"statut"_s, u"ANNULEE"_s}})
                  .first,
              200);
    EXPECT_EQ(owner
                  .post(u"/users"_s, QJsonObject{{u"first_name"_s, u"Emma"_s},
                                                 {u"last_name"_s, u"Blanc"_s},
                                                 {u"email"_s, u"emma@bistrot-halles.fr"_s},
                                                 {u"role"_s, u"SERVEUR"_s},
                                                 {u"id_resto"_s, kResto}})
                  .first,
              201);
    EXPECT_EQ(owner
                  .request("PUT", u"/users/user-hugo-martin"_s, {},
                           QJsonObject{{u"first_name"_s, u"Hugo"_s},
                                       {u"last_name"_s, u"Martin"_s},
                                       {u"is_active"_s, false}})
                  .first,
              200);
    const QString aVerifier = firstIdWith(owner, u"/achats/by-resto/"_s + kResto, "statut", u"BROUILLON"_s);
    if (!aVerifier.isEmpty()) {
        EXPECT_EQ(owner.post(u"/achats/"_s + aVerifier + u"/validate"_s, {}).first, 200);
    }
    expectOneFigurePerFact(demo, "after the writes");

    // The pages that show these figures, whole at both widths.
    for (const QString& route : {RouteNames::staffStocksDashboard, RouteNames::staffAchatsFournisseurs,
                                 RouteNames::staffEtablissementEmployesTerminaux}) {
        goTo(demo, route);
        ASSERT_TRUE(demo.reach(route));
        test::runEventsFor(std::chrono::milliseconds(500));
        demo.snapshotAtBothWidths(u"e2e_figures"_s + QString(route).replace(u'/', u'_'));
    }
}

}  // namespace back_office_figures
}  // namespace tavik::e2e
