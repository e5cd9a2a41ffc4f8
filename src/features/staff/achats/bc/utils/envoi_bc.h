#pragma once

// How the e-mail sending of an order is told: the outcome of a save that asked for it, the count
// of sendings, the question asked before e-mailing an order once more, and the card's mark.

#include "features/staff/achats/bc/models/bon_commande.h"

#include <QString>

namespace tavik::achats {

enum class VerdictEnvoiEmail { nonDemande, parti, nonParti };

// "VerdictEnvoiEmail.parti".
QString toString(VerdictEnvoiEmail verdict);
// nonDemande without the e-mail option; otherwise parti when the saved order carries a sending date.
VerdictEnvoiEmail verdictEnvoiEmail(bool doSendMail, const BonCommande& saved);

// "1 envoi effectué" below 2, else "3 envois effectués".
QString phraseEnvoisBc(qint64 count);
// An order's line count: "0 ligne", "1 ligne", "3 lignes" (the French singular up to 1).
QString phraseLignesBc(qint64 count);

// The re-send question for an order already e-mailed or whose sending failed.
struct QuestionNouvelEnvoiBc {
    QString title{};
    QString message{};
    QString confirmLabel{};
};
QuestionNouvelEnvoiBc questionNouvelEnvoiBc(const BonCommande& bon);

// The sending mark of an order card; `visible` false when the order was never e-mailed.
struct PastilleEnvoiBc {
    bool visible = false;
    bool enErreur = false;
    QString texte{};
    QString accessibleLabel{};
};
PastilleEnvoiBc pastilleEnvoiBc(const BonCommande& bon, bool narrow);

}  // namespace tavik::achats
