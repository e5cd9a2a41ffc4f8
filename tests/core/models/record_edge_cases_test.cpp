/*
 * Exercises the core models at the edges of their JSON: missing keys, nulls, codes with no match,
 * whole numbers sent with a decimal part, and text forms that must mask secrets. Inputs are short
 * literals or samples from record_samples.h altered as raw text, decoded through read<T>, then
 * judged by their fields, their re-written bytes or a thrown JsonReadError. Comparing bytes makes
 * key order and number format part of the contract. The helpers for table shapes, media addresses
 * and composition texts are checked from tables of cases instead. The tests share no mutable
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "core/models/auth_records.h"
#include "core/models/bill_overview.h"
#include "core/models/component.h"
#include "core/models/media_upload.h"
#include "core/models/parametres_fiscaux.h"
#include "core/models/payment_responses.h"
#include "core/models/pre_ticket.h"
#include "core/models/resto_model.h"
#include "core/models/resto_table.h"
#include "core/models/session_caisse.h"
#include "core/models/shared_cart.h"
#include "core/models/table_shapes.h"
#include "core/models/terminal_records.h"
#include "core/utils/json_reader.h"
#include "record_samples.h"

using namespace tavik;
namespace s = tavik::samples;

namespace {

// T appears only in the return type, so it cannot be deduced and each call has to name the record
// it wants.
template <typename T>
T read(const QByteArray& json) {
    return json::decode<T>(json);
}

// Cuts the first occurrence of an exact piece of text; nothing is parsed. The caller passes the
// key, its value and one neighbouring comma, spelled as in the sample, so that what remains is
// still valid JSON.
QByteArray withoutKey(const QByteArray& sample, const char* member) {
    QByteArray out(sample);
    const qsizetype at = out.indexOf(member);
    // A non-fatal check: if the sample's spelling changes, the test is marked failed with the text
    // that was looked for, and still runs on.
    EXPECT_GE(at, 0) << member;
    return out.remove(at, qsizetype(qstrlen(member)));
}

}  // namespace

// ---- identity ----

TEST(IdentityRecords, UserDefaultsAndUnknownRoles) {
    // SOMMELIER matches no role code. The read still succeeds with UserRole::unknown, and the
    // flags and the channel list left out of the JSON take their defaults.
    const UserModel user =
        read<UserModel>(R"({"id":"u","first_name":"A","last_name":"B","role":"SOMMELIER","is_active":true})");
    EXPECT_FALSE(user.isTavikStaff);
    EXPECT_FALSE(user.isSuperAdmin);
    EXPECT_FALSE(user.mustChangePassword);
    EXPECT_TRUE(user.allowedChannels.isEmpty());
    EXPECT_EQ(user.role, UserRole::unknown);
    EXPECT_EQ(label(user.role), QStringLiteral("Opérateur"));
    // The received code is not kept: a user read with SOMMELIER is written back with UNKNOWN.
    EXPECT_EQ(user.toJson()["role"].toString(), QStringLiteral("UNKNOWN"));
    EXPECT_FALSE(user.email.has_value());
    EXPECT_TRUE(user.toJson()["email"].isNull());
}

TEST(IdentityRecords, RoleWireCodesAndLabels) {
    // Each row is checked in three directions: role to code, role to label, and code back to role.
    // UNKNOWN is a code of its own, so even the fallback role survives a round trip. A new role
    // needs a row here to be covered.
    const std::tuple<UserRole, const char*, const char*> rows[] = {
        {UserRole::patron, "PATRON", "Patron"},
        {UserRole::admin, "ADMIN", "Administrateur"},
        {UserRole::manager, "MANAGER", "Manager"},
        {UserRole::serveur, "SERVEUR", "Serveur"},
        {UserRole::barman, "BARMAN", "Barman"},
        {UserRole::caissier, "CAISSIER", "Caissier"},
        {UserRole::cuisinier, "CUISINIER", "Cuisinier"},
        {UserRole::respSalle, "RESP_SALLE", "Responsable de salle"},
        {UserRole::autre, "AUTRE", "Autre"},
        {UserRole::unknown, "UNKNOWN", "Opérateur"},
    };
    for (const auto& [role, wire, text] : rows) {
        EXPECT_EQ(wireCode(role), QString::fromLatin1(wire));
        // The labels hold accents, as in "Opérateur", so they are decoded as UTF-8, while the
        // codes are plain ASCII and Latin-1 is enough.
        EXPECT_EQ(label(role), QString::fromUtf8(text));
        EXPECT_EQ(userRoleFromWire(QString::fromLatin1(wire)), role);
    }
    // The lookup is case-sensitive: "patron" in lower case is not PATRON and falls back to
    // unknown.
    EXPECT_EQ(userRoleFromWire(u"patron"), UserRole::unknown);
    EXPECT_EQ(wireCode(WsChannel::service), QStringLiteral("SERVICE"));
}

TEST(IdentityRecords, PrinterConfigDefaultsAndDrawerKeptAsReceived) {
    // An empty object is a valid printer configuration: local connection, port 9100, and no value
    // for the width or the drawer.
    const DevicePrinterConfig empty = read<DevicePrinterConfig>("{}");
    EXPECT_EQ(empty.connectionMode, PrinterConnectionMode::local);
    EXPECT_EQ(empty.printerPort, 9100);
    EXPECT_FALSE(empty.paperWidth.has_value());
    EXPECT_FALSE(empty.drawer.has_value());

    // The width arrives as 80.0 and is stored as the integer 80. The drawer object is carried
    // through untouched, with its key order and the extra "pin" key, which is why its bytes are
    // compared and not its fields.
    const DevicePrinterConfig config =
        read<DevicePrinterConfig>(R"({"paper_width":80.0,"drawer":{"t2":500,"m":1,"t1":50,"pin":"x"}})");
    EXPECT_EQ(config.paperWidth, 80);
    EXPECT_EQ(config.toJson()["drawer"].toBytes(), QByteArray(R"({"t2":500,"m":1,"t1":50,"pin":"x"})"));

    // The adjacent literals join into one string that has to match the device sample byte for
    // byte, trailing comma included. With the whole key gone the configuration is absent, which
    // differs from the "{}" case above, where a configuration full of defaults exists.
    const DeviceModel device =
        read<DeviceModel>(withoutKey(s::kDevice, R"("printer_config":{"printer_name":null,)"
                                                 R"("paper_width":80,"drawer":{"m":1,"t1":50,)"
                                                 R"("t2":500,"x":"kept"},"connection_mode":)"
                                                 R"("NETWORK","printer_ip":"192.168.1.50",)"
                                                 R"("printer_port":9100},)"));
    EXPECT_FALSE(device.printerConfig.has_value());
}

TEST(IdentityRecords, TerminalWrittenThenReadIsTheSameTerminal) {
    DeviceModel device = read<DeviceModel>(s::kDevice);
    // 02:30:15.250 at a fixed offset of 7200 seconds is 00:30:15.250 UTC. On that night clocks in
    // France jump from 02:00 to 03:00, so this wall time does not exist in local time there. The
    // comparison below holds only if the instant and its milliseconds both survive.
    device.lastSeenAt = QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15, 250), Qt::OffsetFromUTC, 7200);
    device.createdByUserId = QStringLiteral("u9");
    // The record goes through bytes and a fresh parse, so the comparison covers the written text
    // and not just the in-memory value.
    EXPECT_EQ(DeviceModel::fromJson(Json::parse(device.toJson().toBytes())), device);
}

TEST(IdentityRecords, OperatorAnswersAndSessions) {
    // With no active operator, the user and the session may be missing altogether; both then read
    // as empty optionals and the read does not fail.
    const CurrentDeviceOperator none = read<CurrentDeviceOperator>(R"({"has_active_operator":false})");
    EXPECT_FALSE(none.hasActiveOperator);
    EXPECT_FALSE(none.user.has_value());
    EXPECT_FALSE(none.session.has_value());

    const DeviceOperatorSession open = read<DeviceOperatorSession>(s::kOperatorSession);
    EXPECT_FALSE(open.endedAt.has_value());
    EXPECT_EQ(open.expiresAt, QDateTime(QDate(2024, 5, 1), QTime(9, 10), Qt::UTC));
}

TEST(IdentityRecords, RequestsWriteEveryKey) {
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments. An email without a value is written as null, so the key is present in the
    // request all the same.
    EXPECT_EQ((UpdateMeRequest{"Léa", "Martin", std::nullopt}.toJson().toBytes()),
              QByteArray(R"({"first_name":"Léa","last_name":"Martin","email":null})"));
    EXPECT_EQ((ChangeMyPasswordRequest{"old", "new"}.toJson().toBytes()),
              QByteArray(R"({"current_password":"old","new_password":"new"})"));
    EXPECT_EQ((ChangeMyPinRequest{"1234", "5678"}.toJson().toBytes()),
              QByteArray(R"({"current_pin":"1234","new_pin":"5678"})"));
}

// ---- restaurant and tax parameters ----

TEST(RestoRecords, OnlineOrderingOnAndStripeFlagsOffByDefault) {
    // Only the five keys given here are needed. Online ordering is the one flag of the four
    // checked that defaults to true, so a payload without that key leaves ordering on.
    const RestoModel resto =
        read<RestoModel>(R"({"id":"r","nom":"N","adresse":"A","is_open":false,"is_active":true})");
    EXPECT_TRUE(resto.onlineOrderingEnabled);
    EXPECT_FALSE(resto.stripeDetailsSubmitted);
    EXPECT_FALSE(resto.stripeChargesEnabled);
    EXPECT_FALSE(resto.stripePayoutsEnabled);
}

TEST(RestoRecords, TaxParametersKeepChargeabilityAsText) {
    // The two replacements put in a chargeability code that the enum does not know and drop the
    // list of allowed rates. The second pattern starts with its comma because the one before the
    // key has to go too.
    QByteArray json(s::kParametresFiscaux);
    json.replace(R"("DEBITS")", R"("A_LA_LIVRAISON")");
    json.replace(R"(,"taux_tva_par_defaut_autorises":["20","10","5.5","2.1"])", "");
    const ParametresFiscaux p = read<ParametresFiscaux>(json);
    // The code is stored as plain text and turned into the enum only by exigibilite(), which gives
    // nullopt for A_LA_LIVRAISON. An unknown regime_tva behaves otherwise and fails the read, as
    // record_json_test.cpp shows.
    EXPECT_EQ(p.exigibiliteTva, QStringLiteral("A_LA_LIVRAISON"));
    EXPECT_EQ(p.exigibilite(), std::nullopt);
    EXPECT_TRUE(p.tauxTvaParDefautAutorises.isEmpty());
    EXPECT_EQ(read<ParametresFiscaux>(s::kParametresFiscaux).exigibilite(), ExigibiliteTva::debits);
    EXPECT_EQ(p.dureeAmortissementParCategorie.value("mobilier"), 10);
}

// ---- cash register ----

TEST(CaisseRecords, MovementsAreOptionalAndKeepTheirOrder) {
    // The order of the replacements matters: taking the movement out first leaves "mouvements":[],
    // and only then does the second pattern exist to be turned into null. A null list reads as an
    // empty one.
    const QByteArray noMovements = QByteArray(s::kSession)
                                       .replace(QByteArray(s::kMouvement), "")
                                       .replace(R"("mouvements":[])", R"("mouvements":null)");
    EXPECT_TRUE(read<SessionCaisse>(noMovements).mouvements.isEmpty());

    // The second movement is the first with another id and the direction OUT. It is spliced in
    // after the original, so the array holds m1, then m2.
    QByteArray second(s::kMouvement);
    second.replace(R"("id":"m1")", R"("id":"m2")").replace(R"("sens":"IN")", R"("sens":"OUT")");
    QByteArray two(s::kSession);
    two.replace(QByteArray(s::kMouvement), QByteArray(QByteArray(s::kMouvement) + "," + second));
    const SessionCaisse session = read<SessionCaisse>(two);
    // A fatal assertion, because the lines below index both elements and must not run on a shorter
    // list.
    ASSERT_EQ(session.mouvements.size(), 2);
    EXPECT_EQ(session.mouvements[0].id, QStringLiteral("m1"));
    EXPECT_TRUE(session.mouvements[0].isIncoming());
    EXPECT_FALSE(session.mouvements[1].isIncoming());
}

TEST(CaisseRecords, ClosingAnswersAndPages) {
    // A register can close while its ticket fails: ticket_z is null and the error text explains
    // why. The answer must still be readable, with the ticket absent and the message kept.
    const QByteArray closing = QByteArray(R"({"session":)") + s::kSession +
                               R"(,"ticket_z":null,"ticket_z_error":"Imprimante absente"})";
    const CloseSessionCaisseResponse answer = read<CloseSessionCaisseResponse>(closing);
    EXPECT_FALSE(answer.ticketZ.has_value());
    EXPECT_EQ(answer.ticketZError, QStringLiteral("Imprimante absente"));

    // The count is sent as 12.0 and read as the integer 12; an empty page of items is valid.
    const SessionCaisseListResponse page =
        read<SessionCaisseListResponse>(R"({"items":[],"total_count":12.0,"offset":50,"limit":50})");
    EXPECT_EQ(page.totalCount, 12);
    EXPECT_EQ(json::decodeList<CashPendingPayment>("[]").size(), 0);
}

// ---- payments, bill and pre-ticket ----

TEST(PaymentRecords, DefaultsAndPayloads) {
    // Missing identifiers read as empty text and are written as "", not as null, in the fixed key
    // order shown below. The agent payloads further down differ: when missing they stay absent
    // optionals.
    const PaymentSessionResp session = read<PaymentSessionResp>("{}");
    EXPECT_EQ(session.id, QString(""));
    EXPECT_EQ(session.toJson().toBytes(), QByteArray(R"({"id":"","id_commande":"","id_table":""})"));
    EXPECT_FALSE(read<PosPrintTicketResp>(R"({"status":"OK"})").agentPayload.has_value());
    EXPECT_FALSE(read<PosOpenDrawerResp>("{}").agentPayload.has_value());
}

TEST(PaymentRecords, UnknownPaymentModesReadAsUnknown) {
    // A code outside the known modes is tolerated and written back as UNKNOWN. A null payment_mode
    // is not: record_json_test.cpp expects the read to fail at that key.
    QByteArray json(s::kRestoTable);
    json.replace("PAY_BEFORE_ORDER", "PAY_LATER");
    const RestoTable table = read<RestoTable>(json);
    EXPECT_EQ(table.paymentMode, PaymentMode::unknown);
    EXPECT_EQ(table.toJson()["payment_mode"].toString(), QStringLiteral("UNKNOWN"));
}

TEST(BillRecords, EmptyOverviewAndDefaults) {
    // An overview without keys is valid: the three section lists are empty, the total is empty
    // text because totals travel as strings, and the remaining deposit is the number 0.0.
    const BillOverviewResp empty = read<BillOverviewResp>("{}");
    EXPECT_TRUE(empty.sectionsToPay.isEmpty());
    EXPECT_TRUE(empty.sectionsStripeProcessing.isEmpty());
    EXPECT_TRUE(empty.sectionsAlreadyPaid.isEmpty());
    EXPECT_EQ(empty.totalFull, QString(""));
    EXPECT_EQ(empty.depositCreditRemaining, 0.0);

    const BillSection section = read<BillSection>(R"({"client_nom":"Léa"})");
    EXPECT_FALSE(section.isEmployee);
    EXPECT_TRUE(section.items.isEmpty());
    // Fractions are cut off, not rounded: 12.7 gives 12, where rounding would give 13.
    EXPECT_EQ(read<BillItem>(R"({"service_tps_estimation":12.7})").serviceTpsEstimation, 12);
}

TEST(BillRecords, OverviewSurvivesTheOfflineCache) {
    const BillOverviewResp overview = read<BillOverviewResp>(s::kBillOverview);
    // The cached form is the record's own JSON text, so a field that toJson() dropped or altered
    // would make the re-read overview unequal.
    const QByteArray cached = overview.toJson().toBytes();
    EXPECT_EQ(read<BillOverviewResp>(cached), overview);
    EXPECT_EQ(overview.sectionsToPay[0].items[0].sections[0]["nom"].toString(), QStringLiteral("Entrée"));
}

TEST(BillRecords, PreTicketDefaults) {
    QByteArray json(s::kPreTicket);
    // Two ways to lack a value: net_to_pay is present but null and becomes an empty optional,
    // while tva_summary is removed with its comma and becomes an empty list.
    json.replace(R"("net_to_pay":4.0)", R"("net_to_pay":null)");
    json =
        withoutKey(json, R"("tva_summary":[{"taux":10,"total_ht":3.64,"total_tva":0.36,"total_ttc":4.0}],)");
    const PreTicket ticket = read<PreTicket>(json);
    EXPECT_TRUE(ticket.tvaSummary.isEmpty());
    EXPECT_FALSE(ticket.netToPay.has_value());
    EXPECT_EQ(ticket.items[0]["qte"].toInt64(), 2);
}

TEST(TerminalRecords, AmountsInCents) {
    // The amount is already in cents: 1250.0 is read as the integer 1250, that is 12.50 euros,
    // with no scaling by 100.
    const TerminalPaymentIntentResp intent = read<TerminalPaymentIntentResp>(
        R"({"payment_session_id":"ps","payment_intent_id":"pi","client_secret":"cs","amount":1250.0,"currency":"eur"})");
    EXPECT_EQ(intent.amountCents, 1250);
    const TerminalConnectionToken token =
        read<TerminalConnectionToken>(R"({"location_id":"tml","secret":"pst"})");
    EXPECT_EQ(token.locationId, QStringLiteral("tml"));
    // The secret has no default, so a token without it is refused and does not come back with
    // empty text.
    EXPECT_THROW(read<TerminalConnectionToken>(R"({"location_id":"tml"})"), JsonReadError);
}

// ---- tables ----

TEST(TableRecords, DefaultsAndNumbers) {
    // The sample holds 1.5 and false for the first two removed keys, the opposite of their
    // defaults, so the values found below can only come from the defaults.
    QByteArray json(s::kRestoTable);
    json = withoutKey(json, R"("map_scale":1.5,)");
    json = withoutKey(json, R"("ordering_enabled":false,)");
    json = withoutKey(json, R"("is_click_collect_comptoir":false,)");
    // Numbers are accepted across types when the value allows it: 2.0 for the integer etage and
    // 120 for the decimal xx. On writing, the type of the field decides the format, hence "120.0"
    // below.
    json.replace(R"("etage":1)", R"("etage":2.0)").replace(R"("xx":120.0)", R"("xx":120)");
    const RestoTable table = read<RestoTable>(json);
    EXPECT_EQ(table.mapScale, 1.0);
    EXPECT_TRUE(table.orderingEnabled);
    EXPECT_FALSE(table.isClickCollectComptoir);
    EXPECT_EQ(table.etage, 2);
    EXPECT_EQ(table.xx, 120.0);
    EXPECT_EQ(table.toJson()["xx"].toBytes(), QByteArray("120.0"));

    // A table built in code has to start with the same three defaults as a table read without
    // those keys.
    const RestoTable inCode;
    EXPECT_EQ(inCode.mapScale, 1.0);
    EXPECT_TRUE(inCode.orderingEnabled);
    EXPECT_FALSE(inCode.isClickCollectComptoir);
}

TEST(TableShapes, PicturesToDrawings) {
    // A bare file name or a path through common/tables/ leads to the bundled drawing of the same
    // name. The same carre2.png under restos/r1/tables/ does not, nor does a name with no drawing
    // such as rond9.png, a folder without a file, or an empty or absent value.
    const std::pair<std::optional<QString>, std::optional<QString>> assets[] = {
        {QStringLiteral("rond4.png"), QStringLiteral("assets/images/tables/rond4.png")},
        {QStringLiteral("https://cdn.example.fr/common/tables/carre2.png"),
         QStringLiteral("assets/images/tables/carre2.png")},
        {QStringLiteral("common/tables/comptoirU10.png"),
         QStringLiteral("assets/images/tables/comptoirU10.png")},
        {QStringLiteral("restos/r1/tables/carre2.png"), std::nullopt},
        {QStringLiteral("rond9.png"), std::nullopt},
        {QStringLiteral("common/tables/"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [picture, asset] : assets) {
        EXPECT_EQ(tableShapeAssetFor(picture), asset) << picture.value_or("<none>").toStdString();
    }
    // This check is looser about folders than the one above: media/comptoirL8.png counts although
    // it is not under common/tables/. The file name must still be a known one, so comptoirZ3.png
    // is refused despite its prefix.
    EXPECT_TRUE(isComptoirShape(QStringLiteral("comptoirL8.png")));
    EXPECT_TRUE(isComptoirShape(QStringLiteral("media/comptoirL8.png")));
    EXPECT_FALSE(isComptoirShape(QStringLiteral("comptoirZ3.png")));
    EXPECT_FALSE(isComptoirShape(QStringLiteral("rond4.png")));
    EXPECT_FALSE(isComptoirShape(std::nullopt));

    // The number comes with "tabourets" for counters and "places" for other tables, in the
    // singular for one. A picture outside the known set gets no label, even when its name holds a
    // digit: rond9.png does not give "9 places".
    const std::pair<const char*, std::optional<QString>> labels[] = {
        {"carre1.png", QStringLiteral("1 place")},
        {"comptoirDroit4.png", QStringLiteral("4 tabourets")},
        {"rondGrand8.png", QStringLiteral("8 places")},
        {"comptoirU10.png", QStringLiteral("10 tabourets")},
        {"rond9.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [shape, label] : labels) {
        EXPECT_EQ(libellePlacesDeLaForme(QString::fromLatin1(shape)), label) << shape;
    }
    EXPECT_EQ(nombreDePlacesDeLaForme(QStringLiteral("rectangleAllonge8.png")), 8);
    // Pins the number of known drawings, so adding or removing one means changing this count as
    // well.
    EXPECT_EQ(kTableShapeFiles.size(), 24);
}

// ---- shared cart ----

TEST(SharedCartRecords, EmptyCartReadsAndWritesDefaults) {
    // Checked as exact bytes: total is empty text, sections is an empty array and the deposit
    // keeps its decimal form 0.0.
    const SharedCartResp cart = read<SharedCartResp>("{}");
    EXPECT_EQ(cart.toJson().toBytes(),
              QByteArray(R"({"total":"","sections":[],"deposit_credit_remaining":0.0})"));
    EXPECT_TRUE(read<Items>(R"({"is_menu":true})").sections.isEmpty());
}

TEST(SharedCartRecords, ExtrasNumbersAndOrder) {
    // Null and missing extras mean the same thing, and both give a default Extras, not an absent
    // one.
    EXPECT_EQ(read<Choix>(R"({"extras":null})"), read<Choix>("{}"));
    EXPECT_EQ(read<Choix>("{}").extras, Extras{});
    EXPECT_EQ(read<ComponentsSharedResp>(R"({"quantite":2.0})").quantite, 2);
    EXPECT_EQ(read<Items>(R"({"service_tps_estimation":90.5})").serviceTpsEstimation, 90);

    const Items item = read<Items>(s::kCartItem);
    Items swapped = item;
    // The sample item needs at least one component of its own, different from this one: after the
    // append, positions 0 and 1 are exchanged, and the two items must then compare unequal because
    // the order of components counts.
    swapped.components.append(ComponentsSharedResp{.nom = QStringLiteral("Salade")});
    Items reordered = swapped;
    std::swap(reordered.components[0], reordered.components[1]);
    EXPECT_NE(swapped, reordered);
    EXPECT_EQ(item.sections[0].choix[0].extras.totalExtra, 2.0);
}

TEST(SharedCartRecords, ComponentsWithoutIngredientsStayAbsent) {
    // Missing ingredients and an empty list are kept apart: the first is an absent optional
    // written as null, the second a present list with no elements.
    const Component component = read<Component>(R"({"section":"Sauces"})");
    EXPECT_FALSE(component.ingredients.has_value());
    EXPECT_EQ(component.toJson().toBytes(), QByteArray(R"({"section":"Sauces","ingredients":null})"));
    EXPECT_EQ(read<Component>(R"({"ingredients":[]})").ingredients, QList<Ingredient>());
}

// ---- media ----

TEST(MediaUrls, StoredValuesToAddresses) {
    // The base ends in two slashes on purpose of the checks below: they are stripped before a
    // single slash joins it to a relative path.
    const QString base = QStringLiteral("https://media.example.fr//");
    // Full addresses are trimmed and kept, http included. A relative path loses at most one
    // leading slash, so "/produits/a.png" joins cleanly while "//produits/a.png" still shows a
    // double slash after the host. Blank, null and absent values give no address.
    const std::pair<std::optional<QString>, std::optional<QString>> rows[] = {
        {QStringLiteral("  https://cdn.example.fr/a.png  "), QStringLiteral("https://cdn.example.fr/a.png")},
        {QStringLiteral("http://x/a.png"), QStringLiteral("http://x/a.png")},
        {QStringLiteral("produits/a.png"), QStringLiteral("https://media.example.fr/produits/a.png")},
        {QStringLiteral("/produits/a.png"), QStringLiteral("https://media.example.fr/produits/a.png")},
        {QStringLiteral("//produits/a.png"), QStringLiteral("https://media.example.fr//produits/a.png")},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [stored, address] : rows) {
        EXPECT_EQ(resolveMediaUrl(stored, base), address) << stored.value_or("<none>").toStdString();
    }
    EXPECT_EQ(mediaBaseUrl(QStringLiteral("https://m/x///")), QStringLiteral("https://m/x"));
    EXPECT_EQ(read<MediaUpload>(R"({"url":"u","path":"p","filename":"f","size":2048.9})").size, 2048);
}

namespace {

// Text forms name the record and its fields in order, and never show a token, a password, a PIN
// or a client secret.
TEST(RecordText, NamesEveryFieldAndMasksSecrets) {
    const RestoTable table = read<RestoTable>(s::kRestoTable);
    // The text form uses the C++ field names, not the JSON keys, and shows an enum by its wire
    // code. Start, middle and end are checked apart, so the fields between them are not pinned.
    EXPECT_TRUE(
        table.toString().startsWith(QStringLiteral("RestoTable(id: t1, etage: 1, paymentMode: "
                                                   "PAY_BEFORE_ORDER, isComptoir: false, ")))
        << table.toString().toStdString();
    EXPECT_TRUE(table.toString().contains(QStringLiteral(", happyHour: true, qrCodeLinked: false, ")));
    EXPECT_TRUE(table.toString().endsWith(QStringLiteral(", linkLabel: Groupe A)")));
    EXPECT_EQ(read<MediaUpload>(R"({"url":"https://m/x.png","path":"x.png","filename":"x.png","size":2048})")
                  .toString(),
              QStringLiteral("MediaUpload(url: https://m/x.png, path: x.png, filename: x.png, size: 2048)"));

    const TerminalPaymentIntentResp intent = read<TerminalPaymentIntentResp>(
        R"({"payment_session_id":"ps1","payment_intent_id":"pi_1","client_secret":"pi_1_secret_abc",)"
        R"("amount":1250,"currency":"eur"})");
    // Only the value of the secret is replaced by ***; its name stays, and so do the session and
    // intent identifiers.
    EXPECT_EQ(intent.toString(),
              QStringLiteral("TerminalPaymentIntentResp(paymentSessionId: ps1, paymentIntentId: "
                             "pi_1, clientSecret: ***, amountCents: 1250, currency: eur)"));
    const TerminalConnectionToken token{QStringLiteral("tml_1"), QStringLiteral("pst_live")};
    EXPECT_EQ(token.toString(), QStringLiteral("TerminalConnectionToken(locationId: tml_1, secret: ***)"));

    const QByteArray pinLogin = QByteArray(R"({"access_token":"op-token-1","token_type":"bearer","user":)") +
                                s::kUser + R"(,"session":)" + s::kOperatorSession + "}";
    const QByteArray deviceLogin =
        QByteArray(R"({"access_token":"dev-token-2","token_type":"bearer","device":)") + s::kDevice + "}";
    // The order matters: the checks after the loop take the PIN login at index 0 and the device
    // login at index 1.
    const QStringList texts = {
        read<PinLoginResponse>(pinLogin).toString(),
        read<DeviceTokenResponse>(deviceLogin).toString(),
        TokenPair{QStringLiteral("acc-3"), QStringLiteral("ref-4")}.toString(),
        ChangeMyPasswordRequest{QStringLiteral("old-pass-5"), QStringLiteral("new-pass-6")}.toString(),
        ChangeMyPinRequest{QStringLiteral("111117"), QStringLiteral("222228")}.toString(),
    };
    // Every text is searched for all eight secrets, not just its own, and a failure prints the
    // text concerned.
    for (const QString& text : texts) {
        for (const char* secret : {"op-token-1", "dev-token-2", "acc-3", "ref-4", "old-pass-5", "new-pass-6",
                                   "111117", "222228"}) {
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << text.toStdString();
        }
    }
    // Flags named after a PIN are no secret; nested records keep their fields.
    EXPECT_TRUE(texts[1].contains(QStringLiteral("\"requires_user_pin\":true"))) << texts[1].toStdString();
    // Records nested in a login answer appear as JSON, with quoted keys, and not in the
    // Name(field: value) form of the outer record.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"first_name\":\"Léa\""))) << texts[0].toStdString();

    const Items item = read<Items>(s::kCartItem);
    // The same sample is read as a cart item and as a bill item; each text must begin with the
    // name of its own type.
    EXPECT_TRUE(item.toString().startsWith(QStringLiteral("Items(ligneId: l1, idPayeur: c1, ")));
    EXPECT_TRUE(read<BillItem>(s::kCartItem).toString().startsWith(QStringLiteral("BillItem(ligneId: l1")));
}

}  // namespace

// The composition as the floor reads it: one text per section with a choice, in order; a quantity
// above one written before its article; blank articles and sections without a choice left out.
TEST(ComponentRecords, CompositionTextsReadEachSectionInOrder) {
    const auto component = [](const char* section, QList<Ingredient> ingredients) {
        return Component{.section = QString::fromUtf8(section), .ingredients = std::move(ingredients)};
    };
    // The quantity is optional: with nullopt the article is written by its name alone, exactly as
    // with a quantity of 1.
    const auto ingredient = [](const char* name, std::optional<qint64> quantite) {
        return Ingredient{.ingredient = QString::fromUtf8(name), .quantite = quantite};
    };
    // In the supplements case, Bacon with 2 gives "2 × Bacon" and Cheddar has no quantity, so the
    // line reads "Suppléments : 2 × Bacon, Cheddar". In the last case the section name is empty
    // and its separator goes with it, leaving "Frites".
    const struct {
        const char* what;
        QList<Component> components;
        QStringList expected;
    } cases[] = {
        {"none", {}, {}},
        {"a cooking and a sauce",
         {component("Cuisson", {ingredient("Cuisson à point", 1)}),
          component("Sauces", {ingredient("Sauce béarnaise maison", 1)})},
         {QStringLiteral("Cuisson : Cuisson à point"), QStringLiteral("Sauces : Sauce béarnaise maison")}},
        {"two of one supplement, one of another, no quantity",
         {component("Suppléments", {ingredient("Bacon", 2), ingredient("Cheddar", std::nullopt)})},
         {QStringLiteral("Suppléments : 2 × Bacon, Cheddar")}},
        {"a section without a choice and a blank article",
         {component("Cuisson", {}), component("Sauces", {ingredient("  ", 1), ingredient("Poivre", 1)})},
         {QStringLiteral("Sauces : Poivre")}},
        {"no section name", {component("", {ingredient("Frites", 1)})}, {QStringLiteral("Frites")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compositionTexts(c.components), c.expected) << c.what;
    }
}
