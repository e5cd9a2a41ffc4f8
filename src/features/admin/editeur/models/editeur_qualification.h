#pragma once

// The qualification grid of a VAT line (service categories, exemption motives, legal references)
// as the server serves it, and the qualification change of one line with its check. The grid is
// law, not interface: it comes only from the server and is never copied here.

#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurReferenceLegale {
    QString cle;
    QString code;
    QString article;
    QString intitule;
    QString libelle;
    std::optional<QDate> enVigueurLe;
    std::optional<QDate> abrogeeLe;
    std::optional<QString> note;

    // The label when not blank, else "code, article" (each when not blank), else the key.
    QString libelleAffiche() const;

    static EditeurReferenceLegale fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurReferenceLegale&) const = default;
};

struct EditeurCategorieServiceOption {
    QString valeur;
    QString libelle;
    std::optional<QString> explication;
    // True taxable by the grid, false exempt, none: the law has not decided.
    std::optional<bool> natureTaxable;
    std::optional<EditeurStatutQualification> statutAttendu;
    QStringList basesJuridiques;

    QString libelleAffiche() const;

    static EditeurCategorieServiceOption fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurCategorieServiceOption&) const = default;
};

struct EditeurMotifExonerationOption {
    QString valeur;
    QString libelle;
    std::optional<QString> explication;
    bool texteLibreRequis = false;
    std::optional<QString> baseJuridique;

    QString libelleAffiche() const;
    EditeurMotifExoneration motif() const;
    // The catch-all motive always needs a written justification, whatever the flag says.
    bool exigeUnTexteLibre() const;

    static EditeurMotifExonerationOption fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurMotifExonerationOption&) const = default;
};

struct EditeurReferentielQualification {
    QList<EditeurCategorieServiceOption> categoriesService;
    QList<EditeurMotifExonerationOption> motifsExoneration;
    QMap<QString, EditeurReferenceLegale> referencesLegales;

    std::optional<EditeurReferenceLegale> reference(const QString& cle) const;
    // None for a blank key; the reference's label, or the key itself when none is filed under it.
    std::optional<QString> libelleBaseJuridique(const std::optional<QString>& cle) const;
    std::optional<EditeurMotifExonerationOption> motifPourValeur(const std::optional<QString>& valeur) const;
    std::optional<EditeurCategorieServiceOption> categoriePourValeur(
        const std::optional<QString>& valeur) const;

    static EditeurReferentielQualification fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurReferentielQualification&) const = default;
};

// The merged answers of the two referential reads brought to the canonical shape the reader
// expects: aliases of the three lists, "taxable" and "statut_qualification" of the categories,
// references deduced from the categories' and motives' pairs when none are served, references
// served as a list or an object. The argument is never changed.
Json normaliserPayloadReferentielQualification(JsonView payload);

// The qualification check of one line. `partiel`: a change whose empty fields leave the line as
// it is; otherwise the line as it will be. The French message of the first rule broken, or none.
std::optional<QString> validateQualification(const std::optional<QString>& categorie,
                                             std::optional<bool> exonere,
                                             std::optional<EditeurMecanismeTva> mecanisme,
                                             const std::optional<QString>& motif,
                                             const std::optional<QString>& justification,
                                             bool partiel = false);

// A qualification change of one VAT line: only what the user changed, plus the removal and
// confirmation flags.
struct EditeurLigneQualificationInput {
    std::optional<EditeurMecanismeTva> mecanisme;
    std::optional<QString> categorieService;
    std::optional<bool> exonere;
    std::optional<QString> motifExoneration;
    std::optional<QString> motifExonerationTexte;
    bool confirmeeParUtilisateur = false;
    bool retirerMecanisme = false;
    bool retirerCategorie = false;

    // True when no field, no removal and no confirmation is set.
    bool estVide() const;
    std::optional<QString> valider() const;
    Json toJson() const;
    bool operator==(const EditeurLigneQualificationInput&) const = default;
};

}  // namespace tavik::editeur
