#pragma once

// The texts and figures of the purchase detail page that need no widget: VAT rates and regimes,
// the amounts of a product line, a credit note's VAT mention, the refusals of the page's actions
// and of its documents card.

#include "features/staff/achats/factures/models/achat_enums.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace tavik::achats {

struct AchatLigneTva;
struct LigneAchat;
struct Facture;

// "20 %", "5,5 %", "0 %": two decimals, trailing zeros and a bare point dropped.
QString formatTauxTva(double taux);
QString regimeTvaLibelle(AchatRegimeTva regime);
// A VAT row's main text: its rate when it has one, otherwise its regime's label.
QString ligneTvaTexte(const AchatLigneTva& ligne);
// The small tags under a VAT row, in display order (empty when none applies).
QStringList ligneTvaEtiquettes(const AchatLigneTva& ligne);

// A product line's amounts, each rounded to cents by writing two fixed decimals and reading back;
// the VAT is computed on the unrounded product.
struct MontantsLigneAchat {
    double totalHt = 0.0;
    double tva = 0.0;
};
MontantsLigneAchat montantsLigneAchat(const LigneAchat& ligne);
// The rate under a line's VAT the French way: "5,5%" for the record's "5.5", "0%" without one.
QString tauxLigneAchatTexte(const LigneAchat& ligne);

// How a credit note's VAT is handled, as the mention box shows it.
enum class MentionReversementIcone { marteau, retour, moinsUn, aide };
struct MentionReversement {
    MentionReversementIcone icone = MentionReversementIcone::aide;
    QString titre;
    QString explication;
};
MentionReversement mentionReversement(std::optional<AchatTvaReversementMode> mode, bool netDeTaxe);

// The declared-VAT card has something to show.
bool carteTvaProclameeVisible(const Facture& facture);
// The product lines card has something to show.
bool carteLignesVisible(const Facture& facture);

bool estAvoir(const Facture& facture);
// "la facture" or "l'avoir".
QString documentAchatNom(const Facture& facture);
// The stored document type of an upload: "AVOIR" for a credit note, else "FACTURE_FOURNISSEUR".
QString documentTypeAchat(const Facture& facture);

// A refusal told in one toast.
struct ToastEchec {
    QString titre;
    QString description;
    bool inattendu = false;  // not a server refusal: to be logged
};
enum class ActionAchat { validation, suppression };
ToastEchec echecActionAchat(const std::exception_ptr& error, ActionAchat action, bool avoir);
// The documents card's refusals; `telechargement` when opening a document.
ToastEchec echecDocumentAchat(const std::exception_ptr& error, bool telechargement);
// Why a purchase entered other than by declared amounts cannot be modified here.
QString messageModificationImpossible(AchatSaisieMode mode, bool avoir);

}  // namespace tavik::achats
