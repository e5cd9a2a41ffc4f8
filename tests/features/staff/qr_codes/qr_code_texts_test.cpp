// The texts the QR code sheets build from a code, a table number or a refused request.

#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "core/api/app_exception.h"
#include "core/models/table_entity.h"
#include "features/staff/qr_codes/utils/qr_table_map.h"

#include <gtest/gtest.h>

namespace tavik::qr_codes {
namespace {

using namespace Qt::StringLiterals;

QrCode textsCode(std::optional<QString> label, qint64 table) {
    return QrCode{
        .id = u"q"_s, .token = u"TK42"_s, .idResto = u"r1"_s, .label = label, .currentTableNum = table};
}

TEST(QrCodeTexts, NamesSubtitlesAndConfirmations) {
    EXPECT_EQ(qrReplacementName(textsCode(u" Table-0004 "_s, 0)), u"Le QR code « Table-0004 »"_s);
    EXPECT_EQ(qrReplacementName(textsCode(u"   "_s, 0)), u"Le QR code TK42"_s);
    EXPECT_EQ(qrReplacementName(textsCode(std::nullopt, 0)), u"Le QR code TK42"_s);

    EXPECT_EQ(qrReplacementSubtitle(textsCode(u"Table-4"_s, 0)), u"Table-4"_s);
    EXPECT_EQ(qrReplacementSubtitle(textsCode(u"Table-4"_s, 4)), u"Table-4 — table 4"_s);
    EXPECT_EQ(qrReplacementSubtitle(textsCode(std::nullopt, 4)), u"Table 4"_s);
    EXPECT_EQ(qrReplacementSubtitle(textsCode(std::nullopt, 0)), u""_s);

    EXPECT_EQ(
        qrLossMessage(0),
        u"Il cessera de fonctionner : un client qui scannerait l'affichette n'arriverait plus sur la carte."_s);
    EXPECT_TRUE(qrLossMessage(7).startsWith(u"Il sera détaché de la table 7 et cessera de fonctionner"_s));
    EXPECT_TRUE(qrLossMessage(7).endsWith(u"Assignez ensuite un QR code neuf à cette table."_s));
    EXPECT_EQ(qrReplacementMessage(u"Le QR code TK42"_s, 0),
              u"Le QR code TK42 prendra la place de l'ancien QR code, qui cessera aussitôt de fonctionner. "
              u"Imprimez et collez la nouvelle affichette."_s);
    EXPECT_TRUE(qrReplacementMessage(u"X"_s, 3).startsWith(
        u"X prendra la place de l'ancien QR code sur la table 3. "_s));

    EXPECT_EQ(qrReassignQuestion(12),
              u"Ce QR code est déjà associé à la table 12. Voulez-vous le changer de table ?"_s);
    EXPECT_EQ(qrReassignQuestion(std::nullopt),
              u"Ce QR code est déjà associé à une autre table. Voulez-vous le changer de table ?"_s);
    EXPECT_EQ(qrStateDetailLabel(QrState::virgin), u"Non assigné"_s);
    EXPECT_EQ(qrStateBadgeLabel(QrState::virgin), u"Vierge"_s);
    EXPECT_TRUE(qrIsAlive(QrState::tempRedirect));
    EXPECT_FALSE(qrIsAlive(QrState::lost));
    EXPECT_FALSE(qrIsActive(QrState::virgin));
}

AppErrorDetails textsDetails(std::optional<QString> code, const char* extra = nullptr) {
    return AppErrorDetails{.code = code,
                           .extra = extra ? std::optional<Json>(Json::parse(extra)) : std::nullopt};
}

TEST(QrCodeTexts, ScanFailuresByCodeThenKind) {
    const NotFoundException onlyInDetails(u"x"_s,
                                          textsDetails(std::nullopt, R"({"error_code":"QR_STATE_BLOCKED"})"));
    EXPECT_EQ(qrScanErrorCode(onlyInDetails), u"QR_STATE_BLOCKED"_s);
    EXPECT_EQ(qrScanFailureMessage(onlyInDetails).title, u"Ce QR code n'est plus utilisable"_s);

    const QrMessage unknown{u"Ce QR code n'est pas reconnu"_s,
                            u"Scannez une étiquette QR générée par Tavik pour cet établissement."_s};
    EXPECT_EQ(qrScanFailureMessage(NotFoundException(u"x"_s, textsDetails(u"OTHER"_s))), unknown);
    EXPECT_EQ(qrScanFailureMessage(ValidationException({}, u"x"_s)), unknown);
    EXPECT_EQ(qrScanFailureMessage(ConflictException(u"Déjà pris ailleurs"_s, textsDetails(u"SOMETHING"_s))),
              (QrMessage{u"Impossible d'associer ce QR code"_s, u"Déjà pris ailleurs"_s}));
    const ConflictException already(u"x"_s,
                                    textsDetails(u"QR_ALREADY_ASSIGNED"_s, R"({"current_table_num":12})"));
    EXPECT_EQ(qrScanFailureMessage(already).title, u"Ce QR code est déjà associé à une autre table"_s);
    EXPECT_EQ(qrScanCurrentTableNum(already), 12);
    EXPECT_EQ(qrScanCurrentTableNum(ConflictException(u"x"_s)), std::nullopt);
    EXPECT_EQ(qrScanFailureMessage(NotFoundException(u"x"_s, textsDetails(u"TABLE_NOT_FOUND"_s))).detail,
              u"La table sélectionnée n'existe plus. Rouvrez la fiche de la table."_s);

    // The page's toasts: codes first, then kinds.
    EXPECT_EQ(qrActionFailureToast(
                  std::make_exception_ptr(ForbiddenException(u"x"_s, textsDetails(u"QR_NOT_FOUND"_s))))
                  .title,
              u"QR code introuvable"_s);
    EXPECT_EQ(qrActionFailureToast(std::make_exception_ptr(UnauthorizedException())).title,
              u"Session expirée"_s);
    EXPECT_EQ(qrActionFailureToast(std::make_exception_ptr(std::runtime_error("x"))).detail,
              u"Une erreur est survenue. Réessayez."_s);
    EXPECT_EQ(failureMessage(ConflictException(), qrLifecycleFailureText()),
              u"Ce QR code neuf est déjà associé à une autre table. Choisissez-en un autre."_s);
    EXPECT_EQ(failureMessage(ValidationException(), qrLifecycleFailureText()),
              u"Une erreur est survenue, réessayez."_s);
    EXPECT_EQ(failureMessage(UnauthorizedException(), qrLifecycleFailureText()),
              u"Une erreur est survenue, réessayez."_s);
}

TableEntity mapPlace(const char* id, std::optional<qint64> numero, qint64 etage, bool comptoir, bool linked) {
    TableEntity t;
    t.id = QString::fromLatin1(id);
    t.idResto = u"r1"_s;
    t.numero = numero;
    t.etage = etage;
    t.isComptoir = comptoir;
    t.qrCodeLinked = linked;
    return t;
}

QStringList mapIds(const QList<const TableEntity*>& places) {
    QStringList out;
    for (const auto* p : places) {
        out << p->id;
    }
    return out;
}

TEST(QrTableMap, SectionsByFloorSortedByNumber) {
    const QList<TableEntity> places{
        mapPlace("t10", 10, 0, false, false),         mapPlace("t2", 2, 0, false, true),
        mapPlace("t1", 1, 0, false, false),           mapPlace("c2", 2, 0, true, false),
        mapPlace("cx", std::nullopt, 0, true, false), mapPlace("b1", 1, -1, false, false)};
    const QrMapFloor ground = qrMapFloor(places, 0, false);
    EXPECT_EQ(mapIds(ground.tables), (QStringList{u"t1"_s, u"t2"_s, u"t10"_s}));
    EXPECT_EQ(mapIds(ground.comptoirs), (QStringList{u"cx"_s, u"c2"_s}));
    EXPECT_EQ(mapIds(qrMapFloor(places, 0, true).tables), (QStringList{u"t1"_s, u"t10"_s}));
    EXPECT_EQ(mapIds(qrMapFloor(places, -1, false).tables), (QStringList{u"b1"_s}));
    EXPECT_TRUE(qrMapFloor(places, 1, false).tables.isEmpty());
}

}  // namespace
}  // namespace tavik::qr_codes
