#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"

#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QString montantBrut(JsonView value) {
    if (value.isAbsent()) {
        return u"0"_s;
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? u"0"_s : text;
    }
    return texteDepuisJson(value);
}

QString messageDesequilibre(const EcritureJournal& ecriture) {
    const qint64 ecart = ecriture.ecartCentimes();
    if (ecart == 0) {
        return {};
    }
    const qint64 manque = ecart < 0 ? -ecart : ecart;
    return u"Déséquilibrée : il manque "_s + formatCentimesEuros(manque) +
           (ecart < 0 ? u" € au débit."_s : u" € au crédit."_s);
}

QString libelleIdentiteEcriture(const EcritureJournal& ecriture) {
    if (ecriture.numeroEcriture && !ecriture.numeroEcriture->isEmpty()) {
        return *ecriture.numeroEcriture;
    }
    if (ecriture.numeroPiece && !ecriture.numeroPiece->isEmpty()) {
        return *ecriture.numeroPiece;
    }
    return u"Sans numéro"_s;
}

QString dateFr(const QDate& date, bool court) {
    const QString annee = QString::number(date.year()).rightJustified(4, u'0');
    return QString::number(date.day()).rightJustified(2, u'0') + u'/' +
           QString::number(date.month()).rightJustified(2, u'0') + u'/' + (court ? annee.mid(2) : annee);
}

QString libellePeriode(const QDate& debut, const QDate& fin, bool court) {
    return u"du "_s + dateFr(debut, court) + u" au "_s + dateFr(fin, court);
}

QString messageErreurContrePassation(const std::optional<QString>& codeErreur, std::optional<int> statut) {
    const QString code = codeErreur.value_or(QString());
    if (code == u"ECRITURE_INTROUVABLE") {
        return u"Cette écriture n'existe plus. Rafraîchissez la liste."_s;
    }
    if (code == u"ECRITURE_NON_CONTRE_PASSABLE") {
        return u"Cette écriture ne peut pas être contre-passée : seule une écriture validée peut l’être. "
               u"Elle est peut-être déjà contre-passée."_s;
    }
    if (code == u"EXERCICE_CLOTURE") {
        return u"L'exercice concerné est clôturé : plus aucune écriture ne peut y être ajoutée. "
               u"Passez par une opération diverse dans l'exercice en cours."_s;
    }
    if (code == u"EXERCICE_COURANT_INTROUVABLE") {
        return u"Aucun exercice comptable ne couvre la date du jour : l'écriture inverse n'a pas "
               u"d'exercice d'accueil. Ouvrez l'exercice courant, puis recommencez."_s;
    }
    if (code == u"CONTRE_PASSATION_MOTIF_INVALIDE") {
        return u"Le motif est obligatoire (3 caractères minimum)."_s;
    }
    if (statut == 403) {
        return u"Vous n'avez pas le droit de contre-passer une écriture de cet établissement."_s;
    }
    if (statut == 409) {
        return u"L'écriture a changé entre-temps : elle a peut-être déjà été contre-passée depuis un "
               u"autre appareil. Rafraîchissez la liste."_s;
    }
    return u"La contre-passation n'a pas abouti. Réessayez plus tard."_s;
}

}  // namespace tavik::comptabilite
