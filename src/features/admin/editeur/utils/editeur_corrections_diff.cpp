/*
 * Compares two JSON states key by key and records each change as a path, a label and two display
 * texts. differencesEtat runs a Differencieur, whose differencier skips what valeursEtatEgales
 * finds equal and recurses into nested objects. Lists of rows that carry an id go to
 * differencierListe, which pairs the rows by id and calls differencier again on each pair. Changes
 * gather in one shared list in the order of the walk. Values become text in formaterValeurEtat,
 * which looks first at the JSON type and then at the key.
 */
#include "features/admin/editeur/utils/editeur_corrections_diff.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_dates.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// One table serves keys at every depth, so a key has the same label in a piece as in one of its
// rows. It is built on the first call and then shared by reference. A key added to the states
// without an entry here is displayed as its raw name.
const QHash<QString, QString>& libellesChampsEtat() {
    static const QHash<QString, QString> table{
        {u"qualification_version"_s, u"Version de qualification"_s},
        {u"mecanisme_tva"_s, u"Mécanisme de TVA"_s},
        {u"categorie_service"_s, u"Catégorie de service"_s},
        {u"exonere"_s, u"Opération déclarée exonérée"_s},
        {u"motif_exoneration"_s, u"Motif d’exonération"_s},
        {u"motif_exoneration_texte"_s, u"Justification d’exonération"_s},
        {u"base_juridique"_s, u"Base juridique"_s},
        {u"origine_decision"_s, u"Décidé par"_s},
        {u"statut_qualification"_s, u"Statut de qualification"_s},
        {u"qualification_explication"_s, u"Explication du moteur"_s},
        {u"qualification_confirmee_le"_s, u"Confirmée le"_s},
        {u"qualification_confirmee_par_user_id"_s, u"Confirmée par"_s},
        {u"regime"_s, u"Régime de la ligne"_s},
        {u"taux"_s, u"Taux"_s},
        {u"montant_tva"_s, u"Montant de TVA"_s},
        {u"service_taxable_en_france"_s, u"Prestation taxable en France (pièce)"_s},
        {u"motif_exoneration_piece"_s, u"Motif d’exonération de la pièce"_s},
        {u"mecanisme_piece"_s, u"Mécanisme de la pièce"_s},
        {u"date_exigibilite"_s, u"Date d’exigibilité"_s},
        {u"periode_rattachement_id"_s, u"Période de rattachement"_s},
        {u"transcription_version"_s, u"Version de transcription"_s},
        {u"type"_s, u"Type de pièce"_s},
        {u"numero"_s, u"Numéro"_s},
        {u"fournisseur_id"_s, u"Fournisseur"_s},
        {u"achat_origine_id"_s, u"Facture d’origine"_s},
        {u"date_facture"_s, u"Date de facture"_s},
        {u"date_reception"_s, u"Date de réception"_s},
        {u"date_fait_generateur"_s, u"Fait générateur"_s},
        {u"date_livraison"_s, u"Date de livraison"_s},
        {u"date_import"_s, u"Mise à la consommation"_s},
        {u"devise"_s, u"Devise"_s},
        {u"montant_ht_devise"_s, u"Montant HT en devise"_s},
        {u"taux_change"_s, u"Taux de change"_s},
        {u"date_taux_change"_s, u"Date du taux de change"_s},
        {u"source_taux"_s, u"Source du taux"_s},
        {u"montant_ht_eur"_s, u"Total HT"_s},
        {u"montant_tva_eur"_s, u"Total TVA"_s},
        {u"montant_ttc_eur"_s, u"Total TTC"_s},
        {u"nature"_s, u"Nature"_s},
        {u"mention_option_debits"_s, u"Option pour les débits"_s},
        {u"est_facture_acompte"_s, u"Facture d’acompte"_s},
        {u"immobilisation_est_un_service"_s, u"Immobilisation incorporelle"_s},
        {u"lignes"_s, u"Ligne"_s},
        {u"paiements"_s, u"Règlement"_s},
        {u"qualification_derivee"_s, u"Qualification dérivée"_s},
        {u"base_ht"_s, u"Base HT"_s},
        {u"ordre"_s, u"Ordre"_s},
        {u"date_paiement"_s, u"Date de règlement"_s},
        {u"montant"_s, u"Montant"_s},
        {u"moyen_paiement"_s, u"Moyen de paiement"_s},
        {u"reference"_s, u"Référence"_s},
    };
    return table;
}

// Both pointers refer to string literals, which live for the whole program, so nothing is owned or
// freed.
struct LibelleEnum {
    const char16_t* valeur;
    const char16_t* libelle;
};

// The labels of the enumerated values, by the keys that carry them.
const QList<LibelleEnum>* libellesEnumEtat(const QString& cle) {
    // The lists are static because the function returns a pointer to one of them, which must stay
    // valid after the call.
    static const QList<LibelleEnum> mecanismes{
        {u"ACHAT_FRANCE", u"Achat en France"},
        {u"AUTOLIQ_SERVICE_ETRANGER", u"Prestation étrangère autoliquidée"},
        {u"AUTOLIQ_SERVICE_259A", u"Prestation de l’article 259 A autoliquidée"},
        {u"AIC_BIENS", u"Acquisition intracommunautaire"},
        {u"IMPORT_BIENS", u"Importation de biens"},
        {u"HORS_CHAMP", u"Hors champ de la TVA"},
        {u"__INCONNU__", u"Mécanisme non reconnu"}};
    static const QList<LibelleEnum> regimes{
        {u"STANDARD", u"TVA facturée"}, {u"AUCUNE", u"Sans TVA"}, {u"AUTOLIQUIDEE", u"Autoliquidée"}};
    static const QList<LibelleEnum> origines{{u"AUTOMATIQUE", u"Décidé automatiquement"},
                                             {u"MANUELLE", u"Saisi à la main"},
                                             {u"CONFIRMEE_UTILISATEUR", u"Confirmé par vous"}};
    static const QList<LibelleEnum> statuts{{u"QUALIFIEE", u"Qualifiée"},
                                            {u"VERIFICATION_REQUISE", u"Vérification nécessaire"}};
    static const QList<LibelleEnum> natures{
        {u"BIENS", u"Biens"}, {u"SERVICES", u"Services"}, {u"IMMOBILISATION", u"Immobilisation"}};
    static const QList<LibelleEnum> moyens{
        {u"VIREMENT", u"Virement"}, {u"PRELEVEMENT", u"Prélèvement"}, {u"CARTE_BANCAIRE", u"Carte bancaire"},
        {u"CHEQUE", u"Chèque"},     {u"ESPECES", u"Espèces"},         {u"AUTRE", u"Autre"}};
    static const QList<LibelleEnum> sources{{u"BCE", u"Banque centrale européenne"},
                                            {u"SAISIE_MANUELLE", u"Saisie manuelle"}};
    static const QList<LibelleEnum> types{{u"FACTURE", u"Facture"}, {u"AVOIR", u"Avoir"}};
    if (cle == u"mecanisme_tva" || cle == u"mecanisme_piece") {
        return &mecanismes;
    }
    if (cle == u"regime") {
        return &regimes;
    }
    if (cle == u"origine_decision") {
        return &origines;
    }
    if (cle == u"statut_qualification") {
        return &statuts;
    }
    if (cle == u"nature") {
        return &natures;
    }
    if (cle == u"moyen_paiement") {
        return &moyens;
    }
    if (cle == u"source_taux") {
        return &sources;
    }
    if (cle == u"type") {
        return &types;
    }
    // A null result means that the key holds no enumerated value; formaterValeurEtat then goes on
    // to its other cases.
    return nullptr;
}

// Accepts an optional sign, digits and an optional point followed by digits, with blanks around.
// Texts such as "1,5", ".5", "5." or "1e3" do not match and are therefore compared as plain text.
bool ressembleAUnDecimal(const QString& texte) {
    static const QRegularExpression forme(u"^[+-]?[0-9]+(\\.[0-9]+)?$"_s);
    return forme.match(texte.trimmed()).hasMatch();
}

QString texteValeurEtat(JsonView v) {
    // A string gives its bare characters, without the JSON quotes; other values give their
    // serialised bytes.
    return v.isString() ? v.toString() : QString::fromUtf8(v.toBytes());
}

bool estPresentEtat(JsonView v) {
    return !v.isAbsent() && !v.isNull();
}

QString coupeIdentifiant(const QString& id) {
    // Shortens for labels only; paths keep the full identifier. Eight characters stay whole, while
    // nine become eight and an ellipsis.
    return id.size() > 8 ? id.left(8) + u"…"_s : id;
}

// The keys of `a` in order, then those of `b` that `a` lacks.
QStringList clesUniesEtat(JsonView a, JsonView b) {
    // A side that is not an object adds no keys, so an absent state compared with a full one
    // yields all the keys of the full one.
    QStringList cles = a.isObject() ? a.keys() : QStringList();
    if (b.isObject()) {
        for (const QString& k : b.keys()) {
            if (!cles.contains(k)) {
                cles.append(k);
            }
        }
    }
    return cles;
}

JsonView membreEtat(JsonView objet, const QString& cle) {
    // The UTF-8 bytes are kept in a local because the string_view built on them does not own them;
    // they must outlive the lookup.
    const QByteArray utf8 = cle.toUtf8();
    return objet.isObject() ? objet[std::string_view(utf8.constData(), size_t(utf8.size()))] : JsonView();
}

bool estListeDeFiches(JsonView v) {
    // Only the first element is examined, and an empty list does not qualify. The caller therefore
    // tests both sides: when the first row is added to an empty list, the new side is the one
    // recognised.
    return v.isArray() && v.size() > 0 && v.at(0).isObject() && v.at(0).contains("id");
}

// Holds the walk's accumulated result and a reference to the caller's referential, which must
// outlive the object.
class Differencieur {
  public:
    explicit Differencieur(const std::optional<EditeurReferentielQualification>& referentiel)
        : referentiel_(referentiel) {}

    // Both prefixes are empty at the top level and grow with the depth. For the key "taux" under
    // the prefix "lignes[l1]" the path is "lignes[l1].taux", and the label is likewise the row's
    // label followed by that of the field.
    void differencier(JsonView avant, JsonView apres, const QString& prefixeLibelle,
                      const QString& prefixeCle) {
        for (const QString& k : clesUniesEtat(avant, apres)) {
            const JsonView a = membreEtat(avant, k);
            const JsonView b = membreEtat(apres, k);
            if (valeursEtatEgales(a, b)) {
                continue;
            }
            const QString chemin = prefixeCle.isEmpty() ? k : prefixeCle + u"."_s + k;
            const QString libelle = prefixeLibelle.isEmpty()
                                        ? libelleChampEtat(k)
                                        : prefixeLibelle + u" — "_s + libelleChampEtat(k);
            // This test must come before the next one: a list is not an object, so it would
            // otherwise be reported as a single change of the whole list instead of row by row.
            if (estListeDeFiches(a) || estListeDeFiches(b)) {
                differencierListe(a, b, chemin, libelleChampEtat(k));
                continue;
            }
            // A present value that is not an object, JSON null included, makes the change a single
            // entry. An absent side does not: absent against an object goes on below, and the
            // object's members are listed one by one against nothing.
            if ((!a.isAbsent() && !a.isObject()) || (!b.isAbsent() && !b.isObject())) {
                add(chemin, libelle, k, a, b);
                continue;
            }
            for (const QString& k2 : clesUniesEtat(a, b)) {
                const JsonView g = membreEtat(a, k2);
                const JsonView h = membreEtat(b, k2);
                if (g.isObject() || h.isObject()) {
                    // No equality test is needed before recursing, since equal members are skipped
                    // one level down. A side that is not an object is passed as an empty view, so
                    // the other side's members all appear as added or removed.
                    differencier(g.isObject() ? g : JsonView(), h.isObject() ? h : JsonView(),
                                 libelle + u" (ligne "_s + coupeIdentifiant(k2) + u")"_s,
                                 chemin + u"["_s + k2 + u"]"_s);
                } else if (!valeursEtatEgales(g, h)) {
                    add(chemin + u"."_s + k2, libelle + u" — "_s + libelleChampEtat(k2), k2, g, h);
                }
            }
        }
    }

    // Filled during the walk and read by differencesEtat once it is over.
    QList<EditeurChampModifie> resultat;

  private:
    // The bare key travels beside the path because it is what selects the display format: "taux"
    // is formatted as a rate wherever it is nested.
    void add(const QString& chemin, const QString& libelle, const QString& cle, JsonView a, JsonView b) {
        resultat.append({chemin, libelle, formaterValeurEtat(cle, a, referentiel_),
                         formaterValeurEtat(cle, b, referentiel_)});
    }

    // Pairs rows by id rather than by position. Rows that merely change places give no entry,
    // although valeursEtatEgales sees the two arrays as different.
    void differencierListe(JsonView avant, JsonView apres, const QString& chemin, const QString& libelle) {
        // Identifiers in order of first appearance, the old list before the new one. The hashes
        // have no order of their own, so this list is what keeps the result stable.
        QStringList ordre;
        QHash<QString, Json> anciens;
        QHash<QString, Json> nouveaux;
        const auto indexer = [&ordre](JsonView liste, QHash<QString, Json>& index) {
            if (!liste.isArray()) {
                return;
            }
            for (qsizetype i = 0; i < liste.size(); ++i) {
                const JsonView e = liste.at(i);
                // Elements without a usable id cannot be paired and are left out of the
                // comparison.
                if (!e.isObject() || !estPresentEtat(e["id"])) {
                    continue;
                }
                const QString id = texteValeurEtat(e["id"]);
                if (!ordre.contains(id)) {
                    ordre.append(id);
                }
                // The row is stored as a Json value because its id is removed later. When an id
                // occurs twice in one list, the last row replaces the earlier one.
                index.insert(id, e.toJson());
            }
        };
        indexer(avant, anciens);
        indexer(apres, nouveaux);
        for (qsizetype n = 0; n < ordre.size(); ++n) {
            const QString& id = ordre[n];
            // The number is the rank in the merged order, not the position in either list. From
            // rows l1, l2 to rows l2, l3, the numbers are 1 for l1, 2 for l2 and 3 for l3.
            const QString rangee = libelle + u" — n° "_s + QString::number(n + 1);
            const QString cheminRangee = chemin + u"["_s + id + u"]"_s;
            const bool avantLa = anciens.contains(id);
            const bool apresLa = nouveaux.contains(id);
            // A row found on one side only gives one entry for the whole row; its fields are not
            // listed.
            if (!avantLa || !apresLa) {
                resultat.append({cheminRangee, rangee, avantLa ? u"présente"_s : u"vide"_s,
                                 apresLa ? u"ajoutée"_s : u"retirée"_s});
                continue;
            }
            Json a = anciens.value(id);
            Json b = nouveaux.value(id);
            // The id already served to pair the rows and stands in the path, so it is not compared
            // as a field. The views passed on below refer to these two locals, which live until
            // the recursive call returns.
            a.remove("id");
            b.remove("id");
            differencier(a.view(), b.view(), rangee, cheminRangee);
        }
    }

    const std::optional<EditeurReferentielQualification>& referentiel_;
};

}  // namespace

QString EditeurChampModifie::texte() const {
    return libelle + u" : "_s + ancienne + u" → "_s + nouvelle;
}

QString libelleChampEtat(const QString& cle) {
    return libellesChampsEtat().value(cle, cle);
}

// Recursive equality used both to skip unchanged fields and to compare nested values. When only
// one side is absent, or the types differ, the last comparison decides.
bool valeursEtatEgales(JsonView a, JsonView b) {
    if (a.isAbsent() && b.isAbsent()) {
        return true;
    }
    if (a.isObject() && b.isObject()) {
        if (a.size() != b.size()) {
            return false;
        }
        // With equal sizes, finding each key of one side in the other is enough to prove the same
        // set of keys. The order of the keys does not count.
        for (qsizetype i = 0; i < a.size(); ++i) {
            const std::string_view cle = a.keyUtf8At(i);
            if (!b.contains(cle) || !valeursEtatEgales(a.valueAt(i), b[cle])) {
                return false;
            }
        }
        return true;
    }
    if (a.isArray() && b.isArray()) {
        if (a.size() != b.size()) {
            return false;
        }
        // Arrays are compared position by position, so here the order does count.
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!valeursEtatEgales(a.at(i), b.at(i))) {
                return false;
            }
        }
        return true;
    }
    if (a.isString() && b.isString() && ressembleAUnDecimal(a.toString()) &&
        ressembleAUnDecimal(b.toString())) {
        // Trimmed like the text that the pattern test accepted, so that surrounding blanks do not
        // make two equal amounts differ.
        return decimalNormalise(a.toString().trimmed()) == decimalNormalise(b.toString().trimmed());
    }
    return a == b;
}

QList<EditeurChampModifie> differencesEtat(
    JsonView avant, JsonView apres, const std::optional<EditeurReferentielQualification>& referentiel) {
    // The walker lives only for this call, so the reference it keeps to the referential stays
    // valid.
    Differencieur d(referentiel);
    d.differencier(avant, apres, QString(), QString());
    return d.resultat;
}

// The checks run from the general to the particular: missing value, JSON type, blank text, then
// the key. By the time the key is looked at, the value is a non-blank text, and where no rule
// applies that text is returned unchanged.
QString formaterValeurEtat(const QString& cle, JsonView valeur,
                           const std::optional<EditeurReferentielQualification>& referentiel) {
    static const QStringList montants{u"montant_tva"_s,    u"base_ht"_s,         u"montant_ht_devise"_s,
                                      u"montant_ht_eur"_s, u"montant_tva_eur"_s, u"montant_ttc_eur"_s,
                                      u"montant"_s,        u"part_ht"_s,         u"part_tva"_s};
    static const QStringList dates{u"date_exigibilite"_s,     u"date_facture"_s,   u"date_reception"_s,
                                   u"date_fait_generateur"_s, u"date_livraison"_s, u"date_import"_s,
                                   u"date_taux_change"_s,     u"date_paiement"_s};
    if (!estPresentEtat(valeur)) {
        return u"vide"_s;
    }
    if (valeur.isBool()) {
        return valeur.toBool() ? u"Oui"_s : u"Non"_s;
    }
    if (valeur.isArray()) {
        if (valeur.size() == 0) {
            return u"vide"_s;
        }
        QStringList parties;
        for (qsizetype i = 0; i < valeur.size(); ++i) {
            // Each element is formatted under the list's own key, so ["AVOIR", "FACTURE"] under
            // "type" gives "Avoir, Facture".
            parties << formaterValeurEtat(cle, valeur.at(i), referentiel);
        }
        return parties.join(u", "_s);
    }
    if (valeur.isObject()) {
        // An object is summed up by its number of members; its content is not shown.
        return QString::number(valeur.size()) + u" élément(s)"_s;
    }
    const QString texte = texteValeurEtat(valeur);
    if (texte.trimmed().isEmpty()) {
        return u"vide"_s;
    }
    if (montants.contains(cle)) {
        return formaterMontantEur(texte);
    }
    if (cle == u"taux") {
        return formaterTaux(texte);
    }
    if (dates.contains(cle)) {
        // Neither reading converts to local time, so the day displayed is the one written in the
        // text. A text that cannot be read as a date is displayed as it is.
        QDate jour = QDate::fromString(texte, Qt::ISODate);
        if (!jour.isValid()) {
            jour = QDateTime::fromString(texte, Qt::ISODateWithMs).date();
        }
        return jour.isValid() ? formaterDateFr(jour) : texte;
    }
    // A naming rule rather than a list: a key ending in "_le", such as
    // "qualification_confirmee_le", is taken as an instant and shown in local time. A new key with
    // this ending gets the same treatment.
    if (cle.endsWith(u"_le"_s)) {
        const QDateTime instant = QDateTime::fromString(texte, Qt::ISODateWithMs);
        return instant.isValid() ? formaterHorodatageFr(instant) : texte;
    }
    if (const QList<LibelleEnum>* valeurs = libellesEnumEtat(cle)) {
        for (const LibelleEnum& v : *valeurs) {
            // The match is exact, case included. A code missing from the list is returned as it
            // stands, so a new value stays visible before it has a label.
            if (texte == QStringView(v.valeur)) {
                return QString::fromUtf16(v.libelle);
            }
        }
        return texte;
    }
    if (cle == u"categorie_service") {
        // The label depends on the referential; without one, or when it does not know the value,
        // the stored text is shown. The two cases below follow the same rule.
        const auto c = referentiel ? referentiel->categoriePourValeur(texte) : std::nullopt;
        return c ? c->libelleAffiche() : texte;
    }
    if (cle == u"motif_exoneration") {
        const auto m = referentiel ? referentiel->motifPourValeur(texte) : std::nullopt;
        return m ? m->libelleAffiche() : texte;
    }
    if (cle == u"base_juridique") {
        const auto l = referentiel ? referentiel->libelleBaseJuridique(texte) : std::nullopt;
        return l.value_or(texte);
    }
    return texte;
}

}  // namespace tavik::editeur
