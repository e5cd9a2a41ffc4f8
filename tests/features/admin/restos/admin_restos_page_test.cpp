// The client restaurants list and one restaurant's page over the stand-in back-end: the paused
// search, the pages, the table and cards, the detail's blocks, and the conformity actions with
// their failures.

#include "features/admin/pages/admin_restos_page.h"
#include "features/admin/pages/admin_resto_detail_page.h"
#include "features/admin/widgets/admin_pagination_footer.h"
#include "features/admin/widgets/admin_status_chip.h"

#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::admin {
namespace {

using test::StandInResponse;

// Row i of the list. Row 1 is the sparse one: siret, revenue and owner are JSON null and the
// device count is 0, so page one shows how missing values read. The other rows are filled, with a
// siret ending in i modulo 10: row 2 gets 84512367800012, row 12 the same.
QJsonObject adminRowJson(int i) {
    return QJsonObject{{"id", u"resto-%1"_s.arg(i)},
                       {"nom", u"Resto %1"_s.arg(i)},
                       {"siret", i == 1 ? QJsonValue() : QJsonValue(u"8451236780001%1"_s.arg(i % 10))},
                       {"ca_30j_eur", i == 1 ? QJsonValue() : QJsonValue(12500.5)},
                       {"derniere_connexion_at", "2026-12-17T09:30:00.000Z"},
                       {"patron_nom", i == 1 ? QJsonValue() : QJsonValue(u"Patron %1"_s.arg(i))},
                       {"devices_count", i == 1 ? 0 : 2},
                       {"created_at", "2025-03-05T09:00:00.000Z"}};
}

// Rows are numbered from offset + 1, so offset 50 with count 25 gives resto-51 to resto-75. The
// total is sent as given and is not checked against the rows.
StandInResponse adminPage(int offset, int count, int total) {
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(adminRowJson(offset + i + 1));
    }
    return StandInResponse::json(QJsonObject{{"items", items}, {"total_count", total}});
}

// The caller picks the verification state through `integre`: null, true or false. The group name,
// the owner, the device's type and last sighting and two compliance dates are null, which the
// tests rely on to see how the page fills gaps.
QJsonObject adminDetailJson(const QJsonValue& integre) {
    return QJsonObject{
        {"id", "resto-1"},
        {"nom", "Le Bistrot"},
        {"siret", "84512367800018"},
        {"id_groupe", "groupe-9"},
        {"groupe_nom", QJsonValue()},
        {"patron", QJsonValue()},
        {"activite", QJsonObject{{"ca_30j_eur", 4200.0},
                                 {"tickets_30j", 0},
                                 {"derniere_connexion_at", "2026-12-17T09:30:00.000Z"},
                                 {"devices", QJsonArray{QJsonObject{{"nom", "Caisse"},
                                                                    {"type", QJsonValue()},
                                                                    {"last_seen", QJsonValue()}}}}}},
        {"conformite", QJsonObject{{"chaine_integre", integre},
                                   {"dernier_bloc_sha", "abc123"},
                                   {"derniere_archive_at", QJsonValue()},
                                   {"derniere_verif_at", QJsonValue()}}},
    };
}

// A verification report whose TICKET_ADDITION chain carries the anomalies. The list starts with
// one entry before the loop runs, so `anomalies` must be at least 1 for the count and the list to
// agree.
QJsonObject reportJson(bool withSignature, int anomalies = 1) {
    QJsonArray anomalyList{QJsonObject{{"type", "RUPTURE_CHAINE"}, {"message", "Ticket 118"}}};
    // Anomaly i is numbered 116 + 2 * i: the second is Ticket 120 and the 400th is Ticket 916.
    // These messages are longer than the first one, which stays the bare "Ticket 118" that the
    // tests look up.
    for (int i = 2; i <= anomalies; ++i) {
        anomalyList.append(QJsonObject{{"type", "RUPTURE_CHAINE"},
                                       {"message", QString(u"Ticket "_s + QString::number(116 + 2 * i) +
                                                           u" : le hash précédent ne correspond pas."_s)}});
    }
    QJsonObject chain{{"id", "c1"},
                      {"id_resto", "resto-1"},
                      {"chain_name", "TICKET_ADDITION"},
                      {"statut", "ANOMALIE"},
                      {"nb_records_checked", 12},
                      {"nb_anomalies", anomalies},
                      {"anomalies", anomalyList},
                      {"started_at", "2026-12-17T06:00:00Z"},
                      {"finished_at", "2026-12-17T06:00:01Z"},
                      {"duration_ms", 3},
                      {"signature", "s"},
                      {"created_at", "2026-12-17T06:00:01Z"}};
    QJsonObject report{{"id_resto", "resto-1"},
                       {"statut_global", "ANOMALIE"},
                       {"nb_chains_verified", 13},
                       {"nb_chains_with_anomalies", 1},
                       {"nb_chains_with_errors", 0},
                       {"started_at", "2026-12-17T06:00:00Z"},
                       {"finished_at", "2026-12-17T06:00:01Z"},
                       {"duration_ms_total", 180},
                       {"chains", QJsonArray{chain}}};
    // A report of several anomalies also gets a clean chain after the faulty one, which lets a
    // test tell that scrolling reached past the last anomaly.
    if (anomalies > 1) {
        // The copy is independent: changing its name, status and anomalies leaves `chain` as it
        // was.
        QJsonObject second = chain;
        second.insert("id", "c2");
        second.insert("chain_name", "TICKET_Z");
        second.insert("statut", "OK");
        second.insert("nb_anomalies", 0);
        second.insert("anomalies", QJsonArray{});
        // Inserting under an existing key replaces the value, so the one-chain array gives way to
        // the pair.
        report.insert("chains", QJsonArray{chain, second});
    }
    // Without the flag the key is absent altogether, not empty. The page is expected to answer
    // such a report with its general error toast.
    if (withSignature) {
        report.insert("global_signature", "g");
    }
    return report;
}

// A complete attestation. The text fields that no test reads share the value "x", and the keys set
// after the loop need a real id, date, number or code.
QJsonObject attestationJson() {
    QJsonObject a;
    for (const char* key :
         {"numero_attestation", "client_raison_sociale", "editeur_raison_sociale", "editeur_forme_juridique",
          "editeur_siret", "editeur_representant_civilite", "editeur_representant_prenom",
          "editeur_representant_nom", "editeur_representant_qualite", "logiciel_nom_commercial",
          "logiciel_nom_complet", "logiciel_version", "logiciel_version_racine_majeure",
          "logiciel_format_versions_mineures", "perimetre_couvert", "perimetre_non_couvert", "emise_a_ville",
          "pdf_sha256", "signature_short"}) {
        a.insert(QLatin1StringView(key), u"x"_s);
    }
    // This id is what the PDF path "/attestations-286-cgi/att-7/pdf" of the download tests is
    // built on, so the two must change together.
    a.insert("id", "att-7");
    a.insert("id_resto", "resto-1");
    a.insert("logiciel_date_mise_marche", "2024-03-01T00:00:00Z");
    a.insert("emise_at", "2026-12-17T06:00:00Z");
    a.insert("created_at", "2026-12-17T06:00:00Z");
    // Neither this size nor the "x" given as the hash matches the 13 bytes served as the PDF, and
    // the download tests still expect the file to be opened or saved.
    a.insert("pdf_size_bytes", 10);
    a.insert("chain_version", 1);
    // The tests that load this attestation expect the download button to be enabled with this
    // value present.
    a.insert("motif_revocation", "NOUVEAU_MOTIF");
    return a;
}

// A failure with a small JSON body. The tests expect the page's own French messages for a given
// status, not the "non" sent here.
StandInResponse adminStatus(int status) {
    return StandInResponse::json(QJsonObject{{"detail", "non"}}, status);
}

class AdminRestosPageTest : public test::StaffScreenTest {
  protected:
    // The date and time handed to start are fixed at 17/12/2026 10:00, half an hour after the last
    // connection in the JSON, so nothing depends on the day the test runs.
    void startAt(QSize size) { start({}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0))); }
    // Looks the field up again on each call and reads its inner line edit straight away, so the
    // page must already be placed.
    QLineEdit* search() { return test::findByName<ListSearchField>(w(), u"adminRestosSearch"_s)->edit(); }
    // Returns null when the page shows no footer, which the empty-list test checks for. Tests that
    // press its buttons first wait for the range text.
    AdminPaginationFooter* footer() {
        return test::findByName<AdminPaginationFooter>(w(), u"adminPaginationFooter"_s);
    }
};

TEST_F(AdminRestosPageTest, ThreeLettersSendOneSearchAfterThePauseAndPagesComeBackToTheFirst) {
    // The answer follows the offset the page asked for, so the range on screen proves which
    // request was sent. It is 25 rows whatever the offset: a test that goes on to offset 75 would
    // need a count of 5 to fit the total of 80.
    backend.on("GET", "/admin/restos", [](const test::RecordedRequest& r) {
        return adminPage(r.queryItem(u"offset"_s).toInt(), 25, 80);
    });
    startAt({1280, 900});
    auto* page = place(new AdminRestosPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 80"_s));
    const auto* first = backend.lastRequest("GET", "/admin/restos");
    // The first load carries no search text, and its offset and limit are sent even at their
    // starting values.
    EXPECT_FALSE(first->queryItem(u"q"_s).size());
    EXPECT_EQ(first->queryItem(u"offset"_s), u"0"_s);
    EXPECT_EQ(first->queryItem(u"limit"_s), u"25"_s);
    // At offset 0 there is nothing before the page, and 25 rows out of 80 leave more after it.
    EXPECT_FALSE(footer()->previous()->isEnabled());
    EXPECT_TRUE(footer()->next()->isEnabled());
    // Restaurant 1 has no owner, no revenue and no terminal.
    EXPECT_NE(test::findByText(w(), u"0"_s), nullptr);
    // The 12500.5 of the JSON is shown with a decimal comma, two decimals and no thousands
    // separator.
    EXPECT_NE(test::findByText(w(), u"12500,50 €"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"17/12/2026"_s), nullptr);
    test::saveSnapshot(w(), u"admin_restos_table_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    test::click(footer()->next());
    // Waiting for the new range before the next press makes sure the second click starts from
    // offset 25 and not from 0.
    ASSERT_TRUE(test::waitForText(w(), u"26\u201350 sur 80"_s));
    test::click(footer()->next());
    ASSERT_TRUE(test::waitForText(w(), u"51\u201375 sur 80"_s));
    // The third page, 2 x 25 rows in. The search below must bring this back to 0, which would
    // prove nothing if the list were still on its first page.
    EXPECT_EQ(page->filter().offset, 50);

    // Starts the counts from zero, so the 1 and 2 expected below cover the searches alone and not
    // the three pages loaded so far.
    backend.clearRequests();
    QTest::keyClicks(search(), u"bis"_s);
    // The pause is 350 ms on the session's clock, which the test moves by hand. At 349 ms nothing
    // may have left, and flushing the events gives an early request the chance to show up in the
    // count.
    session.clock->advance(349ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", "/admin/restos"), 0);
    // The last millisecond completes the pause and lets the search go.
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/restos", 1));
    // The whole word is sent in one go. A request for "b" or "bi" would have broken the count of 0
    // above.
    EXPECT_EQ(backend.lastRequest("GET", "/admin/restos")->queryItem(u"q"_s), u"bis"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/admin/restos")->queryItem(u"offset"_s), u"0"_s);
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 80"_s));

    // Emptied, the search sends no "q".
    search()->selectAll();
    // With the whole text selected, one Backspace empties the field, so this is a single change
    // and a single pause.
    QTest::keyClick(search(), Qt::Key_Backspace);
    session.clock->advance(350ms);
    // An emptied field must turn into no search value at all, not into an empty string held in the
    // filter.
    ASSERT_TRUE(test::waitUntil([&] { return !page->filter().q.has_value(); }));
    // The second request since the counts were cleared: the first was "bis", this one is the
    // unfiltered list.
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/restos", 2));
    // Reads the raw target, because an empty "q=" and a missing one could look alike through
    // queryItem.
    EXPECT_FALSE(backend.lastRequest("GET", "/admin/restos")->target.contains("q="));
}

TEST_F(AdminRestosPageTest, CardsOnAPhoneAndTheEmptyStateWithoutFooter) {
    // Answers are used in order: the first load gets a full page, the search gets an empty one. A
    // further request added between them would shift the sequence.
    backend.onSequence("GET", "/admin/restos", {adminPage(0, 25, 25), adminPage(0, 0, 0)});
    startAt({390, 844});
    place(new AdminRestosPage(scope()));
    // The total equals the page size, so the single page ends exactly at the total and both
    // buttons must be off. One more row would turn the next button on.
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 25"_s));
    EXPECT_FALSE(footer()->previous()->isEnabled());
    EXPECT_FALSE(footer()->next()->isEnabled());
    EXPECT_NE(test::findByName<QWidget>(w(), u"adminRestosCards"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"CA 30j"_s), nullptr);
    test::saveSnapshot(w(), u"admin_restos_cards_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    QTest::keyClicks(search(), u"zz"_s);
    session.clock->advance(350ms);
    // An empty result replaces the list with a sentence, and the footer goes away instead of
    // showing a range of zero.
    ASSERT_TRUE(test::waitForText(w(), u"Aucun resto ne correspond aux filtres."_s));
    EXPECT_EQ(footer(), nullptr);
}

TEST_F(AdminRestosPageTest, AFailedPageOffersARetry) {
    // The 404 is used up by the first load, so the retry receives the three rows. The range then
    // ends at 3, the rows really there, not at the page size of 25.
    backend.onSequence("GET", "/admin/restos", {adminStatus(404), adminPage(0, 3, 3)});
    startAt({1280, 900});
    place(new AdminRestosPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger les données."_s, test::TextMatch::Exact, 10s));
    test::click(test::findByName<QPushButton>(w(), u"adminErrorRetry"_s));
    ASSERT_TRUE(test::waitForText(w(), u"1\u20133 sur 3"_s));
}

class AdminRestoDetailTest : public test::StaffScreenTest {
  protected:
    // Starts the app with a recorder in place of the system services. The recorder is made anew
    // here, so calls noted in an earlier start do not carry over, and its settings can be changed
    // once this has returned.
    void startAt(QSize size) {
        os = std::make_shared<RecordingOsServices>();
        // Points the recorder at a folder that is deleted with the fixture.
        os->setTemporaryFolder(folder.path());
        start({}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    }
    // Holds the files a test writes, among them the PDF saved by the last test, and removes them
    // when the fixture is destroyed.
    QTemporaryDir folder;
    std::shared_ptr<RecordingOsServices> os;
    // Call it after startAt, which sets up the scope, and after the answers for "resto-1" are
    // registered, since the page loads them when it opens.
    AdminRestoDetailPage* open() { return place(new AdminRestoDetailPage(scope(), u"resto-1"_s)); }
    // The button of the row on screen: a reload replaces the row, the old one leaves later.
    KitButton* button(const QString& name) {
        for (auto* b : w()->findChildren<KitButton*>(name)) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }
    // A report of 400 anomalies at `size`: the sheet opens at the height of the lines it shows (no gap
    // below them, within the window), builds only those, and builds the others as the wheel brings
    // them in, down to the last line and the chain after i
    void readLongReport(QSize size) {
        // Large enough that the lines cannot all fit in the window. By the numbering in reportJson
        // the last one is Ticket 116 + 2 * 400 = 916.
        constexpr int kAnomalies = 400;
        backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
        backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest", adminStatus(404));
        backend.on("POST", "/integrity/verify", StandInResponse::json(reportJson(true, kAnomalies)));
        startAt(size);
        open();
        ASSERT_TRUE(test::waitForText(w(), u"Le Bistrot"_s));
        test::click(button(u"adminVerifyIntegrity"_s));
        ASSERT_TRUE(test::waitForText(w(), u"Rapport d'intégrité"_s));
        ASSERT_TRUE(test::waitForText(w(), u"Rupture de chaîne \u2014 Ticket 118"_s));
        // Sizes and positions are measured below, so the opening movement must have ended.
        ASSERT_TRUE(test::waitForAnimations(w()));
        // Collects the lines built so far, on screen or not. It searches again on each call, as
        // lines are added while the sheet scrolls.
        const auto anomalyLines = [&] {
            QList<QLabel*> shown;
            for (QLabel* label : topModal()->findChildren<QLabel*>()) {
                if (label->text().startsWith(u"Rupture de chaîne"_s)) {
                    shown.append(label);
                }
            }
            return shown;
        };
        // Fewer than 200 of the 400 lines may exist before the first scroll. Building them all at
        // once would fail here.
        EXPECT_LT(anomalyLines().size(), kAnomalies / 2);
        // The sheet asks for as much room as its built lines fill: no gap below them, and "Fermer"
        // and the sheet within the window.
        const QPointer close = test::findByName<QPushButton>(w(), u"adminIntegrityClose"_s);
        auto* scroll = topModal()->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // Finds the bottom edge of the lowest line, measured in the viewport's coordinates. A line
        // at y 590 that is 20 high gives 610: in a viewport of 600 it runs past the bottom, so no
        // gap is left.
        int lowest = 0;
        for (QLabel* label : anomalyLines()) {
            if (label->isVisible()) {
                lowest = std::max(lowest, label->mapTo(scroll->viewport(), QPoint(0, label->height())).y());
            }
        }
        EXPECT_GE(lowest, scroll->viewport()->height());
        // Guards the check above, which a viewport shrunk to a line or two would also pass. At a
        // font height of 16 the sheet must show at least 320 pixels of lines.
        EXPECT_GE(scroll->viewport()->height(), 20 * scroll->fontMetrics().height());
        EXPECT_TRUE(close->isVisible());
        const QWidget* sheet = topModal()->content();
        EXPECT_TRUE(w()->rect().contains(QRect(sheet->mapTo(w(), QPoint()), sheet->size())));
        EXPECT_TRUE(w()->rect().contains(QRect(close->mapTo(w(), QPoint()), close->size())));
        // Down to the last line and the chain after i
        const QString last = u"Rupture de chaîne \u2014 Ticket "_s + QString::number(116 + 2 * kAnomalies) +
                             u" : le hash précédent ne correspond pas."_s;
        // A label scrolled out of view still counts as visible for Qt, so the visible region must
        // also cover its full height. A last line cut by the edge of the viewport does not pass.
        const auto lastShows = [&] {
            auto* label = test::findByText(topModal(), last);
            return label && label->isVisible() &&
                   label->visibleRegion().boundingRect().height() == label->height();
        };
        // The wheel turns in small steps, with events handled after each so that the next lines
        // can be built and the scroll range can grow. The limit of 200 turns ends the loop if the
        // last line never comes.
        for (int i = 0; i < 200 && !lastShows(); ++i) {
            test::turnWheel(scroll->viewport(), -10);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(lastShows());
        // The clean TICKET_Z chain that reportJson adds after the first one, shown under its
        // French name.
        EXPECT_NE(test::findByText(topModal(), u"Tickets Z"_s), nullptr);
        test::click(close);
        // The button comes back once the sheet has closed, so waiting for it leaves no
        // verification running at the end of the test.
        ASSERT_TRUE(test::waitUntil([&] { return button(u"adminVerifyIntegrity"_s)->isEnabled(); }));
    }
};

TEST_F(AdminRestoDetailTest, TheChainChipFollowsTheLastVerification) {
    struct ChipCase {
        QJsonValue integre;
        QString label;
        // Whether the chip carries a colour of its own. A restaurant never verified has none,
        // which keeps it apart from both results.
        bool coloured;
    };
    const QList<ChipCase> cases{
        {QJsonValue(), u"Jamais vérifiée"_s, false}, {true, u"Intègre"_s, true}, {false, u"Dérive"_s, true}};
    for (const ChipCase& c : cases) {
        // Registered again on each round, before the page opens, so this case's chain state is the
        // one it loads.
        backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(c.integre)));
        backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest", adminStatus(404));
        startAt({1280, 900});
        open();
        ASSERT_TRUE(
            test::waitUntil([&] { return test::findByName<AdminStatusChip>(w(), u"adminChaineChip"_s); }));
        auto* chip = test::findByName<AdminStatusChip>(w(), u"adminChaineChip"_s);
        EXPECT_EQ(chip->label(), c.label);
        EXPECT_EQ(chip->color().has_value(), c.coloured);
        // Ends this round's app so that the next case starts from a fresh window and cannot find
        // the previous chip.
        stop();
    }
}

TEST_F(AdminRestoDetailTest, TheDetailShowsItsBlocksAndCopiesTheGroup) {
    backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
    backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest", adminStatus(404));
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Le Bistrot"_s));
    // Each text comes from adminDetailJson: the group's id where its name is null, 4200.0 as an
    // amount, the connection with the hour of the JSON's stamp, and a device whose type and last
    // sighting are null and read as dashes.
    for (const QString& text : {u"groupe-9"_s, u"Tickets 30j"_s, u"4200,00 €"_s, u"17/12/2026 09:30"_s,
                                u"Type : \u2014 · Vu : \u2014"_s, u"abc123"_s}) {
        EXPECT_NE(test::findByText(w(), text), nullptr) << text.toStdString();
    }
    // No owner: both lines read "—".
    EXPECT_GE(test::findAllByText(w(), u"\u2014"_s).size(), 3);
    // The 404 on the latest attestation means there is none yet, so there is nothing to download.
    // The page itself still loads.
    EXPECT_FALSE(button(u"adminDownloadAttestation"_s)->isEnabled());
    test::saveSnapshot(w(), u"admin_resto_detail_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByName<QAbstractButton>(w(), u"adminCopyGroupe"_s));
    EXPECT_EQ(os->clipboardText(), u"groupe-9"_s);
    // Toasts are read as "title | message". This one has a title alone, hence the space left at
    // the end of the expected text.
    EXPECT_TRUE(test::waitUntil([&] { return toasts().contains(u"Identifiant de groupe copié | "_s); }));
}

TEST_F(AdminRestoDetailTest, AMissingRestaurantShowsTheErrorBlock) {
    // The restaurant's own request fails here, and the error block with its retry button must take
    // the place of the details.
    backend.on("GET", "/admin/restos/resto-1", adminStatus(404));
    startAt({390, 844});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger les données."_s));
    EXPECT_NE(test::findByName<QPushButton>(w(), u"adminErrorRetry"_s), nullptr);
}

TEST_F(AdminRestoDetailTest, VerificationFailuresAndTheReportSheet) {
    backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
    backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest", adminStatus(404));
    // One answer per press of the button, in this order: refused, server error, a report without
    // its global signature, then a complete one. The steps below must keep to it.
    backend.onSequence("POST", "/integrity/verify",
                       {adminStatus(403), adminStatus(500), StandInResponse::json(reportJson(false)),
                        StandInResponse::json(reportJson(true))});
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Le Bistrot"_s));
    test::click(button(u"adminVerifyIntegrity"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Intégrité | Vérification réservée aux administrateurs Tavik."_s);
    }));
    // The button is off while a verification runs. Pressing it before it is back would send
    // nothing, and the sequence above would fall out of step.
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminVerifyIntegrity"_s)->isEnabled(); }));
    test::click(button(u"adminVerifyIntegrity"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return toasts().contains(
                u"Intégrité | La vérification d'intégrité a échoué. Réessayez plus tard."_s);
        },
        10s));
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminVerifyIntegrity"_s)->isEnabled(); }));
    // The restaurant is named in the body, since the path is the same for all of them.
    EXPECT_TRUE(backend.lastRequest("POST", "/integrity/verify")->body.contains("\"id_resto\":\"resto-1\""));
    // A report without its global signature cannot be read.
    test::click(button(u"adminVerifyIntegrity"_s));
    // The status was a success, yet the report is treated as an error and no sheet is read from
    // it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Intégrité | Une erreur est survenue, réessayez."_s); }));
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminVerifyIntegrity"_s)->isEnabled(); }));

    test::click(button(u"adminVerifyIntegrity"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Rapport d'intégrité"_s));
    // These totals come from the report's own counters: it announces 13 chains while its list
    // holds one.
    EXPECT_NE(test::findByText(w(), u"13 chaîne(s) vérifiée(s) · 1 avec anomalie(s) · 0 en erreur"_s),
              nullptr);
    // The counters of the single chain in the list, shown beside the report's totals.
    EXPECT_NE(test::findByText(w(), u"12 enregistrement(s) vérifié(s) · 1 anomalie(s)"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Rupture de chaîne \u2014 Ticket 118"_s), nullptr);
    // Busy until the sheet closes; the other actions stay usable.
    EXPECT_FALSE(button(u"adminVerifyIntegrity"_s)->isEnabled());
    EXPECT_TRUE(button(u"adminEmitAttestation"_s)->isEnabled());
    test::saveSnapshot(w(), u"admin_integrity_report_1280"_s);
    test::click(test::findByName<QPushButton>(w(), u"adminIntegrityClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminVerifyIntegrity"_s)->isEnabled(); }));
}

// The emission sheet is a card with rounded corners in the card colour, as the kit's sheets.
TEST_F(AdminRestoDetailTest, TheEmissionSheetIsARoundedCard) {
    backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
    backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest", adminStatus(404));
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Le Bistrot"_s));
    test::click(button(u"adminEmitAttestation"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Émettre l'attestation 286"_s));
    // The pixels are read below, and a sheet still moving or fading would give other colours.
    ASSERT_TRUE(test::waitForAnimations(w()));
    QWidget* feuille = test::findByName<QWidget>(w(), u"attestationEmitFormSheet"_s);
    // The sheet's rectangle is used directly as pixel positions in the grabbed image, which holds
    // as long as one logical pixel is one image pixel.
    const QRect carte = TavikModalOverlay::of(feuille)->contentRect();
    const QImage image = w()->grab().toImage();
    const QString fond = colors(feuille).card.name();
    // Eight pixels in from the left edge, halfway down: inside the card but clear of its content
    // and its corners.
    EXPECT_EQ(image.pixelColor(carte.left() + 8, carte.center().y()).name(), fond);
    // One pixel in from each corner lies outside the rounding. A card with square corners would
    // show its own colour at these four points.
    for (const QPoint coin : {carte.topLeft() + QPoint(1, 1), carte.topRight() + QPoint(-1, 1),
                              carte.bottomLeft() + QPoint(1, -1), carte.bottomRight() + QPoint(-1, -1)}) {
        EXPECT_NE(image.pixelColor(coin).name(), fond) << coin.x() << "," << coin.y();
    }
    EXPECT_TRUE(test::expectNothingClipped(w(), {test::kDesktopScreen}));
}

// Both sheets follow the window while they are open: 480 and 560 wide on a wide window, the whole
// width of a phone's, at most 85 % of its height, and always inside it.
TEST_F(AdminRestoDetailTest, TheOpenSheetsFollowTheWindowAcrossThePhoneWidth) {
    backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
    backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest", adminStatus(404));
    // With 400 anomalies the report has more lines than the window can hold, so the height limit
    // is really put to work.
    backend.on("POST", "/integrity/verify", StandInResponse::json(reportJson(true, 400)));
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Le Bistrot"_s));
    // Goes from wide to phone width and back, to show that the sheet recovers its width, then to a
    // low window of 600, where the limit is 600 * 85 / 100 = 510 pixels.
    const QList<test::ScreenSize> sizes{
        test::kDesktopScreen, test::kPhoneScreen, test::kDesktopScreen, {1280, 600}};
    // Builds a reader that finds the sheet by name each time it runs, so it still works if a
    // resize replaces the widget. It keeps its own copy of the name.
    const auto geometryOf = [&](const QString& name) {
        return [this, name] {
            QWidget* sheet = test::findByName<QWidget>(w(), name);
            if (!sheet) {
                return u"none"_s;
            }
            const QRect placed(sheet->mapTo(w(), QPoint()), sheet->size());
            // Gives the width and a verdict in one string, so a failure shows both. Lying outside
            // the window is reported before being too tall, and "inside" means that neither is the
            // case.
            return u"%1 %2"_s.arg(sheet->width())
                .arg(!w()->rect().contains(placed)                ? u"outside"_s
                     : sheet->height() > w()->height() * 85 / 100 ? u"too tall"_s
                                                                  : u"inside"_s);
        };
    };

    test::click(button(u"adminEmitAttestation"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Émettre l'attestation 286"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // One reading per size, in the order of the list. The width goes back to 480 after the phone,
    // and the low window changes nothing in it.
    EXPECT_EQ(test::readAtSizes(w(), geometryOf(u"attestationEmitFormSheet"_s), sizes),
              (QStringList{u"480 inside"_s, u"390 inside"_s, u"480 inside"_s, u"480 inside"_s}));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::clickText(topModal(), u"Annuler"_s);
    // The first sheet must be gone before the next one opens, or the search for the top sheet
    // could still find it.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    test::click(button(u"adminVerifyIntegrity"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Rapport d'intégrité"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_EQ(test::readAtSizes(w(), geometryOf(u"adminIntegrityReportSheet"_s), sizes),
              (QStringList{u"560 inside"_s, u"390 inside"_s, u"560 inside"_s, u"560 inside"_s}));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByName<QPushButton>(w(), u"adminIntegrityClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminVerifyIntegrity"_s)->isEnabled(); }));
}

TEST_F(AdminRestoDetailTest, ALongReportOpensAtTheHeightOfItsLinesAndBuildsTheOthersAsTheyScrollIn) {
    // The desktop size, where the sheet is narrower than the window.
    readLongReport({1280, 900});
}

TEST_F(AdminRestoDetailTest, ALongReportOnAPhoneOpensAtTheHeightOfItsLinesToo) {
    // The phone size, where the sheet takes the full width and long messages have less room per
    // line.
    readLongReport({390, 844});
}

TEST_F(AdminRestoDetailTest, EmissionSendsTheFormAndReloadsThenDownloadNamesTheFile) {
    backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
    // No attestation on the first load, then one on the reload that follows the emission. This is
    // what turns the download button on later in the test.
    backend.onSequence("GET", "/attestations-286-cgi/by-resto/resto-1/latest",
                       {adminStatus(404), StandInResponse::json(attestationJson())});
    // The first emission is refused and the second accepted, so the form is sent twice with
    // different contents.
    backend.onSequence("POST", "/attestations-286-cgi/emit/resto-1",
                       {adminStatus(400), StandInResponse::json(attestationJson(), 201)});
    // The first download is refused and the second delivers the file.
    backend.onSequence("GET", "/attestations-286-cgi/att-7/pdf",
                       {adminStatus(403), StandInResponse::bytes("%PDF-1.4 demo", "application/pdf")});
    startAt({1280, 900});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Le Bistrot"_s));
    EXPECT_FALSE(button(u"adminDownloadAttestation"_s)->isEnabled());

    test::click(button(u"adminEmitAttestation"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Émettre l'attestation 286"_s));
    test::saveSnapshot(w(), u"admin_emit_sheet_1280"_s);
    // The spaces around the city are typed on purpose: the body checked below holds "Lyon" without
    // them.
    QTest::keyClicks(test::findByName<QLineEdit>(topModal(), u"attestationEmitCity"_s), u"  Lyon "_s);
    test::click(test::findByText(topModal(), u"Émettre"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Attestation 286 | La configuration éditeur de l'attestation est incomplète "
            "(placeholders, signature ou date de mise sur le marché manquante)."_s);
    }));
    // Compared byte for byte, so the order of the keys counts too. The force flag is sent even
    // when it is off.
    EXPECT_EQ(backend.lastRequest("POST", "/attestations-286-cgi/emit/resto-1")->body,
              QByteArray(R"({"emise_a_ville":"Lyon","force_reissue":false})"));
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminEmitAttestation"_s)->isEnabled(); }));

    // A sheet that is still closing could be taken for the new one by the searches in topModal, so
    // the window must have none left before the form is opened again.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(w()).isEmpty(); }));
    test::click(button(u"adminEmitAttestation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // The click lands on the row and the switch follows, so the whole row acts as the control.
    test::click(test::findByName<QWidget>(topModal(), u"attestationEmitForceRow"_s));
    EXPECT_TRUE(test::findByName<ToggleSwitch>(topModal(), u"attestationEmitForce"_s)->isChecked());
    test::click(test::findByText(topModal(), u"Émettre"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Attestation 286 | Attestation émise pour Le Bistrot."_s);
    })) << toasts().join(u'\n').toStdString();
    // With the city left blank its key is missing from the body, neither null nor an empty string.
    EXPECT_EQ(backend.lastRequest("POST", "/attestations-286-cgi/emit/resto-1")->body,
              QByteArray(R"({"force_reissue":true})"));
    // The first request was the opening of the page. The second is the reload after a successful
    // emission.
    ASSERT_TRUE(backend.waitForRequests("GET", "/admin/restos/resto-1", 2));
    // The reload replaces the row, and for a moment there may be no visible button, so it is
    // tested for null before being asked whether it is enabled.
    ASSERT_TRUE(test::waitUntil([&] {
        return button(u"adminDownloadAttestation"_s) && button(u"adminDownloadAttestation"_s)->isEnabled();
    }));

    test::click(button(u"adminDownloadAttestation"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Attestation 286 | Vous n'avez pas accès à cette attestation."_s);
    }));
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminDownloadAttestation"_s)->isEnabled(); }));
    test::click(button(u"adminDownloadAttestation"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Attestation 286 | Téléchargement du PDF lancé."_s); }));
    // Stops the test here if nothing was recorded, because last() must not be called on an empty
    // list.
    ASSERT_FALSE(os->calls().isEmpty());
    EXPECT_EQ(os->calls().last().name, u"openFile"_s);
    // The folder in front of the name varies from run to run, so the end of the path is compared.
    // The name carries the restaurant's id, not the attestation's.
    EXPECT_TRUE(os->calls().last().arguments.value(0).endsWith(u"/attestation-286-resto-1.pdf"_s));
}

// With no application to open a PDF, the download offers to save it: a closed dialog says
// nothing, a chosen place writes the file and only then tells of the download.
TEST_F(AdminRestoDetailTest, ADownloadThatNothingOpensOffersToSaveThePdf) {
    backend.on("GET", "/admin/restos/resto-1", StandInResponse::json(adminDetailJson(true)));
    // The attestation is there from the first load, so the download can start without an emission.
    backend.on("GET", "/attestations-286-cgi/by-resto/resto-1/latest",
               StandInResponse::json(attestationJson()));
    backend.on("GET", "/attestations-286-cgi/att-7/pdf",
               StandInResponse::bytes("%PDF-1.4 demo", "application/pdf"));
    startAt({1280, 900});
    // Must come after startAt, which creates the recorder this setting belongs to.
    os->setOpenSucceeds(false);
    open();
    ASSERT_TRUE(test::waitUntil([&] {
        return button(u"adminDownloadAttestation"_s) && button(u"adminDownloadAttestation"_s)->isEnabled();
    }));

    // An empty choice stands for a save dialog closed without picking a place.
    os->queueSavePath(std::nullopt);
    test::click(button(u"adminDownloadAttestation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"pickSaveFile"_s); }));
    // The button is back once the download has run its course, which gives the check for a missing
    // toast below its meaning.
    ASSERT_TRUE(test::waitUntil([&] { return button(u"adminDownloadAttestation"_s)->isEnabled(); }));
    EXPECT_FALSE(toasts().contains(u"Attestation 286 | Téléchargement du PDF lancé."_s))
        << toasts().join(u'\n').toStdString();
    ASSERT_TRUE(os->lastSaveOptions().has_value());
    // The dialog proposes the same name that the opened file bears in the previous test.
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"attestation-286-resto-1.pdf"_s);

    const QString chosen = folder.filePath(u"copie.pdf"_s);
    os->queueSavePath(chosen);
    test::click(button(u"adminDownloadAttestation"_s));
    // The toast gives the path in the platform's own separators, so the expected text is converted
    // the same way.
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Attestation 286 | Enregistré dans "_s + QDir::toNativeSeparators(chosen));
    })) << toasts().join(u'\n').toStdString();
    // The wording for an opened PDF must not appear beside the one for a saved file, in this
    // attempt or the one before.
    EXPECT_FALSE(toasts().contains(u"Attestation 286 | Téléchargement du PDF lancé."_s));
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 demo"));
}

}  // namespace
}  // namespace tavik::admin
