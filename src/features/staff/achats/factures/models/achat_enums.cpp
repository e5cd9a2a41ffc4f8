/*
 * Turns the purchase enumerations into text in two ways and reads some of them back. The wire
 * functions search the tables of achat_enums.h, which the JSON readers of facture.cpp use too, so
 * both directions share one spelling. The toString functions rely instead on local name arrays
 * indexed by the enumerator's position. AchatDocumentKind has no wire table and goes through its
 * own pair of conversions.
 */
#include "features/staff/achats/factures/models/achat_enums.h"

namespace tavik::achats {

namespace {

// E and N are deduced from the table, so a value can only be looked up in a table of its own
// enumeration.
template <typename E, std::size_t N>
QString wireOf(const WireName<E> (&table)[N], E value) {
    return enumWireText(table, value);
}

QString named(const char* type, const char* member) {
    return QString::fromLatin1(type) + u'.' + QString::fromLatin1(member);
}

}  // namespace

QString wire(AchatStatutWorkflow value) {
    return wireOf(kAchatStatutWorkflowWire, value);
}
QString wire(AchatSaisieMode value) {
    return wireOf(kAchatSaisieModeWire, value);
}
QString wire(AchatSource value) {
    return wireOf(kAchatSourceWire, value);
}
QString wire(AchatRegimeTva value) {
    return wireOf(kAchatRegimeTvaWire, value);
}
QString wire(AchatNatureTva value) {
    return wireOf(kAchatNatureTvaWire, value);
}
QString wire(AchatTvaReversementMode value) {
    return wireOf(kAchatTvaReversementModeWire, value);
}
QString wire(AchatSearchSort value) {
    return wireOf(kAchatSearchSortWire, value);
}

// The array follows the declaration order of the enumeration, since the value itself is the index:
// soldeAPayer is 3, picks names[3] and gives "AchatStatutWorkflow.soldeAPayer". A new or moved
// enumerator needs the same change here; the other name arrays below keep the same rule.
QString toString(AchatStatutWorkflow value) {
    static const char* const names[] = {"aVerifier",   "aPayer", "paiementProgramme",
                                        "soldeAPayer", "payee",  "unknown"};
    return named("AchatStatutWorkflow", names[static_cast<int>(value)]);
}
QString toString(AchatSaisieMode value) {
    static const char* const names[] = {"lignesProduits", "montantsProclames", "unknown"};
    return named("AchatSaisieMode", names[static_cast<int>(value)]);
}
QString toString(AchatSource value) {
    static const char* const names[] = {"manuelle", "fromReception", "facturX", "pdpAuto", "unknown"};
    return named("AchatSource", names[static_cast<int>(value)]);
}
QString toString(AchatRegimeTva value) {
    static const char* const names[] = {"standard", "aucune", "intracom", "extracom", "autoliquidation"};
    return named("AchatRegimeTva", names[static_cast<int>(value)]);
}
QString toString(AchatNatureTva value) {
    static const char* const names[] = {"biensServices", "immobilisation"};
    return named("AchatNatureTva", names[static_cast<int>(value)]);
}
QString toString(AchatTvaReversementMode value) {
    static const char* const names[] = {"netLigne20", "reversementLigne15"};
    return named("AchatTvaReversementMode", names[static_cast<int>(value)]);
}
QString toString(AchatDocumentKind value) {
    return named("AchatDocumentKind", value == AchatDocumentKind::avoir ? "avoir" : "facture");
}
QString toString(AchatSearchSort value) {
    static const char* const names[] = {"createdAtDesc", "dateFactureDesc", "montantTtcDesc", "echeanceAsc"};
    return named("AchatSearchSort", names[static_cast<int>(value)]);
}

// The enumeration has no unknown member, so an unlisted text can only become none. Facture keeps
// tva_reversement_mode as raw text, which lets such a text survive reading and writing.
std::optional<AchatTvaReversementMode> reversementModeFromWire(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    return enumFromWire(kAchatTvaReversementModeWire, QStringView(*text));
}

AchatDocumentKind achatDocumentKindFromType(const std::optional<QString>& type) {
    // An empty optional never equals a string, so none needs no separate test. The comparison is
    // case-sensitive: "avoir" gives facture.
    return type == QStringLiteral("AVOIR") ? AchatDocumentKind::avoir : AchatDocumentKind::facture;
}

// Reverses achatDocumentKindFromType only for the two known texts: any other type was read as
// facture and comes out as "FACTURE".
QString achatType(AchatDocumentKind kind) {
    return kind == AchatDocumentKind::avoir ? QStringLiteral("AVOIR") : QStringLiteral("FACTURE");
}

std::optional<AchatStatutWorkflow> achatStatutWorkflowDepuisFiltre(const QString& filtre) {
    const auto value = enumFromWire(kAchatStatutWorkflowWire, QStringView(filtre));
    // "__unknown__" is itself an entry of the wire table, so the lookup alone would accept it as a
    // filter; the second test rejects it.
    if (!value || *value == AchatStatutWorkflow::unknown) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tavik::achats
