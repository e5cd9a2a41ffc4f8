#pragma once

// The three enumerations of a professional customer account, their wire values and the labels the
// screens show.

#include "core/utils/json_reader.h"

#include <QString>

namespace tavik::clients_pro {

// The account's status, in the order the screens list them.
enum class StatutClientPro { actif, inactif, bloque };

inline constexpr WireName<StatutClientPro> kStatutClientProWire[] = {
    {StatutClientPro::actif, "ACTIF"},
    {StatutClientPro::inactif, "INACTIF"},
    {StatutClientPro::bloque, "BLOQUE"},
};

// How often the account is invoiced.
enum class FrequenceFacturation { manuelle, hebdomadaire, mensuelle, bimestrielle, semestrielle, annuelle };

inline constexpr WireName<FrequenceFacturation> kFrequenceFacturationWire[] = {
    {FrequenceFacturation::manuelle, "MANUELLE"},
    {FrequenceFacturation::hebdomadaire, "HEBDOMADAIRE"},
    {FrequenceFacturation::mensuelle, "MENSUELLE"},
    {FrequenceFacturation::bimestrielle, "BIMESTRIELLE"},
    {FrequenceFacturation::semestrielle, "SEMESTRIELLE"},
    {FrequenceFacturation::annuelle, "ANNUELLE"},
};

// How the customer prefers to pay its invoices.
enum class MoyenPaiementB2BPref { virement, stripeLink, cheque, autre };

inline constexpr WireName<MoyenPaiementB2BPref> kMoyenPaiementB2BPrefWire[] = {
    {MoyenPaiementB2BPref::virement, "VIREMENT"},
    {MoyenPaiementB2BPref::stripeLink, "STRIPE_LINK"},
    {MoyenPaiementB2BPref::cheque, "CHEQUE"},
    {MoyenPaiementB2BPref::autre, "AUTRE"},
};

inline QString wireCode(StatutClientPro statut) {
    return enumWireText(kStatutClientProWire, statut);
}
inline QString wireCode(FrequenceFacturation frequence) {
    return enumWireText(kFrequenceFacturationWire, frequence);
}
inline QString wireCode(MoyenPaiementB2BPref moyen) {
    return enumWireText(kMoyenPaiementB2BPrefWire, moyen);
}

// "Actif", "Désactivé", "Bloqué": the badge of the account card.
QString cardLabel(StatutClientPro statut);
// "Actif", "Inactif (compte fermé)", "Bloqué": the status screens.
QString statusScreenLabel(StatutClientPro statut);
// The labels of the forms: "Mensuelle", "Lien Stripe"...
QString label(FrequenceFacturation frequence);
QString label(MoyenPaiementB2BPref moyen);

// The type's name, a point and the value's name: "StatutClientPro.bloque".
QString toString(StatutClientPro statut);
QString toString(FrequenceFacturation frequence);
QString toString(MoyenPaiementB2BPref moyen);

}  // namespace tavik::clients_pro
