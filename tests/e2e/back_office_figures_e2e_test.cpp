// The back office's figures that say one fact, read from every page that shows it after the same
// writes: the purchase orders in progress (stock dashboard, suppliers, the orders list's chips),
// the staff and its active accounts (the banner, its role chips, the table's rows) and the
// invoices to pay (the stock dashboard, the purchases' card, the list's chips); then the
// restaurant's takings, as seeded and after a sale: each month's tips on the dashboard and on the
// tips page, the orders in progress on the dashboard and on the floor and the click-and-collect
// counter, the QR codes by state on their page's cards, a terminal's last contact, the last chain
// check and the last archive on the restaurant's pages and the publisher's.

#include "core/utils/business_day.h"
#include "core/utils/money.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/dashboard/data/dashboard_api.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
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

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavik::e2e {
namespace back_office_figures {

using namespace Qt::StringLiterals;

// The restaurant whose figures are compared. The request paths, the store lookups and the new
// waiter's account below use this id, so they speak of the same data as the pages of the signed-in
// owner.
const QString kResto = u"resto-bistrot-halles"_s;

// Starts the navigation without waiting for it to end. Callers follow with `demo.reach` on the
// same route before they read anything, otherwise they could read the page being left.
void goTo(DemoApp& demo, const QString& path) {
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(path));
}

// Every text shown under `root`, a painted view's texts one by one ("Envoyée", "3").
QStringList textsUnder(const QWidget* root) {
    // A null root gives no texts rather than a crash, so a reading whose widget has vanished ends
    // as "nothing read".
    if (!root) {
        return {};
    }
    QStringList texts;
    // The root comes first, then its descendants. The order matters to `numberAfter`, which takes
    // the text following a label as that label's value.
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        widgets.append(child);
    }
    for (const QWidget* widget : widgets) {
        // Hidden children are left out so that a figure the user can't see is not counted.
        // Visibility is judged relative to `root`, and the root itself is kept whatever its own
        // state.
        if (!widget->isVisibleTo(root) && widget != root) {
            continue;
        }
        // A view that paints its own texts has no child labels to find, so it lists them in the
        // `shownTexts` property. A widget without that property gives an invalid variant and is
        // read as an ordinary widget instead.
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
    // The digits must open the text and be followed by a space or the end: "9 facture(s)" gives 9,
    // while "12,50 €" gives nothing because a comma follows the 12. This keeps amounts with cents
    // from passing for counts.
    static const QRegularExpression number(u"^(\\d+)(\\s|$)"_s);
    return matchedNumber(widget, number);
}

// The number shown right after `label` among the texts under `root`, or in the same text
// ("Patron • x2", "À payer 2").
std::optional<int> numberAfter(const QWidget* root, const QString& label) {
    // Tries two layouts for each text that starts with the label: the number at the end of that
    // text, then the number in the next one. A text that fits neither is passed over and the
    // search goes on, so a title repeating the label does not stop it.
    const QStringList texts = textsUnder(root);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString text = texts[i].trimmed();
        if (!text.startsWith(label)) {
            continue;
        }
        static const QRegularExpression tail(u"(\\d+)\\s*$"_s);
        // The label is cut off first so that digits in it can't be taken for the value. "Patron •
        // x2" with the label "Patron" leaves " • x2", whose trailing digits give 2.
        const QRegularExpressionMatch own = tail.match(text.mid(label.size()));
        if (own.hasMatch()) {
            return own.captured(1).toInt();
        }
        // The next text counts only when this one is exactly the label, and only when it is a
        // whole number by itself: "Envoyée" then "3" gives 3, "Envoyée" then "3 bons" gives
        // nothing. The bound check covers a label that is the last text.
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
    // `last` is the previous poll's figure and `same` the number of times in a row it has been
    // repeated. Empty and zero readings reset the count, and a timeout gives no figure rather than
    // the last one seen.
    std::optional<int> last;
    int same = 0;
    const bool settled = test::waitUntil([&] {
        const std::optional<int> now = read();
        // The first sight of a figure counts 0, so four equal polls are needed: nothing, 0, 9, 9,
        // 9, 9 gives 0, 0, 0, 1, 2, 3 and settles on 9. A figure that changes on the way starts
        // again from 0.
        same = now && *now > 0 && now == last ? same + 1 : 0;
        last = now;
        return same >= 3;
    });
    return settled ? last : std::nullopt;
}

// One place where a fact is shown: the page to open, how to read the figure there, and the words
// that name the place in a failure. `read` is polled while the page loads, so it must return no
// value when its widget is not there yet.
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

// The dashboard and the suppliers' page give the total ready made. The orders list shows it by
// status, so its two statuses still in progress are added up to compare with them.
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
         // Waiting lets the page go on with its work, and it may replace the chips meanwhile. The
         // guarded pointer then becomes null instead of dangling, and `textsUnder` turns null into
         // no texts, so this poll reads nothing and the next one looks the chips up again.
         const QPointer<QWidget> chips = test::findByName<QWidget>(app, u"bonsCommandeStatuts"_s);
         if (!chips || !test::waitForText(chips, u"Reçue partiellement"_s)) {
             return std::nullopt;
         }
         return chipsSum(chips, {u"Envoyée"_s, u"Reçue partiellement"_s});
     }},
};

// Three readings of the same page: the banner's total, the same total split by role, and the rows
// of the table below it.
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
         // The sum runs over the texts ending in " • x" and a number, so the banner's other
         // figures stay out of it: "Patron • x2" and "Serveur • x5" give 7. A sum of 0 means no
         // chip has been painted yet and is reported as nothing read.
         static const QRegularExpression chip(u" • x(\\d+)$"_s);
         for (const QString& text : textsUnder(banner)) {
             const QRegularExpressionMatch m = chip.match(text);
             total += m.hasMatch() ? m.captured(1).toInt() : 0;
         }
         return total > 0 ? std::optional<int>(total) : std::nullopt;
     }},
    {"table's rows", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         // Rows are recognised by the start of their object name, and only those visible in the
         // app are counted. Renaming the rows would make this reading, and the one for active
         // accounts, come out empty.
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
         // The pattern takes the singular and the plural, "1 compte actif" or "12 comptes actifs",
         // and spans the whole text so that the banner's total of employees can't match.
         return matchedNumber(banner, QRegularExpression(u"^(\\d+) comptes? actifs?$"_s));
     }},
    {"table's rows marked Activé", RouteNames::staffEtablissementEmployesTerminaux,
     [](QWidget* app) -> std::optional<int> {
         int active = 0;
         for (QWidget* row : app->findChildren<QWidget*>(QRegularExpression(u"^employeRow_"_s))) {
             // A row adds one at most, however many of its texts say "Activé", and hidden rows are
             // ignored as in the count of the staff.
             if (row->isVisibleTo(app) && test::findByText(row, u"Activé"_s)) {
                 ++active;
             }
         }
         return active > 0 ? std::optional<int>(active) : std::nullopt;
     }},
};

// The first two readings are counts the pages work out themselves. The third adds up the statuses
// under which an invoice still has something to pay.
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
         // The word after the number is required because the card may show other figures: "9
         // facture(s)" and "9 factures" both give 9, an amount gives nothing.
         return matchedNumber(card, QRegularExpression(u"^(\\d+) facture"_s));
     }},
    {"purchases' chips À payer + Paiement programmé + Solde à payer", RouteNames::staffAchatsFacturesAchats,
     [](QWidget* app) -> std::optional<int> {
         QWidget* page = test::findByName<QWidget>(app, u"facturesAchatsPage"_s);
         if (!page) {
             return std::nullopt;
         }
         // The labels are compared from the start of the text and with their case, so "Solde à
         // payer" does not also count under "À payer".
         return chipsSum(page, {u"À payer"_s, u"Paiement programmé"_s, u"Solde à payer"_s});
     }},
};

// A fact and the places that show it. `readings` points to one of the lists above, which live as
// long as the program, so nothing here owns or copies them.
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
    // The first figure read for a fact becomes the reference and the others are compared with it:
    // 9, 9 and 8 give one failure, naming the third page and the first. The check is that the
    // pages agree, not that they show a number written here.
    for (const Fact& fact : kFacts) {
        std::optional<int> first;
        const char* firstWhere = nullptr;
        for (const Reading& reading : *fact.readings) {
            // The page is opened again for each reading, including those that share a route, so
            // that a reading does not depend on the one before it in the list.
            goTo(demo, reading.route);
            EXPECT_TRUE(demo.reach(reading.route)) << reading.route.toStdString();
            const std::optional<int> figure = settledFigure([&] { return reading.read(&demo.app()); });
            EXPECT_TRUE(figure.has_value())
                << when << ": " << fact.name << ": nothing read on the " << reading.where;
            // A page that gave nothing has already failed above. Skipping it lets the next page
            // that gives a figure serve as the reference, so the remaining pages are still
            // compared.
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
    // Some routes answer with a bare array, others with an object holding `items`. A body that is
    // not JSON ends as an empty array too, and the result is then an empty id, which callers must
    // test before putting it in a path.
    const QJsonArray rows = doc.isArray() ? doc.array() : doc.object().value("items"_L1).toArray();
    for (const QJsonValue& row : rows) {
        if (row.toObject().value(QLatin1StringView(field)).toString() == value) {
            return row.toObject().value("id"_L1).toString();
        }
    }
    return {};
}

// The pages are read a first time before any write so that a disagreement already in the seeded
// data is told apart from one caused by the writes.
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
    // The test stops here without an order, since an empty id would send the request below to
    // another path.
    ASSERT_FALSE(envoyee.isEmpty());
    // Cancelling moves the order out of "Envoyée", one of the two statuses that make up the orders
    // in progress.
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
    // Deactivating touches the count of active accounts, while the waiter created just before
    // touches the count of the staff; together they make the two facts move separately.
    EXPECT_EQ(owner
                  .request("PUT", u"/users/user-hugo-martin"_s, {},
                           QJsonObject{{u"first_name"_s, u"Hugo"_s},
                                       {u"last_name"_s, u"Martin"_s},
                                       {u"is_active"_s, false}})
                  .first,
              200);
    const QString aVerifier = firstIdWith(owner, u"/achats/by-resto/"_s + kResto, "statut", u"BROUILLON"_s);
    // This write is made only when the data holds a draft invoice; without one the comparison
    // still runs on the effect of the other writes.
    if (!aVerifier.isEmpty()) {
        EXPECT_EQ(owner.post(u"/achats/"_s + aVerifier + u"/validate"_s, {}).first, 200);
    }
    expectOneFigurePerFact(demo, "after the writes");

    // The pages that show these figures, whole at both widths.
    for (const QString& route : {RouteNames::staffStocksDashboard, RouteNames::staffAchatsFournisseurs,
                                 RouteNames::staffEtablissementEmployesTerminaux}) {
        goTo(demo, route);
        ASSERT_TRUE(demo.reach(route));
        // Gives the page half a second of events to finish drawing, as `reach` speaks of the route
        // and not of the figures.
        test::runEventsFor(std::chrono::milliseconds(500));
        // The slashes of the route become underscores to keep the snapshot's name free of path
        // separators. The route is copied first because `replace` changes the string in place.
        demo.snapshotAtBothWidths(u"e2e_figures"_s + QString(route).replace(u'/', u'_'));
    }
}

// The restaurant's takings and what is under way, as the routes the pages read answer them: each
// fact the same figure (in cents, or a count) on every route that gives it.
struct Answer {
    // One source of a fact. `read` does its work when called, not when the list is built, so the
    // figure is the one in force at the comparison.
    QString where;
    std::function<qint64()> read;
};

// The first answer is the one the others are compared with, so `answers` must not be empty.
struct AnsweredFact {
    QString name;
    QList<Answer> answers;
};

// Takes an amount as a decimal string or as a number. Rounding matters because 0.29 times 100
// falls just under 29 in floating point and a plain cast would give 28. A missing value counts as
// 0 cents.
qint64 centsOf(const QJsonValue& value) {
    return std::llround((value.isString() ? value.toString().toDouble() : value.toDouble()) * 100.0);
}

// The bounds come from the dashboard's own function, so the request covers the same span as the
// page would for these days. Both days are included: passing the same one twice asks for a single
// day.
QJsonObject dashboardOf(DemoHttp& owner, const QDate& first, const QDate& last) {
    DemoHttp::Query bounds;
    for (const auto& [key, value] : dashboard::dashboardBornesQuery(first, last)) {
        bounds.append({key, value.toString()});
    }
    return owner.object(u"/dashboard/"_s + kResto + u"/period"_s, bounds);
}

// The restaurant's day runs from 6 in the morning to 6 the next, as the bounds in `answeredFacts`
// do: a sale at 02:30 on the 15th belongs to the 14th. The conversion to local time comes first,
// since the 6 o'clock limit is a local one.
QDate serviceDay(const QDateTime& at) {
    return jourReference(at.toLocalTime(), ConventionJournee::commerciale6h);
}

// Builds the comparisons without running them. The readers keep references to the arguments, which
// must outlive the list, but copy the dates and helpers local to this function, gone by the time
// they are called.
QList<AnsweredFact> answeredFacts(DemoApp& demo, DemoHttp& owner, DemoHttp& publisher) {
    QList<AnsweredFact> facts;
    // Taken from the backend's clock, not the machine's, so that "today" is the day the backend
    // itself works with.
    const QDate today = serviceDay(demo.backend().now());
    // The tips of each month of the year, this one included: the dashboard's card over the month's
    // days and the tips page's "Pourboires encaissés sur le mois".
    for (int back = 0; back < 12; ++back) {
        // Counting back from the 1st avoids the months that lack today's day number. In January,
        // `back` = 1 gives 1 December of the previous year, and `last` is found as the day before
        // the next month's 1st, whatever the month's length.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-back);
        const QDate last = first.addMonths(1).addDays(-1);
        facts.append({u"tips of "_s + first.toString(u"MM/yyyy"_s),
                      {{u"dashboard"_s,
                        [&owner, first, last] {
                            return centsOf(dashboardOf(owner, first, last)["pourboires"_L1]["value"_L1]);
                        }},
                       {u"tips page"_s, [&owner, first] {
                            // The two numbers fill the path in order, year then month, the month
                            // without a leading zero.
                            return centsOf(owner.object(u"/pourboires/reversements/%1/%2"_s.arg(first.year())
                                                            .arg(first.month()))["montant_collecte"_L1]);
                        }}}});
    }
    // Today's takings and their tickets: the dashboard's and the bill tickets' of the day, the
    // click-and-collect counter's paid orders among them.
    const DemoHttp::Query ofToday{
        {u"id_resto"_s, kResto},
        {u"date_debut"_s, QDateTime(today, QTime(6, 0)).toUTC().toString(Qt::ISODateWithMs)},
        {u"date_fin"_s, QDateTime(today.addDays(1), QTime(6, 0)).toUTC().toString(Qt::ISODateWithMs)}};
    facts.append(
        {u"today's takings"_s,
         {{u"dashboard"_s,
           [&owner, today] { return centsOf(dashboardOf(owner, today, today)["ca_ttc"_L1]["value"_L1]); }},
          {u"bill tickets"_s, [&owner, ofToday] {
               return centsOf(owner.object(u"/ticket-addition/stats"_s, ofToday)["total_ca_ttc"_L1]);
           }}}});
    facts.append(
        {u"today's tickets"_s,
         {{u"dashboard"_s,
           [&owner, today] {
               // The count comes as a JSON number and is compared as it is, without the conversion
               // to cents used for amounts.
               return qint64(dashboardOf(owner, today, today)["nb_tickets"_L1]["value"_L1].toDouble());
           }},
          {u"bill tickets"_s, [&owner, ofToday] {
               return qint64(owner.object(u"/ticket-addition/stats"_s, ofToday)["total_count"_L1].toInt());
           }}}});
    facts.append({u"click-and-collect orders paid today"_s,
                  {{u"counter's closed orders"_s,
                    [&owner, today] {
                        const QJsonObject counter = owner.object(u"/click-and-collect/orders"_s,
                                                                 {{u"date"_s, today.toString(Qt::ISODate)}});
                        qint64 paid = 0;
                        for (const QJsonValue& order : counter["items"_L1].toArray()) {
                            // Counts an order once its bill is closed, unless the collection was
                            // cancelled. The two statuses are separate fields, so a closed bill
                            // alone is not enough.
                            paid += order["statut_commande"_L1].toString() == u"FERMEE" &&
                                            order["statut_cc"_L1].toString() != u"ANNULEE"
                                        ? centsOf(order["total"_L1])
                                        : 0;
                        }
                        return paid;
                    }},
                   {u"their bill tickets"_s, [&owner, ofToday] {
                        qint64 paid = 0;
                        // The tickets are listed rather than taken from the statistics, because
                        // they must be sorted by origin. The request asks for 100 at most, so the
                        // sum covers the whole day as long as it has no more tickets than that.
                        const QJsonDocument tickets = QJsonDocument::fromJson(owner.bytes(
                            u"/ticket-addition"_s, ofToday + DemoHttp::Query{{u"limit"_s, u"100"_s}}));
                        const QJsonArray rows =
                            tickets.isArray() ? tickets.array() : tickets.object()["items"_L1].toArray();
                        for (const QJsonValue& ticket : rows) {
                            // The start of the ticket's id tells the click-and-collect payments
                            // from the tables' tickets; the latter add 0.
                            paid += ticket["id"_L1].toString().startsWith(u"ticket-pay-cc-")
                                        ? centsOf(ticket["total_ttc"_L1])
                                        : 0;
                        }
                        return paid;
                    }}}});
    // The orders under way: the dashboard's, and the floor's open orders with the counter's
    // orders of the day neither collected nor cancelled.
    facts.append({u"orders in progress"_s,
                  {{u"dashboard"_s,
                    [&owner] {
                        return qint64(owner
                                          .object(u"/dashboard/"_s + kResto +
                                                  u"/realtime"_s)["orders_in_progress"_L1]["total"_L1]
                                          .toInt());
                    }},
                   {u"floor's open orders and the click-and-collect counter's"_s, [&demo, &owner, today] {
                        // The floor's share is counted straight from the backend's store, and the
                        // counter's share is then added from its route: 4 open tables and 3 orders
                        // waiting must match a dashboard total of 7.
                        qint64 open = 0;
                        for (const QJsonObject& order :
                             demo.backend().store().where(u"commandes"_s, u"id_resto"_s, kResto)) {
                            open += order["statut_commande"_L1].toString() == u"OUVERTE" ? 1 : 0;
                        }
                        const QJsonObject counter = owner.object(u"/click-and-collect/orders"_s,
                                                                 {{u"date"_s, today.toString(Qt::ISODate)}});
                        for (const QJsonValue& order : counter["items"_L1].toArray()) {
                            const QString statut = order["statut_cc"_L1].toString();
                            // Defined by what it leaves out: a status other than collected or
                            // cancelled counts as under way, including one added later.
                            open += statut != u"RECUPEREE" && statut != u"ANNULEE" ? 1 : 0;
                        }
                        return open;
                    }}}});
    // The QR codes: the total and its states.
    facts.append(
        {u"QR codes"_s,
         {{u"total"_s,
           [&owner] { return qint64(owner.object(u"/qr-codes/stats/"_s + kResto)["total"_L1].toInt()); }},
          {u"sum of the states"_s, [&owner] {
               const QJsonObject stats = owner.object(u"/qr-codes/stats/"_s + kResto);
               qint64 sum = 0;
               // The states must cover the total between them. A new state counted in the total
               // has to be added here too, or the sum falls short.
               for (const char* state : {"nb_virgin", "nb_assigned", "nb_lost", "nb_replaced", "nb_archived",
                                         "nb_temp_redirect"}) {
                   sum += stats[QLatin1StringView(state)].toInt();
               }
               return sum;
           }}}});
    // The kitchen screen's last contact, to the minute, on the terminals page and the publisher's
    // card.
    const auto lastSeen = [](const QJsonArray& devices, const char* name, const char* seen) {
        for (const QJsonValue& device : devices) {
            if (device[QLatin1StringView(name)].toString() == u"Écran cuisine") {
                return QDateTime::fromString(device[QLatin1StringView(seen)].toString(), Qt::ISODateWithMs)
                           .toSecsSinceEpoch() /
                       60;
            }
        }
        return qint64(-1);
    };
    facts.append(
        {u"a terminal's last contact"_s,
         {{u"terminals page"_s,
           [&owner, lastSeen] {
               return lastSeen(
                   QJsonDocument::fromJson(owner.bytes(u"/devices"_s, {{u"id_resto"_s, kResto}})).array(),
                   "name", "last_seen_at");
           }},
          {u"publisher's card"_s, [&publisher, lastSeen] {
               return lastSeen(
                   publisher.object(u"/admin/restos/"_s + kResto)["activite"_L1]["devices"_L1].toArray(),
                   "nom", "last_seen");
           }}}});
    // The restaurant's conformity on the publisher's card, to the minute: its last chain check as
    // the nightly job ran it, its last archive as its archives list has it sealed.
    const auto minuteOf = [](const QJsonValue& iso) {
        return QDateTime::fromString(iso.toString(), Qt::ISODateWithMs).toSecsSinceEpoch() / 60;
    };
    facts.append({u"the last chain check"_s,
                  {{u"health page's nightly job"_s,
                    [&publisher, minuteOf] {
                        for (const QJsonValue& job :
                             publisher.object(u"/admin/health"_s)["crons"_L1].toArray()) {
                            // The job is found by its displayed name, so renaming it makes this
                            // reader return -1.
                            if (job["name"_L1].toString() == u"Vérification des chaînes") {
                                return minuteOf(job["last_run_at"_L1]);
                            }
                        }
                        return qint64(-1);
                    }},
                   {u"publisher's card"_s, [&publisher, minuteOf] {
                        return minuteOf(publisher.object(u"/admin/restos/"_s +
                                                         kResto)["conformite"_L1]["derniere_verif_at"_L1]);
                    }}}});
    facts.append({u"the last archive"_s,
                  {{u"archives list"_s,
                    [&owner, minuteOf] {
                        // Keeps the latest date among the generated archives, so the order of the
                        // list doesn't matter and archives in another status are ignored. With
                        // none generated the result stays at -1.
                        qint64 last = -1;
                        for (const QJsonValue& archive :
                             QJsonDocument::fromJson(
                                 owner.bytes(u"/archives/by-resto/"_s + kResto, {{u"limit"_s, u"200"_s}}))
                                 .array()) {
                            if (archive["statut"_L1].toString() == u"GENEREE") {
                                last = std::max(last, minuteOf(archive["generated_at"_L1]));
                            }
                        }
                        return last;
                    }},
                   {u"publisher's card"_s, [&publisher, minuteOf] {
                        return minuteOf(publisher.object(u"/admin/restos/"_s +
                                                         kResto)["conformite"_L1]["derniere_archive_at"_L1]);
                    }}}});
    return facts;
}

// The facts are built afresh on each call, so a second call after a write asks the routes again.
// The first answer is read once and the others are held against it; a mismatch is recorded and the
// remaining facts are still checked.
void expectOneAnswerPerFact(DemoApp& demo, DemoHttp& owner, DemoHttp& publisher, const char* when) {
    for (const AnsweredFact& fact : answeredFacts(demo, owner, publisher)) {
        const qint64 first = fact.answers.first().read();
        for (qsizetype i = 1; i < fact.answers.size(); ++i) {
            EXPECT_EQ(fact.answers[i].read(), first)
                << when << ": " << fact.name.toStdString() << ": the " << fact.answers[i].where.toStdString()
                << " against the " << fact.answers.first().where.toStdString();
        }
    }
}

// The QR codes page's cards: the total and the sum of the states' cards shown.
std::pair<qint64, qint64> qrCards(QWidget* app) {
    // Starts at -1 so that a page without its total card, read as -1 and 0, can't pass for one
    // whose cards agree.
    qint64 total = -1;
    qint64 states = 0;
    for (QWidget* card : app->findChildren<QWidget*>(u"qrStatCard"_s)) {
        if (!card->isVisibleTo(app)) {
            continue;
        }
        const QStringList texts = textsUnder(card);
        // A card is read as its title first and its value last, so with fewer than two texts it
        // has no value to give yet.
        if (texts.size() < 2) {
            continue;
        }
        const qint64 value = texts.last().toLongLong();
        // The title separates the total from the rest: cards of 12 (total), 5, 4 and 3 give the
        // pair 12 and 12.
        if (texts.first() == u"TOTAL QR CODES") {
            total = value;
        } else {
            states += value;
        }
    }
    return {total, states};
}

TEST(BackOfficeFiguresE2e, TheTakingsAndWhatIsUnderWayShowOneFigureWhereverTheyAreReadBeforeAndAfterASale) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // The `/admin` routes are read with the publisher's account, in a session apart from the
    // owner's.
    DemoHttp publisher(demo.backend(), u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    expectOneAnswerPerFact(demo, owner, publisher, "as seeded");

    // Last month's tips on the dashboard's card and on the tips page, which opens on last month.
    const QDate today = serviceDay(demo.backend().now());
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    // Sets the range in the app's own state while the dashboard is the open page, so the card has
    // to follow the change as it would after a choice of dates.
    demo.container()
        .scope()
        .notifier(dashboard::dashboardDateRangeProvider)
        .set(PlageJours{lastMonth, lastMonth.addMonths(1).addDays(-1)});
    // The expected text is worked out from the route's answer, so it follows the seeded data
    // instead of fixing an amount here.
    const QString tips = formatPriceDoubleToFrench(
        dashboardOf(owner, lastMonth, lastMonth.addMonths(1).addDays(-1))["pourboires"_L1]["value"_L1]
            .toDouble());
    // A zero amount would match a card that has not loaded or has nothing to show, and the two
    // waits below would then prove nothing.
    ASSERT_NE(tips, u"0,00 €"_s) << "last month's guests left tips";
    // Seeing the first day of last month shows that the dashboard has taken the new range, before
    // its tips are looked for.
    EXPECT_TRUE(test::waitForText(&demo.app(), lastMonth.toString(u"dd/MM/yyyy"_s)));
    EXPECT_TRUE(test::waitForText(&demo.app(), tips)) << "the dashboard's card";
    goTo(demo, RouteNames::staffVentesPourboires);
    ASSERT_TRUE(demo.reach(RouteNames::staffVentesPourboires));
    EXPECT_TRUE(test::waitForText(&demo.app(), tips)) << "the tips page's";

    // The QR codes' cards add up to their total.
    goTo(demo, RouteNames::staffEtablissementQrCodes);
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementQrCodes));
    // The total is -1 without its card and may be 0 while loading, so a positive one marks the
    // page as filled.
    ASSERT_TRUE(test::waitUntil([&] { return qrCards(&demo.app()).first > 0; }));
    // The cards may be filled one after the other, hence a second wait for the sum to reach the
    // total rather than a single comparison.
    EXPECT_TRUE(test::waitUntil([&] {
        const auto [total, states] = qrCards(&demo.app());
        return total == states;
    })) << qrCards(&demo.app()).first
        << " codes, " << qrCards(&demo.app()).second << " on the states' cards";

    // A guest of an open table pays a line online and leaves 0,50 € for the staff.
    QString order;
    QString line;
    for (const QJsonObject& row : demo.backend().store().where(u"commandes"_s, u"id_resto"_s, kResto)) {
        // Once a line is found the remaining orders are passed over, so the first match stays. An
        // open order with nothing left to pay is tried and left for the next.
        if (row["statut_commande"_L1].toString() != u"OUVERTE" || !line.isEmpty()) {
            continue;
        }
        for (const QJsonObject& l :
             demo.backend().store().where(u"contenir"_s, u"id_commande"_s, row["id"_L1])) {
            // The line must be unpaid and not cancelled to be payable. The test for an empty
            // `line` keeps `order` and `line` from the same match, as the payment needs the line
            // to belong to that order.
            if (!l["paye"_L1].toBool() && l["statut"_L1].toString() != u"ANNULE" && line.isEmpty()) {
                order = row["id"_L1].toString();
                line = l["id"_L1].toString();
            }
        }
    }
    ASSERT_FALSE(line.isEmpty());
    // The guest is attached to the order first because the payment below names them by the id this
    // answer gives.
    const auto [guestStatus, guestBody] =
        owner.post(u"/clients/"_s, QJsonObject{{u"id_commande"_s, order}, {u"nom"_s, u"Hugo"_s}});
    ASSERT_LT(guestStatus, 300) << guestBody.toStdString();
    const auto [payStatus, payBody] = owner.post(
        u"/customer-payment/pay"_s,
        QJsonObject{{u"client_id"_s, QJsonDocument::fromJson(guestBody).object()["id"_L1].toString()},
                    {u"commande_id"_s, order},
                    {u"line_ids"_s, QJsonArray{line}},
                    {u"pourboire_montant"_s, u"0.50"_s}});
    ASSERT_LT(payStatus, 300) << payBody.toStdString();
    // The previous answer carries a payment session, and this request pays it on the demo
    // checkout. It has to come before the figures are read, since the tip checked next depends on
    // it.
    owner.get(u"/demo-bill-checkout/"_s +
              QJsonDocument::fromJson(payBody).object()["payment_session_id"_L1].toString() + u"/pay"_s);
    const QDate thisMonth(today.year(), today.month(), 1);
    // The exact 50 cents hold because the current month has no other tips, so the test relies on
    // the seeded data leaving that month without any.
    EXPECT_EQ(centsOf(dashboardOf(owner, thisMonth, today)["pourboires"_L1]["value"_L1]), 50)
        << "this month's tips are the guest's";
    // The sale bears on today's takings, the tickets and this month's tips, so the routes are
    // compared again once it has gone through.
    expectOneAnswerPerFact(demo, owner, publisher, "after a sale");
}

}  // namespace back_office_figures
}  // namespace tavik::e2e
