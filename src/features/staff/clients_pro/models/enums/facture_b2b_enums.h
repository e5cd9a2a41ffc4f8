#pragma once

// The enumerations of sales invoices, received payments and reminders: their wire values and the
// labels the screens show.

#include "core/utils/json_reader.h"

#include <QString>

namespace tavik::clients_pro {

// Where an issued sales document stands, in the order the invoices table lists them.
enum class StatutFactureB2B {
    brouillon,
    brouillonAnnule,
    emise,
    payee,
    partiellementPayee,
    irrecouvrable,
    annulee
};

inline constexpr WireName<StatutFactureB2B> kStatutFactureB2BWire[] = {
    {StatutFactureB2B::brouillon, "BROUILLON"},
    {StatutFactureB2B::brouillonAnnule, "BROUILLON_ANNULE"},
    {StatutFactureB2B::emise, "EMISE"},
    {StatutFactureB2B::payee, "PAYEE"},
    {StatutFactureB2B::partiellementPayee, "PARTIELLEMENT_PAYEE"},
    {StatutFactureB2B::irrecouvrable, "IRRECOUVRABLE"},
    {StatutFactureB2B::annulee, "ANNULEE"},
};

// An invoice or a credit note.
enum class TypeFactureB2B { facture, avoir };

inline constexpr WireName<TypeFactureB2B> kTypeFactureB2BWire[] = {
    {TypeFactureB2B::facture, "FACTURE"},
    {TypeFactureB2B::avoir, "AVOIR"},
};

// How a payment received on an invoice was made.
enum class MoyenPaiementB2BRecu { virement, stripe, cheque, carteBancaire, especes, autre };

inline constexpr WireName<MoyenPaiementB2BRecu> kMoyenPaiementB2BRecuWire[] = {
    {MoyenPaiementB2BRecu::virement, "VIREMENT"}, {MoyenPaiementB2BRecu::stripe, "STRIPE"},
    {MoyenPaiementB2BRecu::cheque, "CHEQUE"},     {MoyenPaiementB2BRecu::carteBancaire, "CARTE_BANCAIRE"},
    {MoyenPaiementB2BRecu::especes, "ESPECES"},   {MoyenPaiementB2BRecu::autre, "AUTRE"},
};

// The tone of a payment reminder, from the friendliest to the formal notice. Each screen words
// the levels itself.
enum class NiveauRelance { relanceAmiable, relanceFerme, miseEnDemeure };

inline constexpr WireName<NiveauRelance> kNiveauRelanceWire[] = {
    {NiveauRelance::relanceAmiable, "RELANCE_AMIABLE"},
    {NiveauRelance::relanceFerme, "RELANCE_FERME"},
    {NiveauRelance::miseEnDemeure, "MISE_EN_DEMEURE"},
};

inline constexpr NiveauRelance kNiveauxRelance[] = {
    NiveauRelance::relanceAmiable, NiveauRelance::relanceFerme, NiveauRelance::miseEnDemeure};

inline QString wireCode(StatutFactureB2B statut) {
    return enumWireText(kStatutFactureB2BWire, statut);
}
inline QString wireCode(TypeFactureB2B type) {
    return enumWireText(kTypeFactureB2BWire, type);
}
inline QString wireCode(MoyenPaiementB2BRecu moyen) {
    return enumWireText(kMoyenPaiementB2BRecuWire, moyen);
}
inline QString wireCode(NiveauRelance niveau) {
    return enumWireText(kNiveauRelanceWire, niveau);
}

// "Émise", "Partiellement payée"...
QString label(StatutFactureB2B statut);
// "Virement", "Paiement en ligne (Stripe)"...
QString label(MoyenPaiementB2BRecu moyen);

}  // namespace tavik::clients_pro
