/*
 * Defines the transmission record, its two status enums and the tables that pair their values with
 * the server's codes. The tables serve both ways: fromJson looks a code up in them, and the
 * wireCode overloads turn a value back into its code. The two statuses are independent: statut has
 * a value in each record, while lifecycleStatus may be unset.
 */
#pragma once

// One transmission of an issued sales invoice to the establishment's e-invoicing platform (PDP).
// Times are kept as the text the server sent.

#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QString>

#include <optional>

namespace tavik::clients_pro {

// Where the transmission itself stands.
enum class EInvoiceEmissionStatut { enCours, soumise, acceptee, rejetee, echouee };

// A new enumerator needs a row here too: without one, its code is unknown to fromJson, which then
// fails on the record.
inline constexpr WireName<EInvoiceEmissionStatut> kEInvoiceEmissionStatutWire[] = {
    {EInvoiceEmissionStatut::enCours, "EN_COURS"},  {EInvoiceEmissionStatut::soumise, "SOUMISE"},
    {EInvoiceEmissionStatut::acceptee, "ACCEPTEE"}, {EInvoiceEmissionStatut::rejetee, "REJETEE"},
    {EInvoiceEmissionStatut::echouee, "ECHOUEE"},
};

// Where the invoice's life on the platform stands.
enum class EInvoiceLifecycleStatus {
    deposee,
    // Shares its name and the code REJETEE with the transmission status; the scoped enums and
    // separate tables keep the two apart.
    rejetee,
    refusee,
    encaissee,
    miseADisposition,
    priseEnCharge,
    approuvee
};

inline constexpr WireName<EInvoiceLifecycleStatus> kEInvoiceLifecycleStatusWire[] = {
    {EInvoiceLifecycleStatus::deposee, "DEPOSEE"},
    {EInvoiceLifecycleStatus::rejetee, "REJETEE"},
    {EInvoiceLifecycleStatus::refusee, "REFUSEE"},
    {EInvoiceLifecycleStatus::encaissee, "ENCAISSEE"},
    {EInvoiceLifecycleStatus::miseADisposition, "MISE_A_DISPOSITION"},
    {EInvoiceLifecycleStatus::priseEnCharge, "PRISE_EN_CHARGE"},
    {EInvoiceLifecycleStatus::approuvee, "APPROUVEE"},
};

inline QString wireCode(EInvoiceEmissionStatut statut) {
    return enumWireText(kEInvoiceEmissionStatutWire, statut);
}
inline QString wireCode(EInvoiceLifecycleStatus status) {
    return enumWireText(kEInvoiceLifecycleStatusWire, status);
}

// The std::optional fields can be unset and have to be tested before use; the card, for example,
// shows "Facture" when there is no numeroFacture.
struct EInvoiceEmission {
    QString id{};
    QString idFactureB2b{};
    QString idResto{};
    QString provider{};
    EInvoiceEmissionStatut statut = EInvoiceEmissionStatut::enCours;
    QString createdAt{};
    QString updatedAt{};
    std::optional<QString> numeroFacture{};
    std::optional<EInvoiceLifecycleStatus> lifecycleStatus{};
    std::optional<QString> providerFlowId{};
    std::optional<QString> sha256{};
    std::optional<QString> flowSyntax{};
    std::optional<QString> processingRule{};
    // While this is unset the card shows the transmission as not yet deposited, whatever statut
    // says.
    std::optional<QString> submittedAt{};
    std::optional<QString> acknowledgedAt{};
    std::optional<QString> lastLifecycleAt{};
    std::optional<QString> archivedDocumentId{};
    // Stays 0 when the answer has no error_count.
    qint64 errorCount = 0;
    // Unset and empty both mean that the card shows no error box.
    std::optional<QString> lastError{};
    std::optional<QString> lastErrorCode{};

    // An unknown status, or an unknown lifecycle status when one is given, fails.
    static EInvoiceEmission fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const EInvoiceEmission&) const = default;
};

size_t qHash(const EInvoiceEmission& emission, size_t seed = 0);

}  // namespace tavik::clients_pro
