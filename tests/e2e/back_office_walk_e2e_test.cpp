// Every page of the back office, the owner's and the publisher's, and the sheets of a manager's
// week, opened on the seeded demo at a desk's width and at a phone's, read as a person reads it: no
// record's key (a row's id such as "user-…" or "doc-…", a generated id), no value as the wire
// carries it (an upper-case status or type such as FERMEE, CAISSE, PAYEE; an ISO date), no number
// in its English form (16.50 €, 100.0%), and no field showing an error before anyone typed or tried
// anything.

#include "backend/demo_backend.h"
#include "core/api/http_transport.h"
#include "core/auth/auth_notifier.h"
#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "features/staff/exploitation/pages/addition_opener.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/deferred_rebuild.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/machine_printers.h"
#include "support/painter_warnings.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>

#include <functional>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// What the seed's rows hold that a screen must never show as it is: their keys, and their
// upper-case codes (statuses, types, means).
struct WireWords {
    QSet<QString> keys;
    QSet<QString> codes;
};

void walkCollectWords(const QJsonValue& value, bool isKey, WireWords& words) {
    static const QRegularExpression code(u"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)*$"_s);
    static const QRegularExpression key(u"^[a-z][a-z0-9]*(-[a-z0-9]+)+$"_s);
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool keyField =
                it.key() == u"id"_s || it.key().startsWith(u"id_"_s) || it.key().endsWith(u"_id"_s);
            walkCollectWords(it.value(), keyField, words);
        }
        return;
    }
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            walkCollectWords(item, isKey, words);
        }
        return;
    }
    const QString text = value.toString();
    // A key made of digits and a dash ("2026-12") or short ("tva-20") names nothing a reader sees.
    if (isKey && text.size() >= 8 && key.match(text).hasMatch() &&
        text.contains(QRegularExpression(u"[a-z]{3}"_s))) {
        words.keys.insert(text);
    }
    // Codes of four letters or more: "TVA", "HT", "CB" are also the words a French page writes.
    if (text.size() >= 4 && code.match(text).hasMatch() && text.contains(QRegularExpression(u"[A-Z]{4}"_s))) {
        words.codes.insert(text);
    }
}

WireWords walkWireWords(const demo::DemoStore& store) {
    WireWords words;
    for (const QString& collection : store.collections()) {
        for (const QJsonObject& row : store.rows(collection)) {
            walkCollectWords(row, false, words);
        }
    }
    return words;
}

bool walkBounded(const QString& text, qsizetype at, qsizetype length) {
    const auto part = [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; };
    const bool before = at == 0 || !part(text.at(at - 1));
    const bool after = at + length >= text.size() || !part(text.at(at + length));
    // A key inside an address ("…/r/resto-bistrot-halles") is the address's, as the user copies it.
    const bool inAddress = at > 0 && (text.at(at - 1) == u'/' || text.at(at - 1) == u'=');
    return before && after && !inAddress;
}

// A code that is not a French word in capitals: two words tied by "_", or a word written
// without the accent French puts on it (FERMEE, PAYEE, VALIDE for "Fermée", "Payée", "Validé").
bool walkUnwritten(const QString& code) {
    static const QRegularExpression unaccented(
        u"^(.*EES?|VALIDE|ANNULE|CLOTURE|REFUSE|PLANIFIE|INITIE|RECU|ECHU|DEPOSE|PRET|RECUPERE|ENVOYE|PAYE|"
        u"REGLE|TERMINE|ARCHIVE|SUPPRIME|CREE|EXPIRE|BLOQUE|DESACTIVE|EXPORTE|IMPORTE|GENERE|SIGNE)$"_s);
    return code.contains(u'_') || unaccented.match(code).hasMatch();
}

// Words in capitals that French pages write among lower-case words: identifiers' names and the
// terms the VAT help sets in capitals. A BIC is shown as the bank writes it.
bool walkWrittenInCapitals(const QString& word) {
    static const QSet<QString> words{u"SIRET"_s,     u"SIREN"_s,    u"BIEN"_s,    u"SERVICE"_s,
                                     u"LIVRAISON"_s, u"PAIEMENT"_s, u"FACTURE"_s, u"LIGNE"_s};
    static const QRegularExpression bic(u"^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"_s);
    return words.contains(word) || bic.match(word).hasMatch();
}

// Texts their pages write so on purpose, each as its screen's description has it.
bool walkWrittenSo(const QString& path, const QString& text) {
    struct Kept {
        const char* path;  // the page (a prefix of its address)
        const char* text;  // a pattern the whole text matches
    };
    static const QList<Kept> kept{
        // The employee's card names the role by its server code ("Rôle : SERVEUR").
        {"/staff/etablissement/employes-terminaux/employe/", "^Rôle : [A-Z_]+$"},
        // The professional customer's credit ceiling starts as the number's plain decimal text
        // ("1500.0"), as the customer's form is prefilled.
        {"/staff/clients-pro/cp-", "^\\d+\\.\\d+$"},
        // A click-and-collect order of a status the board does not know shows it as it comes.
        {"/staff/exploitation/click-and-collect", "^ANNULEE$"},
        // The restaurant's group id is shown to be copied into the new-restaurant wizard.
        {"/admin/restos/", "^groupe-[a-z0-9-]+$"},
        // The VAT return engine's version.
        {"/admin/editeur/tva-ca3", "moteur \\d{4}\\.\\d+"},
        // An accounting entry's technical references name its operation, its piece and its
        // restaurant as the server knows them, to be quoted to the developers.
        {"/admin/sante-comptable", "^Opération : [A-Z_]+\\nPièce d'origine : .*"},
    };
    for (const Kept& k : kept) {
        if (path.startsWith(QString::fromUtf8(k.path)) &&
            QRegularExpression(QString::fromUtf8(k.text)).match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

// Why `text` would stop a reader; empty when it reads as French.
QString walkFault(const QString& text, const WireWords& words) {
    static const QRegularExpression englishDecimal(u"(?<![\\d.,:/])\\d+\\.\\d+(?![\\d.])"_s);
    static const QRegularExpression isoDate(u"\\b\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2})?"_s);
    static const QRegularExpression uuid(u"\\b[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}\\b"_s);
    static const QRegularExpression token(u"[A-Za-z0-9_]+(-[A-Za-z0-9_]+)*"_s);
    // A label's markup written out: the application's labels show plain text unless told not to.
    static const QRegularExpression markup(
        u"</?(b|i|u|s|br|p|a|span|strong|em|font|div|h[1-6])( [^<>]*)?/?>"_s);
    if (text.contains(u"://"_s) || text.startsWith(u"www."_s)) {
        return {};
    }
    if (const auto m = markup.match(text); m.hasMatch()) {
        return u"markup written out \""_s + m.captured() + u'"';
    }
    if (const auto m = englishDecimal.match(text); m.hasMatch()) {
        return u"an English decimal \""_s + m.captured() + u'"';
    }
    if (const auto m = isoDate.match(text); m.hasMatch()) {
        return u"an ISO date \""_s + m.captured() + u'"';
    }
    if (const auto m = uuid.match(text); m.hasMatch()) {
        return u"a generated id \""_s + m.captured() + u'"';
    }
    const bool hasLowerCase = text.contains(QRegularExpression(u"[a-zà-ÿ]"_s));
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString word = m.captured();
        if (!walkBounded(text, m.capturedStart(), m.capturedLength())) {
            continue;
        }
        if (words.keys.contains(word)) {
            return u"a record's key \""_s + word + u'"';
        }
        // A code among lower-case words ("Type : CAISSE"), or one no French text writes so.
        if (words.codes.contains(word) &&
            ((hasLowerCase && !walkWrittenInCapitals(word)) || walkUnwritten(word))) {
            return u"a wire value \""_s + word + u'"';
        }
    }
    return {};
}

// The page settled: what it loads has come (no spinner left, no answer of the server on its way, no
// rebuild put off, within a few seconds); a notice that comes after the page's figures moves the
// page's column once more.
void walkSettle(DemoApp& demo) {
    const auto quiet = [&] {
        if (HttpTransport::requestsUnderway() > 0 || DeferredRebuild::anyUnderway()) {
            return false;
        }
        // Under a sheet, only the sheet's own loading counts: the button that opened it may stay
        // busy until it closes.
        QWidget* sheet = DemoApp::topModal(&demo.app());
        for (Spinner* spinner : (sheet ? sheet : &demo.app())->findChildren<Spinner*>()) {
            if (spinner->isVisible()) {
                return false;
            }
        }
        return true;
    };
    // Quiet two turns running: an answer handed back may ask for the next.
    (void)test::waitUntil(
        [&] {
            if (!quiet()) {
                return false;
            }
            test::flushEvents();
            return quiet();
        },
        8s);
    (void)test::waitForAnimations(&demo.app());
    test::runEventsFor(150ms);
}

// What the window shows that would stop a reader, or a keyboard user, at its width now.
QStringList walkShownFaults(DemoApp& demo, const QString& path, const WireWords& words) {
    QStringList faults;
    const QString where = path + u" at "_s + QString::number(demo.app().width()) + u": "_s;
    QSet<QString> seen;
    for (const QString& text : test::shownTexts(&demo.app())) {
        if (seen.contains(text)) {
            continue;
        }
        seen.insert(text);
        if (const QString why = walkFault(text, words); !why.isEmpty() && !walkWrittenSo(path, text)) {
            faults << where + why + u" in \""_s + text.left(120) + u'"';
        }
    }
    // A page's scrolling column wider than its view: its right margin is cut off, and with the
    // horizontal bar off nothing shows it.
    for (QScrollArea* area : demo.app().findChildren<QScrollArea*>()) {
        QWidget* column = area->widget();
        if (area->isVisible() && area->widgetResizable() && column != nullptr &&
            area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
            column->width() > area->viewport()->width()) {
            faults << where + u"the column "_s + area->objectName() + u" is "_s +
                          QString::number(column->width()) + u" px wide in a view of "_s +
                          QString::number(area->viewport()->width());
        }
    }
    // What a click opens there, the keyboard reaches too, and each stop of the keyboard has a name
    // (the sheet on top, or the page).
    QWidget* shown = DemoApp::topModal(&demo.app());
    for (const test::AccessibilityFault& fault : test::accessibilityFaults(shown ? shown : &demo.app())) {
        const bool walked = fault.check == test::AccessibilityCheck::unreachable ||
                            fault.check == test::AccessibilityCheck::unnamed;
        if (walked && !seen.contains(fault.text)) {
            seen.insert(fault.text);
            faults << where + fault.text;
        }
    }
    for (KitTextField* field : demo.app().findChildren<KitTextField*>()) {
        if (field->isVisible() && field->error()) {
            faults << where + u"the field "_s + field->lineEdit()->objectName() + u" shows \""_s +
                          *field->error() + u"\" before any try"_s;
        }
    }
    return faults;
}

// At a phone's width the page as the layout guard sees it, and its title whole on up to two lines.
QStringList walkPhoneFaults(DemoApp& demo, const QString& path) {
    QStringList faults;
    for (const QString& fault : test::clippingFaults(&demo.app(), {test::kPhoneScreen})) {
        faults << path + u": "_s + fault;
    }
    for (ElidedLabel* title : demo.app().findChildren<ElidedLabel*>(u"adminPageTitle"_s)) {
        if (title->isVisible() && title->isElided()) {
            faults << path + u": the title is cut: "_s + title->shownLines().join(u" / "_s);
        }
    }
    return faults;
}

// Each page opened at a desk's width, read, then the window narrowed to a phone's and read again:
// the page takes the phone's width (a minimum kept from its desk layout would move it sideways).
// With `guarded`, the phone's page also passes the layout guard.
QStringList walkPages(DemoApp& demo, const QStringList& paths, bool guarded = false) {
    const WireWords words = walkWireWords(demo.backend().store());
    const QSize desk(1280, 800);
    const QSize phone(390, 844);
    QStringList faults;
    test::PainterWarnings painting;
    for (const QString& path : paths) {
        demo.resizeWindow(desk);
        launch(&demo.app(), demo.app().appRouter().router().go(path));
        if (!demo.reach(path)) {
            faults << path + u": not reached, at "_s + demo.location();
            continue;
        }
        walkSettle(demo);
        faults << walkShownFaults(demo, path, words);
        // With TAVIK_SNAPSHOT_DIR set, each page's picture at both widths, to be looked at.
        const QString picture = u"walk"_s + QString(path).replace(u'/', u'_');
        test::saveSnapshot(&demo.app(), picture + u"_1280"_s);
        demo.resizeWindow(phone);
        walkSettle(demo);
        // A window dragged narrower goes on asking: once the page has taken its phone form, what
        // it refused before it takes.
        if (demo.app().width() != phone.width()) {
            demo.resizeWindow(phone);
            walkSettle(demo);
        }
        if (demo.app().width() != phone.width()) {
            faults << path + u": the window stays "_s + QString::number(demo.app().width()) +
                          u" px wide at a phone's width (its minimum "_s +
                          QString::number(demo.app().minimumSizeHint().width()) + u')';
        }
        faults << walkShownFaults(demo, path, words);
        test::saveSnapshot(&demo.app(), picture + u"_390"_s);
        if (guarded) {
            faults << walkPhoneFaults(demo, path);
        }
        for (const QString& warning : painting.take()) {
            faults << path + u": Qt could not paint all of it: "_s + warning;
        }
    }
    demo.resizeWindow(desk);
    return faults;
}

// The first row of a collection for the restaurant, as the pages of one record open it.
QString walkFirstId(DemoApp& demo, const QString& collection, const QString& key = u"id_resto"_s) {
    const auto rows = demo.backend().store().where(collection, key, u"resto-bistrot-halles"_s);
    return rows.isEmpty() ? QString() : rows.first().value("id"_L1).toString();
}

// What the walk stops at, and what it reads as French, on the seed's own keys and codes.
TEST(BackOfficeWalkE2e, TheWalkStopsAtEachKindOfFaultAndReadsFrenchThrough) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const WireWords words = walkWireWords(backend.store());
    ASSERT_TRUE(words.keys.contains(u"user-camille-moreau"_s));
    ASSERT_TRUE(words.codes.contains(u"FERMEE"_s) || words.codes.contains(u"PAYEE"_s));
    for (const char* shown :
         {"Créé par user-camille-moreau", "FERMEE", "PAYEE", "Statut : ENVOYEE", "Rôle : RESP_SALLE",
          "16.50 €", "100.0%", "Échéance 2027-01-31", "doc-b416ca6a-b6b1-4897-8b55-6df2e3",
          "<u>Détail technique</u>", "Commande #<b>1045</b>"}) {
        EXPECT_FALSE(walkFault(QString::fromUtf8(shown), words).isEmpty()) << shown;
    }
    for (const char* shown : {"Créé par Camille Moreau", "Fermée", "TOTAL HT", "DATE COMMANDE",
                              "Rechercher (nom, SIRET)", "16,50 €", "100,0 %", "BC-2026-046", "31/01/2027",
                              "BNPAFRPPXXX", "ACTIF", "https://tavik.app/r/resto-bistrot-halles"}) {
        EXPECT_EQ(walkFault(QString::fromUtf8(shown), words), QString()) << shown;
    }
}

TEST(BackOfficeWalkE2e, TheOwnersPagesShowNoKeyNoWireValueNoEnglishNumberNoEarlyError) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const QString staff = u"/staff/"_s;
    QStringList paths;
    for (const char* page : {
             "dashboard",
             "groupe",
             "groupe/acces",
             "achats/fournisseurs",
             "achats/bons-commande",
             "achats/bons-commande/create",
             "achats/factures/achats",
             "achats/factures-recues",
             "achats/factures/echeancier",
             "achats/factures/avoir",
             "clients-pro",
             "clients-pro/create",
             "clients-pro/balance-agee",
             "clients-pro/relances-auto",
             "clients-pro/e-factures-emises",
             "stocks/articles-inventaire",
             "stocks/mouvements",
             "stocks/dashboard",
             "stocks/inventaires",
             "ventes/tickets-z",
             "ventes/tickets-addition",
             "ventes/remboursements",
             "ventes/remises",
             "ventes/pourboires",
             "ventes/sessions-caisse",
             "etablissement/qr-codes",
             "etablissement/employes-terminaux",
             "etablissement/catalogue",
             "etablissement/catalogue/happy-hour",
             "etablissement/tables-comptoirs",
             "etablissement/tables-comptoirs/commande-en-ligne",
             "comptabilite/tva-ca3",
             "comptabilite/tva-ca3/historique",
             "comptabilite/coffre-archives",
             "comptabilite/archives",
             "comptabilite/export-compta",
             "comptabilite/journal-evenements",
             "comptabilite/plan-comptable",
             "comptabilite/journaux-ecritures",
             "comptabilite/balance",
             "comptabilite/grand-livre/706100",
             "exploitation/reservations",
             "exploitation/reservations/config",
             "exploitation/reservations/tables-reservables",
             "exploitation/reservations/combinaisons",
             "exploitation/click-and-collect",
             "exploitation/click-and-collect/config",
             "exploitation/fidelite",
             "aide",
             "informations-tavik",
             "parametres/informations",
             "parametres/legal-fiscal",
             "parametres/preferences",
             "parametres/conges",
             "parametres/conditions-client",
             "parametres/personnalisation",
             "parametres/stripe",
             "parametres/virements-fournisseurs",
             "parametres/facturation-electronique",
             "parametres/mon-compte",
             "parametres/permissions",
         }) {
        paths << staff + QString::fromLatin1(page);
    }
    // One record of each kind, as its list opens it.
    // BC-2026-045's last sending was not confirmed: its notice shows the technical detail's toggle.
    paths << staff + u"achats/fournisseurs/four-cave"_s << staff + u"achats/bons-commande/bc-2026-046"_s
          << staff + u"achats/bons-commande/bc-2026-045"_s << staff + u"achats/factures/achats/achat-01"_s
          << staff + u"clients-pro/cp-atelier-lumiere"_s
          << staff + u"stocks/articles-inventaire/"_s + walkFirstId(demo, u"inventory_items"_s)
          << staff + u"stocks/inventaires/"_s + walkFirstId(demo, u"stock_inventory_counts"_s)
          << staff + u"stocks/entree-stock/bon-commande/bc-2026-046"_s
          << staff + u"ventes/tickets-z/ticketz-2026-11-17"_s
          << staff + u"ventes/sessions-caisse/session-halles-1215"_s
          << staff + u"etablissement/employes-terminaux/employe/user-sarah-gomez"_s
          << staff + u"etablissement/employes-terminaux/device/device-caisse-comptoir"_s
          << staff + u"etablissement/tables-comptoirs/detail/"_s + walkFirstId(demo, u"tables"_s);
    const QStringList faults = walkPages(demo, paths);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// A sheet a manager's week opens: the page it opens from and the taps that open it.
struct WalkSheet {
    QString name;
    QString page;
    QStringList openers;
    std::function<bool(DemoApp&)> then = {};
    // Its fields show their errors from the first display, as its form's description has it.
    bool errorsAtOnce = false;
    // What else the sheet is read for once open (a dialog that unfolds, its lists' entries): one
    // line per fault.
    std::function<QStringList(DemoApp&)> read = {};
};

// Each sheet opened as a person opens it, read as the pages are and laid out within the window at
// the window's width now, then closed.
QStringList walkSheets(DemoApp& demo, const QList<WalkSheet>& sheets, const WireWords& words) {
    using namespace form_saves;
    QStringList faults;
    const QString width = QString::number(demo.app().width());
    test::PainterWarnings painting;
    // What Qt could not paint, named by the sheet shown (or closing) at the time.
    const auto unpainted = [&](const QString& name) {
        for (const QString& warning : painting.take()) {
            faults << name + u" at "_s + width + u": Qt could not paint all of it: "_s + warning;
        }
    };
    QString previous = u"the page before the first sheet"_s;
    for (const WalkSheet& sheet : sheets) {
        closeLeftovers(demo);
        unpainted(previous + u" (read, then closed)"_s);
        previous = sheet.name;
        launch(&demo.app(), demo.app().appRouter().router().go(sheet.page));
        if (!test::waitUntil([&] { return demo.location().startsWith(sheet.page); }, 10s)) {
            faults << sheet.name + u": its page is not reached, at "_s + demo.location();
            continue;
        }
        (void)settleAgainstDemo(demo, 120ms, 5s);
        bool opened = true;
        for (const QString& opener : sheet.openers) {
            opened = opened && openSheet(demo, opener);
        }
        if (!opened || (sheet.then && !sheet.then(demo)) || !DemoApp::topModal(&demo.app())) {
            faults << sheet.name + u" at "_s + width + u": it does not open"_s;
            continue;
        }
        walkSettle(demo);
        for (const QString& fault : walkShownFaults(demo, sheet.page, words)) {
            if (!sheet.errorsAtOnce || !fault.contains(u"before any try"_s)) {
                faults << sheet.name + u": "_s + fault;
            }
        }
        for (const QString& fault : test::faultsAsShown(DemoApp::topModal(&demo.app()))) {
            faults << sheet.name + u" at "_s + width + u": "_s + fault;
        }
        test::saveSnapshot(&demo.app(),
                           u"walk_sheet_"_s + QString(sheet.name).replace(u' ', u'_') + u'_' + width);
        unpainted(sheet.name);
        if (sheet.read) {
            for (const QString& fault : sheet.read(demo)) {
                faults << sheet.name + u" at "_s + width + u": "_s + fault;
            }
        }
    }
    closeLeftovers(demo);
    unpainted(previous + u" (read, then closed)"_s);
    return faults;
}

// Qt's print dialog, once shown over the window.
QDialog* walkPrintDialog(DemoApp& demo) {
    for (QDialog* dialog : demo.app().findChildren<QDialog*>()) {
        if (dialog->inherits("QPrintDialog") && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// "Générer PDF" of the QR codes' sheet, tapped: Qt's print dialog shows, settled, in the kit's frame.
bool walkOpenPrintDialog(DemoApp& demo) {
    return form_saves::tapShown(demo, u"Générer PDF"_s) &&
           test::waitUntil([&] { return walkPrintDialog(demo) != nullptr; }, 15s) &&
           test::waitForAnimations(&demo.app());
}

// The words of Qt's print dialog as it reads untranslated ("Print", "Cancel", "Copies",
// "Print to File (PDF)", "Pages per sheet", …); a French caption has none of them.
QString walkEnglishWord(const QString& text) {
    static const QRegularExpression english(
        u"\\b(Print|Printer|Cancel|Properties|Name|Location|Output|File|All|Current|Selection|"
        u"Collate|Reverse|Colou?r|Grayscale|Duplex|None|Long side|Short side|Even|Odd|Layout|Landscape|"
        u"Close|from|to|per sheet|Page Set|Pages from|Print range|Printing|Double Sided|Duplex|Off|binding)\\b"_s);
    const auto m = english.match(text);
    return m.hasMatch() ? m.captured() : QString();
}

// What the print dialog shows that is not whole and French inside the window: a caption or a
// list's entry in English, a control reaching out of the window, the dialog's frame past its edge.
QStringList walkPrintDialogFaultsNow(DemoApp& demo, QDialog* dialog, const QString& state) {
    if (!dialog) {
        return {state + u": the dialog went"_s};
    }
    QStringList faults;
    const QRect window = demo.app().rect();
    if (TavikModalOverlay* frame = TavikModalOverlay::of(dialog); frame == nullptr) {
        faults << state + u": the dialog is not in the kit's frame"_s;
    } else if (!window.contains(frame->contentRect())) {
        faults << state + u": the dialog's frame reaches out of the window"_s;
    }
    QStringList texts = test::shownTexts(dialog);
    for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        for (int i = 0; list->isVisible() && i < list->count(); ++i) {
            texts << list->itemText(i);
        }
    }
    for (const QString& text : texts) {
        if (const QString word = walkEnglishWord(test::withoutMachinePrinterTexts(text)); !word.isEmpty()) {
            faults << state + u": \""_s + text + u"\" reads in English (\""_s + word + u"\")"_s;
        }
    }
    for (QWidget* part : dialog->findChildren<QWidget*>()) {
        if (part->isVisible() && !part->isWindow() &&
            !window.contains(QRect(part->mapTo(&demo.app(), QPoint(0, 0)), part->size()))) {
            faults << state + u": "_s + QString::fromLatin1(part->metaObject()->className()) + u" \""_s +
                          part->objectName() + u"\" reaches out of the window"_s;
        }
    }
    return faults;
}

// The print dialog read folded, then with its options unfolded (copies, pages, layout) and laid
// out through the layout guard, then closed with "Annuler".
QStringList walkPrintDialogFaults(DemoApp& demo) {
    const QPointer<QDialog> dialog = walkPrintDialog(demo);
    if (dialog == nullptr) {
        return {u"the print dialog does not show"_s};
    }
    QStringList faults = walkPrintDialogFaultsNow(demo, dialog, u"folded"_s);
    // Held weakly: scrolling runs the events.
    const QPointer<QPushButton> unfold = test::findByText<QPushButton>(dialog, u"Options >>"_s);
    if (unfold == nullptr) {
        faults << u"no \"Options >>\" button"_s;
    } else {
        test::scrollIntoView(unfold);
        test::click(unfold);
        if (!test::waitUntil([&] { return test::findByText<QPushButton>(dialog, u"Options <<"_s); }) ||
            !test::waitForAnimations(&demo.app())) {
            faults << u"its options do not unfold"_s;
        }
        // Each tab of the options opened as a person opens it, where its bar draws it, and read.
        for (QTabBar* found : dialog ? dialog->findChildren<QTabBar*>() : QList<QTabBar*>{}) {
            const QPointer<QTabBar> tabs = found;
            for (int i = 0; tabs && dialog && tabs->isVisible() && i < tabs->count(); ++i) {
                const QString tab = tabs->tabText(i);
                form_saves::tapWhereShown(tabs, tabs->tabRect(i).center());
                if (!test::waitUntil([&] { return tabs && tabs->currentIndex() == i; }, 2s)) {
                    faults << u"its tab \""_s + tab + u"\" does not open"_s;
                    continue;
                }
                (void)test::waitForAnimations(&demo.app());
                faults << walkPrintDialogFaultsNow(demo, dialog, u"tab \""_s + tab + u'"');
                for (const QString& fault : test::faultsAsShown(dialog)) {
                    faults << u"tab \""_s + tab + u"\": "_s + fault;
                }
                test::saveSnapshot(&demo.app(), u"walk_sheet_print_dialog_tab"_s + QString::number(i) + u'_' +
                                                    QString::number(demo.app().width()));
            }
        }
    }
    const QPointer<QDialog> shown = dialog;
    if (!test::clickText(dialog, u"Annuler"_s) ||
        !test::waitUntil([&] { return shown == nullptr || !shown->isVisible(); }, 5s)) {
        faults << u"\"Annuler\" does not close it"_s;
    }
    (void)test::waitForAnimations(&demo.app());
    return faults;
}

// The sheets of a manager's week, then those of the publisher's back office, at one width, one
// start of the application for both.
void walkEverySheet(QSize size) {
    using namespace form_saves;
    DemoApp demo(size);
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const WireWords words = walkWireWords(demo.backend().store());
    const QList<WalkSheet> sheets{
        {u"product"_s,
         RouteNames::staffEtablissementCatalogue,
         {u"catalogueAdd"_s, u"optionCreateProduit"_s}},
        {u"menu"_s, RouteNames::staffEtablissementCatalogue, {u"catalogueAdd"_s, u"optionCreateMenu"_s}},
        {u"category"_s,
         RouteNames::staffEtablissementCatalogue,
         {u"catalogueAdd"_s, u"optionManageCategories"_s, u"categoriesAdd"_s}},
        {u"discount"_s, RouteNames::staffVentesRemises, {u"remiseCreate"_s}},
        {u"employee"_s, RouteNames::staffEtablissementEmployesTerminaux, {u"nouvelEmploye"_s}},
        // The new terminal's form checks every field from its first display.
        {u"terminal"_s,
         RouteNames::staffEtablissementEmployesTerminaux,
         {},
         [](DemoApp& d) { return tapTab(d, u"Appareils"_s) && openSheet(d, u"nouvelAppareil"_s); },
         true},
        {u"table"_s, RouteNames::staffEtablissementTablesComptoirs, {u"tablesAjouter"_s}},
        {u"supplier"_s, RouteNames::staffAchatsFournisseurs, {u"fournisseursAdd"_s}},
        {u"stock article"_s, RouteNames::staffStocksArticlesInventaire, {u"inventoryItemsAdd"_s}},
        {u"stock entry"_s,
         RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
         {u"ficheEntreeManuelle"_s}},
        {u"stock exit"_s,
         RouteNames::staffStocksArticleDetailFor(u"inv-farine"_s),
         {u"ficheSortieManuelle"_s}},
        {u"invoice payment"_s,
         RouteNames::staffAchatsFactureAchatDetailFor(u"achat-04"_s),
         {u"paiementMarquerPayee"_s}},
        {u"invoice transfer"_s,
         RouteNames::staffAchatsFactureAchatDetailFor(u"achat-02"_s),
         {u"paiementProgrammer"_s}},
        {u"QR codes"_s, RouteNames::staffEtablissementQrCodes, {u"qrCodesAdd"_s}},
        // Every code printed: the sheet's options, then Qt's print dialog from "Générer PDF".
        {u"QR codes print"_s, RouteNames::staffEtablissementQrCodes, {u"qrCodesPrint"_s}},
        {u"print dialog"_s,
         RouteNames::staffEtablissementQrCodes,
         {u"qrCodesPrint"_s},
         walkOpenPrintDialog,
         false,
         walkPrintDialogFaults},
        {u"closure"_s, RouteNames::staffParametresConges, {u"Ajouter une fermeture"_s}},
        {u"loyalty reward"_s, RouteNames::staffExploitationFidelite, {u"loyalty-add-reward"_s}},
    };
    QStringList faults = walkSheets(demo, sheets, words);

    // The publisher's team, on the same window: the sheets of the pages its walk opens.
    test::runTask(demo.container().scope().notifier(authNotifierProvider).logout());
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/auth"_s); }))
        << demo.location().toStdString();
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const auto listed = [](QStringList names) {
        return [names](DemoApp& d) { return openFirstListed(d, names); };
    };
    const QList<WalkSheet> publisherSheets{
        {u"restaurant's attestation"_s,
         RouteNames::adminRestoDetailFor(u"resto-bistrot-halles"_s),
         {u"adminEmitAttestation"_s}},
        {u"restaurant's integrity report"_s,
         RouteNames::adminRestoDetailFor(u"resto-bistrot-halles"_s),
         {u"adminVerifyIntegrity"_s}},
        {u"change log entry"_s, RouteNames::adminInformationsTavik, {u"adminInfosAddEntry"_s}},
        {u"prospect"_s,
         RouteNames::adminProspects,
         {},
         listed({u"adminProspectRow"_s, u"adminProspectCard"_s})},
        {u"accounting entry"_s, RouteNames::adminSanteComptable, {}, listed({u"adminOutboxCard"_s})},
        {u"reference product"_s, RouteNames::adminBanqueReference, {u"banqueNouvelleFiche"_s}},
        {u"reference supplier"_s,
         RouteNames::adminBanqueReference,
         {},
         [](DemoApp& d) { return tapShown(d, u"Fournisseurs"_s) && openSheet(d, u"banqueNouvelleFiche"_s); }},
        {u"team account"_s, RouteNames::adminEquipe, {u"adminTeamCreate"_s}},
        {u"periodicity"_s, RouteNames::adminEditeurParametresFiscaux, {u"editeurParametresDeclarer"_s}},
        {u"publisher's new supplier"_s,
         RouteNames::adminEditeurFournisseurs,
         {u"editeurFournisseurNouveau"_s}},
        {u"publisher's supplier"_s,
         RouteNames::adminEditeurFournisseurs,
         {},
         listed({u"editeurFournisseurLigne"_s, u"editeurFournisseurCarte"_s})},
        {u"purchase's justificatif"_s, RouteNames::adminEditeurAchats, {u"editeurAchatsCreer"_s}},
        {u"credit note's justificatif"_s, RouteNames::adminEditeurAvoirs, {u"editeurAchatsCreer"_s}},
        {u"settlement"_s,
         RouteNames::adminEditeurAchatDetailFor(u"eac-012"_s),
         {u"editeurAchatAjouterPaiement"_s}},
        {u"line's qualification"_s,
         RouteNames::adminEditeurAchatDetailFor(u"eac-019"_s),
         {u"editeurQualificationAction"_s}},
        {u"correction acknowledged"_s,
         RouteNames::adminEditeurAchatDetailFor(u"eac-002"_s),
         {u"editeurAcquitterCorrection"_s}},
        {u"manual sale"_s, RouteNames::adminEditeurVentesManuelles, {u"editeurVenteNouvelle"_s}},
        {u"VAT period"_s, RouteNames::adminEditeurTvaCa3, {u"editeurTvaNouvellePeriode"_s}},
        {u"VAT period's bounds"_s,
         RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
         {u"editeurTvaCorrigerBornes"_s}},
        {u"period's deadline"_s,
         RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
         {u"editeurEcheanceCorriger"_s}},
        {u"late piece's regularisation"_s,
         RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
         {u"editeurTardifRegulariser"_s}},
        {u"regularisation"_s,
         RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
         {u"editeurRegularisationsOuvrir"_s}},
        {u"vault document"_s, RouteNames::adminEditeurCoffre, {u"editeurCoffreDeposer"_s}},
    };
    faults << walkSheets(demo, publisherSheets, words);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

TEST(BackOfficeWalkE2e,
     TheOwnersSheetsAndThePublishersShowNoKeyNoWireValueNoEarlyErrorAndFitAtTheDesktopsWidth) {
    walkEverySheet(QSize(1280, 800));
}

TEST(BackOfficeWalkE2e, TheOwnersSheetsAndThePublishersShowNoKeyNoWireValueNoEarlyErrorAndFitAtAPhonesWidth) {
    walkEverySheet(QSize(390, 844));
}

// The publisher's pages, each also whole at a phone's width, its title on up to two lines.
TEST(BackOfficeWalkE2e, ThePublishersPagesShowNoKeyNoWireValueNoEnglishNumberNoEarlyErrorAndFitAPhone) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QStringList paths;
    for (const char* page : {
             "dashboard",
             "restos",
             "restos/resto-bistrot-halles",
             "chat",
             "informations-tavik",
             "attestation-config",
             "creer-resto",
             "prospects",
             "sante-comptable",
             "banque-reference",
             "equipe",
             "editeur/parametres-fiscaux",
             "editeur/fournisseurs",
             "editeur/achats",
             "editeur/achats/eac-020",
             "editeur/avoirs",
             "editeur/ventes-manuelles",
             "editeur/tva-ca3",
             "editeur/tva-ca3/historique",
         }) {
        paths << u"/admin/"_s + QString::fromLatin1(page);
    }
    const auto avoirs = demo.backend().store().rows(u"editeur_achats"_s);
    for (const QJsonObject& row : avoirs) {
        if (row.value("type"_L1).toString().contains(u"AVOIR"_s)) {
            paths << u"/admin/editeur/avoirs/"_s + row.value("id"_L1).toString();
            break;
        }
    }
    const QStringList faults = walkPages(demo, paths, true);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// A screen to read aloud: the page it is on, or how it opens (the bill is pushed with its order).
struct WalkScreen {
    QString name;
    QString path;
    std::function<void(DemoApp&)> open = {};
    // What a person does there first, once it has settled (ticks every line of a bill, opens a
    // sheet).
    std::function<void(DemoApp&)> then = {};
};

// Each screen at a desk's width and at a phone's, read as a screen reader and a keyboard meet it
// (test::accessibilityFaults); the faults named by the check that found them, and counted.
QStringList walkReadAloud(DemoApp& demo, const QList<WalkScreen>& screens, QMap<QString, int>& counts) {
    QStringList faults;
    for (const WalkScreen& screen : screens) {
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            form_saves::closeLeftovers(demo);
            demo.resizeWindow(size);
            if (screen.open) {
                screen.open(demo);
            } else {
                launch(&demo.app(), demo.app().appRouter().router().go(screen.path));
            }
            if (!test::waitUntil([&] { return demo.location().startsWith(screen.path); }, 10s)) {
                faults << screen.name + u": not reached, at "_s + demo.location();
                continue;
            }
            walkSettle(demo);
            if (screen.then) {
                screen.then(demo);
                walkSettle(demo);
            }
            // Read with the keyboard on the screen's first control, where a keyboard user starts.
            (void)test::pressTab(&demo.app());
            test::flushEvents();
            QSet<QString> seen;
            for (const test::AccessibilityFault& fault : test::accessibilityFaults(&demo.app())) {
                if (seen.contains(fault.text)) {
                    continue;
                }
                seen.insert(fault.text);
                ++counts[test::accessibilityCheckWord(fault.check)];
                faults << screen.name + u" at "_s + QString::number(size.width()) + u": "_s + fault.text;
            }
        }
    }
    form_saves::closeLeftovers(demo);
    demo.resizeWindow({1280, 800});
    return faults;
}

// The till's screens and the publisher's console read aloud: the till, the kitchen terminal, the
// live map, the planning, a table's summary and its bill, then the console's pages.
TEST(BackOfficeWalkE2e, TheTillsScreensAndThePublishersConsoleReadToAScreenReaderAndAKeyboard) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const QList<WalkScreen> till{
        {u"till"_s, RouteNames::staffPos},
        {u"recent orders"_s,
         RouteNames::staffPos,
         {},
         [](DemoApp& d) {
             // The phone's till opens them from its "Commandes" segment.
             (void)form_saves::openSheet(
                 d, d.app().width() < 600 ? u"commandesChip"_s : u"posPastOrdersButton"_s);
         }},
        {u"kitchen terminal"_s, RouteNames::staffKdsPreparation},
        {u"live map"_s, RouteNames::staffExploitationMapLive},
        {u"planning"_s, RouteNames::staffExploitationReservations},
        {u"table summary"_s, u"/staff/exploitation/resume-table/"_s,
         [](DemoApp& d) {
             launch(&d.app(), d.app().appRouter().router().go(RouteNames::staffExploitationResumeTableFor(
                                  u"table-halles-1"_s, std::nullopt, false, 1)));
         }},
        {u"bill"_s, u"/staff/exploitation/addition"_s,
         [](DemoApp& d) {
             exploitation::pushAdditionForContext(
                 d.container().scope(),
                 exploitation::AdditionRouteArgs{u"cmd-halles-1042"_s, u"table-halles-1"_s, u"1042"_s, u"1"_s,
                                                 false});
         },
         [](DemoApp& d) { (void)form_saves::tapShown(d, u"Tout payer"_s); }},
    };
    QMap<QString, int> counts;
    QStringList faults = walkReadAloud(demo, till, counts);

    test::runTask(demo.container().scope().notifier(authNotifierProvider).logout());
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/auth"_s); }))
        << demo.location().toStdString();
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QList<WalkScreen> console;
    for (const char* page : {"dashboard", "restos", "restos/resto-bistrot-halles", "equipe"}) {
        console.append({u"console "_s + QString::fromLatin1(page), u"/admin/"_s + QString::fromLatin1(page)});
    }
    faults << walkReadAloud(demo, console, counts);
    QStringList table;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        table << it.key() + u": "_s + QString::number(it.value());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults (" << table.join(u", "_s).toStdString()
                                  << "):\n"
                                  << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavik::e2e
