/*
 * Checks a typed barcode and writes codes, containers and errors as French text. Validation
 * returns a message or a draft in one variant, so the caller tells success from refusal by the
 * alternative it holds. The display functions fall back step by step: from the raw code to the
 * normalised one, from the container's name to the base unit. Nothing here keeps state between
 * calls.
 */
#include "features/staff/stocks/utils/barcode_text.h"

#include "core/api/app_exception.h"
#include "core/scan/barcode.h"
#include "core/utils/number_format.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// "name · 6 unit" (a capacity the French way: 0,75), the unit left out when blank.
QString nameWithCapacity(const QString& name, double capacity, const std::optional<QString>& unite) {
    QString text = name + u" · "_s + formatNombreFr(capacity);
    const QString unit = unite.value_or(QString()).trimmed();
    if (!unit.isEmpty()) {
        text += u' ' + unit;
    }
    return text;
}

// False for an empty text. Only ASCII digits count, whereas QChar::isDigit would also accept those
// of other scripts.
bool digitsOnly(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::variant<QString, BarcodeDraft> validateBarcodeEntry(
    const QString& text, bool codeInterne, const std::optional<InventoryContainerType>& container) {
    const QString code = text.trimmed();
    if (code.isEmpty()) {
        return u"Saisissez ou scannez un code-barres."_s;
    }
    const bool wrongCheckDigit = isGtinCandidate(code) && !gtinChecksumOk(code);
    if (wrongCheckDigit && !codeInterne) {
        return u"Clé de contrôle invalide : vérifiez la saisie, ou cochez « Code interne »."_s;
    }
    // A wrong check digit gets this far only when `codeInterne` is set, so `manual` marks exactly
    // those codes; ticking the box for a valid code leaves it false.
    BarcodeDraft draft{.code = code, .manual = wrongCheckDigit};
    if (container) {
        draft.containerTypeId = container->id;
        draft.containerLabel = container->nom;
    }
    return draft;
}

QString barcodeContainerLabel(const InventoryContainerType& container, const std::optional<QString>& unite) {
    return nameWithCapacity(container.nom, container.contenance, unite);
}

QString formatBarcodeForDisplay(const InventoryItemBarcode& barcode) {
    const QString raw = barcode.codeBrut.trimmed();
    if (!raw.isEmpty()) {
        return raw;
    }
    QString code = barcode.codeNormalise.trimmed();
    if (digitsOnly(code)) {
        // Stops at 8 characters even if zeros remain: "0000012345678" becomes "12345678", while
        // "00000000000123" becomes "00000123".
        while (code.size() > 8 && code.startsWith(u'0')) {
            code.remove(0, 1);
        }
    }
    return code;
}

QString contenantLabelOf(const InventoryItemBarcode& barcode, const std::optional<QString>& unite) {
    const QString name = barcode.containerNom.value_or(QString()).trimmed();
    if (name.isEmpty()) {
        return u"Unité de base"_s;
    }
    if (!barcode.containerContenance) {
        return name;
    }
    return nameWithCapacity(name, *barcode.containerContenance, unite);
}

QString barcodeMessageForError(const AppException& error) {
    // The error code is tested before the exception's type, so a checksum refusal keeps its own
    // message whatever class carries it.
    if (error.code() == u"BARCODE_INVALID_CHECKSUM") {
        return QStringLiteral("Lecture douteuse (clé de contrôle invalide), re-scannez.");
    }
    if (dynamic_cast<const ForbiddenException*>(&error)) {
        return QStringLiteral("Action non autorisée.");
    }
    if (dynamic_cast<const NetworkException*>(&error)) {
        return QStringLiteral("Erreur de connexion, réessayez.");
    }
    return QStringLiteral("Une erreur est survenue. Réessayez plus tard.");
}

}  // namespace tavik::stocks
