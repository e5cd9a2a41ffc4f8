#pragma once

// The reference catalogue's rules on the device: the French text of a failed write, the search
// normalisation, each tab's filter with its page of 25, the rate text, and the client checks of
// both creation forms.

#include "features/admin/banque/models/banque_records.h"

#include <QList>
#include <QMap>
#include <QString>

#include <exception>
#include <optional>

namespace tavik::banque {

// The text to show for a failed creation or deletion: the known server codes first (at any
// status), then by kind; `fallback` for what it cannot name.
QString messageErreurBanque(const std::exception_ptr& error, const QString& fallback);

// Lower-cased, trimmed, accents and ligatures folded ("Œuf" gives "oeuf").
QString normaliserRechercheBanque(const QString& text);

struct BanqueReferenceFiltre {
    static constexpr int kLimit = 25;

    std::optional<QString> q;  // trimmed; none when empty
    BanqueEtatFiltre etat = BanqueEtatFiltre::toutes;
    bool sansSuggestionComptable = false;
    int offset = 0;
    int limit = kLimit;

    bool aUnFiltre() const;
    bool operator==(const BanqueReferenceFiltre& other) const {
        return q == other.q && etat == other.etat &&
               sansSuggestionComptable == other.sansSuggestionComptable && offset == other.offset;
    }
};

template <class Fiche>
struct BanquePage {
    QList<Fiche> items;
    int total = 0;
    int sansValeurComptable = 0;
};

BanquePage<BanqueFournisseurFiche> filtrerFournisseurs(const QList<BanqueFournisseurFiche>& fiches,
                                                       const BanqueReferenceFiltre& filtre);
BanquePage<BanqueProduitFiche> filtrerProduits(const QList<BanqueProduitFiche>& fiches,
                                               const BanqueReferenceFiltre& filtre);

// Whether a product sheet suggests neither a VAT rate nor an account.
bool sansValeurComptable(const BanqueProduitFiche& fiche);
// "20 %", "5,5 %"; none without a rate.
std::optional<QString> tauxTvaTexte(const BanqueProduitFiche& fiche);
// "20", "5,5": no decimal for a whole rate, one otherwise.
QString tauxTexte(double taux);

// The client checks, key to message ("nom", "siret", "siren", "email"; "libelle", "ean", "unite").
struct BanqueFournisseurSaisie {
    QString nom, siret, siren, email;
};
QMap<QString, QString> erreursClientFournisseur(const BanqueFournisseurSaisie& saisie);
QMap<QString, QString> erreursClientProduit(const QString& libelle, const QString& codeEan,
                                            const QString& unite);
// The eleven units a product sheet may carry.
const QStringList& unitesBanque();
// The text with every character that is not a decimal digit removed.
QString chiffresBanque(const QString& text);

}  // namespace tavik::banque
