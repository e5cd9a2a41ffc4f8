#pragma once

// "/staff/parametres/conditions-client": the terms of sale and booking the establishment publishes
// for its customers. On one scrolling page: what customers see today, the values taken over from
// other settings, the consumer mediator, the passages only the establishment can write (saved as a
// draft), the preview, the publication of a new version and the versions already published.

#include "features/staff/settings/models/conditions_client.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class AppException;
class KitButton;
class CenteredScrollColumn;
class KitTextField;
class SettingsFormCard;
}  // namespace tavik

namespace tavik::settings {

class ConditionsCarteHistorique;

class SettingsConditionsClientPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsConditionsClientPage(Scope scope, QWidget* parent = nullptr);

    bool isSavingBrouillon() const { return savingBrouillon_; }
    bool isSavingMediateur() const { return savingMediateur_; }
    bool isPublishing() const { return publishing_; }

  private:
    using Textes = QList<QPair<QString, QString>>;

    // One passage's editor and the parts that follow its text.
    struct Editeur {
        QString cle;
        bool obligatoire = false;
        KitTextField* field = nullptr;
        QWidget* aCompleter = nullptr;
        QPushButton* vider = nullptr;
    };

    void followResto();
    void showState();
    void hydrate(const ConditionsClientEtat& etat);
    void showEtat(const ConditionsClientEtat& etat);
    void refresh();

    void buildContent();
    void rebuildAvertissement();
    void rebuildStatut();
    void rebuildReprise();
    void rebuildMediateurRappel();
    void rebuildEditeurs();
    QWidget* buildEditeur(const ConditionsClientEmplacement& emplacement, QWidget* parent);
    void rebuildManquants(const QList<ConditionsClientManquant>& manquants);

    QString texte(const QString& cle) const;
    void setTexte(const QString& cle, const QString& text);
    Textes completionsCourantes() const;
    Textes mediateurCourant() const;
    bool brouillonModifie() const;
    bool mediateurModifie() const;

    QCoro::Task<std::optional<ConditionsClientEtat>> enregistrerBrouillon(bool silencieux);
    void onEnregistrerBrouillon();
    void ouvrirApercu();
    void publier();
    void toastErreurPublication(const AppException& error);
    void enregistrerMediateur();
    void voirVersion(const ConditionsClientVersionResume& version);
    void ouvrirLien(const QString& url);
    void allerVersChamp(const QString& cle);
    void allerAuMediateur();
    // Where the scroll bar stands when the mediator's card sits a tenth of the view below its top.
    int mediateurCible(const QWidget* card) const;

    Scope scope_;
    bool subscribed_ = false;
    bool hydrated_ = false;
    bool savingBrouillon_ = false;
    bool savingMediateur_ = false;
    bool publishing_ = false;
    std::optional<QString> versionEnLecture_;

    std::optional<ConditionsClientEtat> etat_;
    QList<ConditionsClientEmplacement> emplacementsConstruits_;
    std::optional<QList<ConditionsClientManquant>> manquantsAffiches_;
    Textes textes_;  // passage key to the field's text, in the order the keys were met
    Textes baselinePassages_;
    Textes baselineMediateur_;

    KitPageStates* stack_;
    QWidget* noResto_;
    QWidget* loading_;
    QWidget* error_;
    CenteredScrollColumn* scroll_;
    bool contentBuilt_ = false;

    QWidget* avertissementSlot_ = nullptr;
    QWidget* statutSlot_ = nullptr;
    QWidget* repriseSlot_ = nullptr;
    SettingsFormCard* carteMediateur_ = nullptr;
    QWidget* rappelSlot_ = nullptr;
    QWidget* aideSlot_ = nullptr;
    KitTextField* mediateurNom_ = nullptr;
    KitTextField* mediateurSite_ = nullptr;
    KitTextField* mediateurAdresse_ = nullptr;
    KitTextField* mediateurEmail_ = nullptr;
    KitButton* enregistrerMediateur_ = nullptr;
    QWidget* editeursBox_ = nullptr;
    QList<Editeur> editeurs_;
    KitButton* enregistrerBrouillon_ = nullptr;
    QWidget* manquantsSlot_ = nullptr;
    QWidget* aJour_ = nullptr;
    QPushButton* apercu_ = nullptr;
    KitButton* publier_ = nullptr;
    ConditionsCarteHistorique* historique_ = nullptr;
};

}  // namespace tavik::settings
