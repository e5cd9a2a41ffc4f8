#pragma once

// Creates or edits one of the publisher's suppliers. The VAT zone follows the country unless the
// user forces it (territories with a particular status); while a French supplier is created, the
// server suggests companies by name or by SIREN (the first 9 digits of the SIRET), and a tap fills
// the empty fields. Client checks run before anything is sent; on a modification an emptied
// optional text is sent as null so that the server empties it. Closes with the server's answer
// (EditeurFournisseurMutation); a refusal keeps everything typed, each refused field's message
// under it and one French message in the banner and a toast.

#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/utils/editeur_fournisseur_champs.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QMap>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;

namespace tavik {
class KitForm;
class KitTextField;
class SuggestionListPanel;
class TavikSheetFooter;
class Timer;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::editeur {

class EditeurBandeauErreur;
class EditeurSelecteur;

class EditeurFournisseurSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 640;

    EditeurFournisseurSheet(Scope scope, std::optional<EditeurFournisseur> fournisseur,
                            QWidget* parent = nullptr);

    bool enregistrementEnCours() const { return enregistrement_; }
    KitTextField* champ(const QString& cle) const;
    EditeurSelecteur* selecteurPays() const { return pays_; }
    EditeurSelecteur* selecteurDevise() const { return devise_; }
    EditeurSelecteur* selecteurNature() const { return nature_; }
    EditeurSelecteur* selecteurZone() const { return zoneRetenue_; }
    QCheckBox* caseForcer() const { return forcer_; }
    QLabel* titreZone() const { return titreZone_; }
    QLabel* explicationZone() const { return explicationZone_; }
    ToggleSwitch* interrupteurMention() const { return mention_; }
    ToggleSwitch* interrupteurActif() const { return actif_; }
    SuggestionListPanel* suggestionsNom() const { return listes_[0].panneau; }
    SuggestionListPanel* suggestionsSiret() const { return listes_[1].panneau; }
    QString requeteNom() const { return listes_[0].requete; }
    QString requeteSiret() const { return listes_[1].requete; }
    EditeurBandeauErreur* bandeau() const { return bandeau_; }
    TavikSheetFooter* footer() const { return footer_; }

    // As wide as the card may be (the window narrows it on a phone), as tall as the window lets it.
    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The two suggestion lists: by name (0) and by SIREN (1).
    struct ListeSuggestions {
        QString requete;
        SuggestionListPanel* panneau = nullptr;
        QList<EditeurEntrepriseSuggestion> entreprises;
        ProviderSubscription abonnement;
        Timer* saisie = nullptr;
        Timer* focus = nullptr;
    };

    bool estEdition() const { return fournisseur_.has_value(); }
    bool autocompleteDisponible() const;
    EditeurZoneFournisseur zoneAffichee() const;
    void setRequete(int liste, const QString& requete);
    void showSuggestions(int liste, const AsyncValue<QList<EditeurEntrepriseSuggestion>>& valeur);
    void applySuggestion(int liste, qsizetype index);
    void majZone();
    void majPays();
    void setPays(const QString& pays);
    void setEnregistrement(bool enCours);
    void enregistrer();

    Scope scope_;
    std::optional<EditeurFournisseur> fournisseur_;
    QString paysCode_;
    QString deviseCode_;
    EditeurNatureAchat natureDefaut_ = EditeurNatureAchat::services;
    bool zoneForcee_ = false;
    std::optional<EditeurZoneFournisseur> zoneRetenueValeur_;
    bool enregistrement_ = false;

    // The texts typed and picked, their checks and their messages, by the server's key.
    KitForm* form_;
    EditeurSelecteur* pays_;
    EditeurSelecteur* devise_;
    EditeurSelecteur* nature_;
    EditeurSelecteur* zoneRetenue_;
    QLabel* titreZone_;
    QLabel* explicationZone_;
    QCheckBox* forcer_;
    ToggleSwitch* mention_;
    QLabel* mentionSousTitre_;
    ToggleSwitch* actif_ = nullptr;
    QLabel* actifSousTitre_ = nullptr;
    ListeSuggestions listes_[2];
    EditeurBandeauErreur* bandeau_;
    TavikSheetFooter* footer_;
};

// A suggestion's address trimmed, else its postcode and town joined by a space; none when empty.
std::optional<QString> adresseComplete(const EditeurEntrepriseSuggestion& suggestion);

}  // namespace tavik::editeur
