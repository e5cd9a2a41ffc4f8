#include "features/staff/qr_codes/utils/qr_code_texts.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QString qrStateBadgeLabel(QrState state) {
    switch (state) {
        case QrState::virgin:
            return u"Vierge"_s;
        case QrState::assigned:
            return u"Assigné"_s;
        case QrState::lost:
            return u"Perdu"_s;
        case QrState::replaced:
            return u"Remplacé"_s;
        case QrState::archived:
            return u"Archivé"_s;
        case QrState::tempRedirect:
            return u"Redirection temporaire"_s;
    }
    return {};
}

QString qrStateDetailLabel(QrState state) {
    return state == QrState::virgin ? u"Non assigné"_s : qrStateBadgeLabel(state);
}

bool qrIsActive(QrState state) {
    return state == QrState::assigned || state == QrState::tempRedirect;
}

bool qrIsAlive(QrState state) {
    return state == QrState::virgin || qrIsActive(state);
}

QString qrReplacementName(const QrCode& code) {
    const QString label = code.label.value_or(QString()).trimmed();
    if (label.isEmpty()) {
        return u"Le QR code "_s + code.token;
    }
    return u"Le QR code « "_s + label + u" »"_s;
}

QString qrReplacementSubtitle(const QrCode& code) {
    const QString label = code.label.value_or(QString());
    if (code.currentTableNum == 0) {
        return label;
    }
    const QString num = QString::number(code.currentTableNum);
    if (label.isEmpty()) {
        return u"Table "_s + num;
    }
    return label + u" — table "_s + num;
}

QString qrLossMessage(qint64 tableNum) {
    if (tableNum == 0) {
        return u"Il cessera de fonctionner : un client qui scannerait l'affichette n'arriverait plus sur la carte."_s;
    }
    return u"Il sera détaché de la table "_s + QString::number(tableNum) +
           u" et cessera de fonctionner : un client qui scannerait l'affichette n'arriverait plus sur la "
           u"carte. Assignez ensuite un QR code neuf à cette table."_s;
}

QString qrReplacementMessage(const QString& newName, qint64 tableNum) {
    if (tableNum == 0) {
        return newName +
               u" prendra la place de l'ancien QR code, qui cessera aussitôt de fonctionner. Imprimez et "
               u"collez la nouvelle affichette."_s;
    }
    return newName + u" prendra la place de l'ancien QR code sur la table "_s + QString::number(tableNum) +
           u". L'ancien cessera aussitôt de fonctionner : un client qui scannerait l'affichette actuelle "
           u"n'arriverait plus sur la carte. Imprimez et collez la nouvelle affichette."_s;
}

FailureText qrLifecycleFailureText() {
    return {.title = u"Échec"_s,
            .network = u"Connexion indisponible. Réessayez."_s,
            .forbidden = u"Vous n'avez pas les droits pour cette action."_s,
            .notFound = u"Ce QR code n'existe plus. Rafraîchissez la liste."_s,
            .conflict = u"Ce QR code neuf est déjà associé à une autre table. Choisissez-en un autre."_s,
            .other = unexpectedFailureMessage(),
            .faultLine = u"_QrCycleDeVieActions._executer"_s};
}

QrMessage qrActionFailureToast(const std::exception_ptr& failure) {
    const QrMessage fallback{u"Erreur"_s, u"Une erreur est survenue. Réessayez."_s};
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        const QString code = e.code().value_or(QString());
        if (code == u"QR_NOT_FOUND") {
            return {u"QR code introuvable"_s, u"Ce QR code n'existe plus."_s};
        }
        if (code == u"QR_ALREADY_ASSIGNED") {
            return {u"QR code déjà assigné"_s, u"Ce QR code est déjà lié à une table."_s};
        }
        if (code == u"TABLE_NOT_FOUND") {
            return {u"Table introuvable"_s, u"La table sélectionnée n'existe plus."_s};
        }
        if (e.kind() == AppErrorKind::unauthorized) {
            return {u"Session expirée"_s, u"Veuillez vous reconnecter."_s};
        }
        if (e.kind() == AppErrorKind::forbidden) {
            return {u"Action non autorisée"_s, u"Vous n'avez pas les droits pour cette action."_s};
        }
        return fallback;
    } catch (...) {
        return fallback;
    }
}

std::optional<QString> qrScanErrorCode(const AppException& e) {
    if (e.code()) {
        return e.code();
    }
    if (!e.extra() || !e.extra()->isObject()) {
        return std::nullopt;
    }
    const JsonView code = (*e.extra())["error_code"];
    if (code.isAbsent()) {
        return std::nullopt;
    }
    return code.isString() ? code.toString() : code.toJson().toText();
}

std::optional<qint64> qrScanCurrentTableNum(const AppException& e) {
    if (!e.extra() || !e.extra()->isObject()) {
        return std::nullopt;
    }
    const JsonView num = (*e.extra())["current_table_num"];
    if (num.type() == JsonType::Number) {
        return qint64(num.toDouble());
    }
    if (num.isString()) {
        bool ok = false;
        const qint64 value = num.toString().trimmed().toLongLong(&ok);
        if (ok) {
            return value;
        }
    }
    return std::nullopt;
}

QrMessage qrScanFailureMessage(const AppException& e) {
    const QString code = qrScanErrorCode(e).value_or(QString());
    const QrMessage unknownLabel{u"Ce QR code n'est pas reconnu"_s,
                                 u"Scannez une étiquette QR générée par Tavik pour cet établissement."_s};
    if (code == u"QR_BELONGS_TO_OTHER_RESTO") {
        return {u"Ce QR code appartient à un autre établissement"_s,
                u"Utilisez une étiquette générée pour l'établissement en cours."_s};
    }
    if (code == u"QR_STATE_BLOCKED") {
        return {u"Ce QR code n'est plus utilisable"_s,
                u"Il est marqué perdu, remplacé ou archivé. Prenez une autre étiquette."_s};
    }
    if (code == u"QR_ALREADY_ASSIGNED") {
        return {u"Ce QR code est déjà associé à une autre table"_s,
                u"Scannez-le à nouveau pour le changer de table."_s};
    }
    if (code == u"QR_NOT_FOUND") {
        return unknownLabel;
    }
    if (code == u"QR_NOT_VIRGIN") {
        return {u"Ce QR code n'est pas disponible"_s,
                u"Il est déjà utilisé ailleurs. Prenez une étiquette vierge."_s};
    }
    if (code == u"TABLE_NOT_FOUND") {
        return {u"Table introuvable"_s,
                u"La table sélectionnée n'existe plus. Rouvrez la fiche de la table."_s};
    }
    if (e.kind() == AppErrorKind::notFound || e.kind() == AppErrorKind::validation) {
        return unknownLabel;
    }
    return {u"Impossible d'associer ce QR code"_s, e.message()};
}

QString qrReassignQuestion(std::optional<qint64> currentTableNum) {
    const QString place =
        currentTableNum ? u"la table "_s + QString::number(*currentTableNum) : u"une autre table"_s;
    return u"Ce QR code est déjà associé à "_s + place + u". Voulez-vous le changer de table ?"_s;
}

}  // namespace tavik::qr_codes
