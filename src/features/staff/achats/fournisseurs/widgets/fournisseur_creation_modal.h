#pragma once

// The one form that creates a supplier of the current establishment (no supplier given) or edits
// one. In creation it looks companies up by name and by SIREN, offers suggestions that fill the
// form, and warns when the SIRET is already used. It closes with no value.

#include "features/staff/achats/fournisseurs/models/entreprise_suggestion.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_form_notifier.h"
#include "features/staff/achats/fournisseurs/utils/fournisseur_fields.h"
#include "platform/state/scope.h"
#include "shared/components/kit_dialog_card.h"

#include <optional>

class QLabel;

namespace tavik {
class KitForm;
class KitTextField;
class SuggestionListPanel;
class TavikSheetFooter;
class Timer;
}  // namespace tavik

namespace tavik {
class ModalBusyGuard;
}  // namespace tavik

namespace tavik::achats {

class FournisseurCreationModal : public KitDialogCard {
    Q_OBJECT
  public:
    explicit FournisseurCreationModal(Scope scope, std::optional<Fournisseur> fournisseur = std::nullopt,
                                      QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FournisseurCreationModal(Scope scope, std::optional<Fournisseur> fournisseur, QWidget* body,
                             TavikSheetFooter* footer, QWidget* parent);
    QWidget* addField(const FournisseurField& field);
    void onEdited(const QString& key);
    void setNomQuery(const QString& query);
    void setSiretQuery(const QString& query);
    // Listens to the lookup of `query` (trimmed; nothing under 3 characters) into `panel`.
    void lookUp(bool fromSiret, const QString& query);
    void applySuggestion(const EntrepriseSuggestion& suggestion, bool fromSiret);
    void refreshDoublonNotice();
    void render();
    void submit();

    Scope scope_;
    std::optional<Fournisseur> fournisseur_;
    TavikSheetFooter* footer_;
    ModalBusyGuard* guard_ = nullptr;
    KitForm* form_ = nullptr;
    SuggestionListPanel* nomSuggestions_ = nullptr;
    SuggestionListPanel* siretSuggestions_ = nullptr;
    QLabel* doublon_ = nullptr;
    QString nomQuery_;  // trimmed: the texts whose suggestions show
    QString siretQuery_;
    QList<EntrepriseSuggestion> nomFound_;
    QList<EntrepriseSuggestion> siretFound_;
    ProviderSubscription nomLookup_;
    ProviderSubscription siretLookup_;
    Timer* nomDebounce_ = nullptr;
    Timer* nomFocusLoss_ = nullptr;
    Timer* siretDebounce_ = nullptr;
    Timer* siretFocusLoss_ = nullptr;
};

}  // namespace tavik::achats
