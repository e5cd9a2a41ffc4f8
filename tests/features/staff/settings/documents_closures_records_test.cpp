// The records and rules behind the personalisation and closures pages: the printer's conversion
// of the closing message, the message printed, the paper's columns and raster, whether the device
// can print the test ticket and what it sends, the branding and closure readings, the write's
// envelope, the order of the list and the impact banner's text.

#include "core/printing/printer_service.h"
#include "features/staff/settings/data/resto_closures_api.h"
#include "features/staff/settings/models/document_branding.h"
#include "features/staff/settings/models/resto_closure.h"
#include "features/staff/settings/utils/printer_transliteration.h"
#include "features/staff/settings/utils/test_ticket_payload.h"
#include "features/staff/settings/widgets/closure_card.h"
#include "features/staff/settings/widgets/closure_edit_sheet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

// One row of the conversion table: the text as typed and the exact text expected from the
// printer's conversion.
struct TranslitCase {
    QString given;
    QString printed;
};

// Two stages decide each character. The replacement table comes first, so Å becomes A even though
// the code page could print it. What the table leaves alone passes if the code page holds it, as ø
// and € do, and otherwise becomes a question mark.
TEST(SettingsDocumentsRecords, TransliterationFollowsTheTableThenTheCodePage) {
    // The emoji is two UTF-16 units but must give a single "?", so the conversion has to work by
    // code point, not by QChar. Some replacements lengthen the text (… gives three dots, Œ gives
    // OE), so any width has to be measured after conversion. Capital Ÿ falls through to "?" while
    // ÿ becomes y, and a line break is kept.
    const QList<TranslitCase> cases{
        {u"Café à emporter – bientôt…"_s, u"Cafe a emporter - bientot..."_s},
        {u"Très bon 😀"_s, u"Tres bon ?"_s},
        {u"Prix : 5 €"_s, u"Prix : 5 €"_s},
        {u"Ÿ et ÿ"_s, u"? et y"_s},
        {u"Merci\nà bientôt"_s, u"Merci\na bientot"_s},
        // In the table although the code page holds it.
        {u"Ångström"_s, u"Angstrom"_s},
        // In the code page, not in the table.
        {u"ø ß ° €"_s, u"ø ß ° €"_s},
        {u"Œuvre, cœur, Æ, æ"_s, u"OEuvre, coeur, AE, ae"_s},
        {u"“l’été” ‘oui’ — non"_s, u"\"l'ete\" 'oui' - non"_s},
        {u"already ? plain"_s, u"already ? plain"_s},
    };
    for (const TranslitCase& c : cases) {
        // The input is streamed so that a failing row can be told apart; the loop goes on with the
        // remaining rows.
        EXPECT_EQ(translittererPourImprimante(c.given), c.printed) << c.given.toStdString();
    }
}

// The arguments are the text now in the field, the saved text and the server's conversion of the
// saved text. That conversion fits the saved text alone, so it is dropped as soon as the field
// differs and the local conversion takes over.
TEST(SettingsDocumentsRecords, MessageToPrintPrefersTheServersConversionWhileUnchanged) {
    // The "(serveur)" suffix is something the local conversion could not produce, so a match
    // proves which source was used.
    const std::optional<QString> server = u"Merci et a tres bientot (serveur)"_s;
    // A blank field gives the default message, even with a server conversion at hand.
    EXPECT_EQ(messageAImprimer(u"  "_s, u"x"_s, server), u"Merci et a bientot !"_s);
    EXPECT_EQ(messageAImprimer(u""_s, u""_s, std::nullopt), u"Merci et a bientot !"_s);
    // The trailing space does not count as an edit: the field is trimmed before it is compared
    // with the saved text.
    EXPECT_EQ(messageAImprimer(u"Merci à très bientôt "_s, u"Merci à très bientôt"_s, server), *server);
    // One extra letter is enough to make the server's conversion stale.
    EXPECT_EQ(messageAImprimer(u"Merci à très bientôtx"_s, u"Merci à très bientôt"_s, server),
              u"Merci a tres bientotx"_s);
    // An empty server conversion is treated like an absent one; taking it as it stands would print
    // no message.
    EXPECT_EQ(messageAImprimer(u"Merci à vous"_s, u"Merci à vous"_s, u""_s), u"Merci a vous"_s);
    EXPECT_EQ(messageAImprimer(u"Merci à vous"_s, u"Merci à vous"_s, std::nullopt), u"Merci a vous"_s);
}

// With its defaults this describes a network printer that is ready to print, so each test
// overrides just the setting it is about.
DevicePrinterConfig documentsPrinter(std::optional<qint64> paper,
                                     PrinterConnectionMode mode = PrinterConnectionMode::network,
                                     std::optional<QString> ip = u"127.0.0.1"_s,
                                     std::optional<QString> name = std::nullopt) {
    DevicePrinterConfig config;
    config.paperWidth = paper;
    config.connectionMode = mode;
    config.printerIp = std::move(ip);
    config.printerName = std::move(name);
    config.printerPort = 9100;
    return config;
}

// The width sent is kept apart from the width configured because the two differ when none is set:
// null goes out as 80.
struct PaperCase {
    std::optional<qint64> paper;
    int columns;
    qint64 paperSent;
    QString raster;
};

TEST(SettingsDocumentsRecords, PaperWidthPicksColumnsAndRaster) {
    // The rows at 60 and 62 enclose the switch from narrow to wide: 60 still gives 32 columns and
    // the 384 raster, 62 gives 42 columns and the 576 raster. The width itself is sent as
    // configured, not rounded to a standard size.
    const QList<PaperCase> cases{{58, 32, 58, u"R384"_s},
                                 {60, 32, 60, u"R384"_s},
                                 {62, 42, 62, u"R576"_s},
                                 {std::nullopt, 42, 80, u"R576"_s}};
    // Each raster field holds its own name, so the value found in the payload tells which one was
    // picked.
    const TicketTestContenu contenu{.nom = u"Le Bistrot"_s,
                                    .adresse = u"12 rue Montorgueil"_s,
                                    .message = u" Merci ! "_s,
                                    .logo384 = u"R384"_s,
                                    .logo576 = u"R576"_s};
    for (const PaperCase& c : cases) {
        const DevicePrinterConfig config = documentsPrinter(c.paper);
        EXPECT_EQ(colonnesTicket(config), c.columns);
        const Json payload = chargeUtileTicketTest(config, contenu, QDateTime::currentDateTimeUtc());
        EXPECT_EQ(payload["printer_config"]["paper_width"].toInt64(), c.paperSent);
        EXPECT_EQ(payload["options"]["logo_bitmap"].toString(), c.raster);
    }
    // No configuration at all gives the same 42 columns as a configuration without a width.
    EXPECT_EQ(colonnesTicket(std::nullopt), 42);
}

TEST(SettingsDocumentsRecords, TestPayloadCarriesNoNumberAndTheDefaultDrawer) {
    // The edition time is fixed and in local time. It is expected back as 10:15:30.250 with no
    // offset, so the result is the same in whatever time zone the test runs.
    const Json payload =
        chargeUtileTicketTest(documentsPrinter(std::nullopt),
                              {.nom = u"TEST TAVIK"_s, .adresse = {}, .message = u"Merci et a bientot !"_s},
                              QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30, 250), Qt::LocalTime));
    // The lists are compared in order, so the sequence of the sections is checked as well as their
    // names.
    EXPECT_EQ(payload.view().keys(),
              (QStringList{u"printer_config"_s, u"options"_s, u"ticket"_s, u"facture_view"_s}));
    const JsonView config = payload["printer_config"];
    EXPECT_EQ(config["connection_mode"].toString(), u"NETWORK"_s);
    EXPECT_EQ(config["printer_port"].toInt64(), 9100);
    EXPECT_TRUE(config["printer_name"].isNull());
    // Comparing bytes also fixes the key order and the absence of spaces. The configuration sets
    // no drawer, so these are the default values.
    EXPECT_EQ(config["drawer"].toBytes(), QByteArray(R"({"m":0,"t1":25,"t2":250})"));
    const JsonView options = payload["options"];
    EXPECT_TRUE(options["provisional"].toBool());
    EXPECT_EQ(options["title"].toString(), u"TICKET DE TEST"_s);
    EXPECT_TRUE(options["do_print"].toBool());
    // Drawer settings travel with every configuration here, but this flag keeps the test ticket
    // from asking for the drawer to open.
    EXPECT_FALSE(options["open_drawer"].toBool());
    EXPECT_EQ(options["print_count"].toInt64(), 0);
    EXPECT_EQ(options["footer_message"].toString(), u"Merci et a bientot !"_s);
    // The logo switch off: no raster given, none sent.
    EXPECT_FALSE(options.contains("logo_bitmap"));
    const JsonView ticket = payload["ticket"];
    EXPECT_EQ(ticket["numero_commande"].toString(), u"TEST"_s);
    EXPECT_EQ(ticket["table_numero"].toString(), u"0"_s);
    EXPECT_EQ(ticket["date_edition"].toString(), u"2026-03-02T10:15:30.250"_s);
    EXPECT_EQ(ticket["total_ttc"].toDouble(), 0.0);
    // The invoice view is present with empty lists and totals rather than left out.
    EXPECT_EQ(payload["facture_view"].toBytes(), QByteArray(R"({"lines":[],"totals":{},"tva_summary":[]})"));

    // A drawer of its own is kept; the printing module reads the payload into one job.
    DevicePrinterConfig own = documentsPrinter(80);
    // Values that all differ from the default show that the printer's own drawer replaces it
    // whole, with no mixing of the two.
    own.drawer = Json::object({{"m", 1}, {"t1", 50}, {"t2", 200}});
    const Json withDrawer = chargeUtileTicketTest(own, {.nom = u"A"_s}, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(withDrawer["printer_config"]["drawer"].toBytes(), QByteArray(R"({"m":1,"t1":50,"t2":200})"));
    // Without a message the key is left out, not sent as null or as an empty string.
    EXPECT_FALSE(withDrawer["options"].contains("footer_message"));
    EXPECT_FALSE(preparePrintJob(withDrawer).bytes.isEmpty());
}

// The two flags and the configuration are passed to the check as they stand; the expected state is
// the first obstacle met.
struct EtatCase {
    bool terminal;
    bool printer;
    std::optional<DevicePrinterConfig> config;
    EtatImpressionTest expected;
};

// The order of the checks matters: a missing terminal is reported even when the printer is fully
// configured. After that, a missing printer, a missing configuration and an incomplete one all
// give the same state.
TEST(SettingsDocumentsRecords, DeviceStateForTheTestTicket) {
    // What counts as complete depends on the connection mode. Network needs an address that is not
    // blank, so three spaces fail. Local needs a printer name, and an address does not make up for
    // it.
    const QList<EtatCase> cases{
        {false, true, documentsPrinter(80), EtatImpressionTest::sansTerminal},
        {true, false, documentsPrinter(80), EtatImpressionTest::sansImprimante},
        {true, true, std::nullopt, EtatImpressionTest::sansImprimante},
        {true, true, documentsPrinter(80, PrinterConnectionMode::network, u"   "_s),
         EtatImpressionTest::sansImprimante},
        {true, true, documentsPrinter(80, PrinterConnectionMode::local, u"127.0.0.1"_s, std::nullopt),
         EtatImpressionTest::sansImprimante},
        {true, true, documentsPrinter(80, PrinterConnectionMode::local, std::nullopt, u"EPSON_TM"_s),
         EtatImpressionTest::pret},
        {true, true, documentsPrinter(80), EtatImpressionTest::pret},
    };
    for (const EtatCase& c : cases) {
        EXPECT_EQ(etatImpressionTest(c.terminal, c.printer, c.config), c.expected);
    }
}

// Absent and null mean the same thing, off or unset, but a value of the wrong type throws instead
// of falling back to a default.
TEST(SettingsDocumentsRecords, BrandingReadsSwitchesOffAndFailsOnWrongTypes) {
    const DocumentBrandingConfig empty = DocumentBrandingConfig::fromJson(Json::parse("{}"));
    EXPECT_FALSE(empty.bcLogoEnabled);
    EXPECT_FALSE(empty.ticketLogoEnabled);
    EXPECT_FALSE(empty.ticketFooterMessage.has_value());
    const DocumentBrandingConfig nulls = DocumentBrandingConfig::fromJson(
        Json::parse(R"({"bc_logo_enabled":null,"ticket_logo_enabled":null,"bc_footer_text":null})"));
    EXPECT_EQ(nulls, empty);
    const DocumentBrandingConfig full = DocumentBrandingConfig::fromJson(Json::parse(
        R"({"bc_logo_enabled":true,"bc_footer_text":"Livraison le matin","ticket_logo_enabled":true,
            "ticket_footer_message":"À bientôt","ticket_footer_message_transliteration":"A bientot",
            "logo_effectif_path":"logos/r1.png","ticket_logo_bitmap_384":"AAA=","ticket_logo_bitmap_576":"BBB="})"));
    EXPECT_EQ(full.ticketFooterMessageTransliteration, u"A bientot"_s);
    EXPECT_EQ(DocumentBrandingConfig::fromJson(full.toJson()), full);
    // All eight keys are written even when nothing is set, with unset texts as explicit nulls.
    EXPECT_EQ(empty.toJson().view().keys().size(), 8);
    EXPECT_TRUE(empty.toJson()["bc_footer_text"].isNull());
    EXPECT_TRUE(full.toString().startsWith(u"DocumentBrandingConfig(bcLogoEnabled: true"_s))
        << full.toString().toStdString();
    EXPECT_THROW(DocumentBrandingConfig::fromJson(Json::parse(R"({"bc_logo_enabled":"yes"})")), JsonError);
    EXPECT_THROW(DocumentBrandingConfig::fromJson(Json::parse(R"({"ticket_footer_message":12})")), JsonError);
    // The preview has no default for its PDF content: a missing key and a null both fail.
    EXPECT_THROW(DocumentBrandingPreview::fromJson(Json::parse(R"({"filename":"a.pdf"})")), JsonError);
    EXPECT_THROW(DocumentBrandingPreview::fromJson(Json::parse(R"({"filename":"a.pdf","pdf_base64":null})")),
                 JsonError);
}

TEST(SettingsClosuresRecords, ClosureReadingDefaultsAndFailures) {
    // These three keys are the minimum for a closure. The start carries a time in UTC, and the UTC
    // day is kept: 23:30Z on the 24th stays the 24th even where local time is already the 25th.
    const RestoClosure bare = RestoClosure::fromJson(
        Json::parse(R"({"id":"f1","start_date":"2026-12-24T23:30:00Z","end_date":"2027-01-02"})"));
    // Both blocking switches default to on when absent, the opposite of the branding switches.
    EXPECT_TRUE(bare.blockReservations);
    EXPECT_TRUE(bare.blockOnlineOrdering);
    EXPECT_EQ(bare.status, ClosureStatus::aVenir);
    EXPECT_EQ(bare.impactedReservationsCount, 0);
    EXPECT_EQ(bare.startDate, QDate(2026, 12, 24));
    EXPECT_EQ(bare.endDate, QDate(2027, 1, 2));
    EXPECT_EQ(bare.toJson()["end_date"].toString(), u"2027-01-02"_s);
    // Without an offset the day is taken as written.
    EXPECT_EQ(closureDateFromJson(u"2026-12-24T23:30:00"_s), QDate(2026, 12, 24));
    // With an offset the day is the UTC one: 01:30 at +02:00 on the 25th is 23:30Z on the 24th.
    EXPECT_EQ(closureDateFromJson(u"2026-12-25T01:30:00+02:00"_s), QDate(2026, 12, 24));

    // The quotes are part of the first value, so one pass reads a JSON string and the other a bare
    // null. Both fall back to the same status as a missing key.
    for (const char* status : {R"("UNKNOWN")", "null"}) {
        const QByteArray text =
            QByteArray(R"({"id":"f","start_date":"2026-01-01","end_date":"2026-01-01","status":)") + status +
            "}";
        EXPECT_EQ(RestoClosure::fromJson(Json::parse(text)).status, ClosureStatus::aVenir);
    }
    EXPECT_EQ(RestoClosure::fromJson(
                  Json::parse(
                      R"({"id":"f","start_date":"2026-01-01","end_date":"2026-01-01","status":"TERMINEE"})"))
                  .status,
              ClosureStatus::terminee);
    // The count is cut, not rounded: 3.7 gives 3. It is also read independently of the list, where
    // the number and the string are skipped and one reservation remains. A whole number written as
    // 4.0 is accepted as 4.
    const RestoClosure impacted = RestoClosure::fromJson(Json::parse(
        R"({"id":"f","start_date":"2026-01-01","end_date":"2026-01-03","impacted_reservations_count":3.7,
            "impacted_reservations":[5,{"id":"b1","nom_client":"Durand","nombre_personnes":4.0},"x"]})"));
    EXPECT_EQ(impacted.impactedReservationsCount, 3);
    // ASSERT stops the test here, because the next lines index the first element.
    ASSERT_EQ(impacted.impactedReservations.size(), 1);
    EXPECT_EQ(impacted.impactedReservations[0].nombrePersonnes, 4);
    EXPECT_EQ(impacted.impactedReservations[0].nomClient, u"Durand"_s);
    EXPECT_EQ(RestoClosure::fromJson(impacted.toJson()), impacted);
    EXPECT_EQ(toString(ClosureStatus::enCours), u"ClosureStatus.enCours"_s);

    // In order: no id, a numeric id, a day-first date, a string for a switch, a string for a
    // count. Leniency covers absent values and unknown statuses, not wrong types.
    for (
        const char* broken :
        {R"({"start_date":"2026-01-01","end_date":"2026-01-01"})",
         R"({"id":4,"start_date":"2026-01-01","end_date":"2026-01-01"})",
         R"({"id":"f","start_date":"24/12/2026","end_date":"2026-01-01"})",
         R"({"id":"f","start_date":"2026-01-01","end_date":"2026-01-01","block_reservations":"oui"})",
         R"({"id":"f","start_date":"2026-01-01","end_date":"2026-01-01","impacted_reservations_count":"3"})"}) {
        EXPECT_ANY_THROW(RestoClosure::fromJson(Json::parse(broken))) << broken;
    }
}

// The count beside the closure wins over the one inside it, but solely when it is a JSON integer;
// otherwise the inner count stays and nothing is thrown.
TEST(SettingsClosuresRecords, EnvelopeCountReplacesTheClosuresOnlyWhenInteger) {
    // The inner count is 0, so a result of 4 can come from nowhere but the envelope.
    const QByteArray closure =
        R"({"id":"f","start_date":"2026-12-24","end_date":"2027-01-02","impacted_reservations_count":0})";
    EXPECT_EQ(RestoClosuresApi::lireEnveloppeMutation(Json::parse(QByteArray(R"({"closure":)") + closure +
                                                                  R"(,"impacted_reservations_count":4})"))
                  .impactedReservationsCount,
              4);
    EXPECT_EQ(RestoClosuresApi::lireEnveloppeMutation(Json::parse(QByteArray(R"({"closure":)") + closure +
                                                                  R"(,"impacted_reservations_count":"4"})"))
                  .impactedReservationsCount,
              0);
    // A fraction is ignored here, not cut to 2 as the closure's own count would be.
    EXPECT_EQ(RestoClosuresApi::lireEnveloppeMutation(Json::parse(QByteArray(R"({"closure":)") + closure +
                                                                  R"(,"impacted_reservations_count":2.5})"))
                  .impactedReservationsCount,
              0);
    // A try block is used instead of EXPECT_THROW because the message text is checked too.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        RestoClosuresApi::lireEnveloppeMutation(Json::parse(R"({"impacted_reservations_count":4})"));
        ADD_FAILURE() << "an envelope without closure was read";
    } catch (const ClosureEnvelopeError& e) {
        EXPECT_STREQ(e.what(), "Réponse inattendue du serveur : aucune fermeture dans la réponse.");
    }
    EXPECT_THROW(RestoClosuresApi::lireEnveloppeMutation(Json()), ClosureEnvelopeError);

    // A missing message is sent as an explicit null, and the dates go out as plain ISO days.
    const Json body =
        RestoClosuresApi::buildRequestBody(QDate(2026, 12, 24), QDate(2027, 1, 2), std::nullopt, true, false);
    EXPECT_EQ(body.toBytes(),
              QByteArray(R"({"start_date":"2026-12-24","end_date":"2027-01-02","message":null,)"
                         R"("block_reservations":true,"block_online_ordering":false})"));
}

TEST(SettingsClosuresRecords, SortByFirstThenLastDayAndBannerTexts) {
    // Sets just the id and the two days; the other fields keep their defaults, which the sort and
    // the label do not need here.
    const auto closure = [](const char* id, QDate start, QDate end) {
        RestoClosure c;
        c.id = QString::fromLatin1(id);
        c.startDate = start;
        c.endDate = end;
        return c;
    };
    // "early" ends last of the three yet must come first, since the first day decides. The other
    // two both start on 1 May, so the last day separates them: the 2nd before the 30th.
    const QList<RestoClosure> given{closure("long", QDate(2026, 5, 1), QDate(2026, 5, 30)),
                                    closure("early", QDate(2026, 4, 1), QDate(2026, 8, 1)),
                                    closure("short", QDate(2026, 5, 1), QDate(2026, 5, 2))};
    const QList<RestoClosure> sorted = trierParDateDeDebut(given);
    QStringList ids;
    for (const RestoClosure& c : sorted) {
        ids << c.id;
    }
    EXPECT_EQ(ids, (QStringList{u"early"_s, u"short"_s, u"long"_s}));
    // The list passed in keeps its order; the sorted one is separate.
    EXPECT_EQ(given.first().id, u"long"_s);

    // One reservation needs the singular wording throughout, not just a different number. The rest
    // of the sentence is left unchecked.
    EXPECT_TRUE(
        ClosureImpactBanner::texte(1).startsWith(u"1 réservation est déjà enregistrée sur cette période."_s));
    EXPECT_TRUE(ClosureImpactBanner::texte(2).startsWith(
        u"2 réservations sont déjà enregistrées sur cette période."_s));
    // A closure of one day still shows both ends.
    EXPECT_EQ(ClosureCard::periodeLabel(closure("one", QDate(2026, 12, 24), QDate(2026, 12, 24))),
              u"Du 24/12/2026 au 24/12/2026"_s);
    EXPECT_EQ(ClosureSheetMessages::chevauchement(QDate(2026, 12, 24), QDate(2027, 1, 2)),
              u"Cette période chevauche la fermeture du 24/12/2026 au 02/01/2027"_s);
}

}  // namespace
}  // namespace tavik::settings
