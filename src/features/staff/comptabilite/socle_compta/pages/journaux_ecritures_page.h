#pragma once

// The entries of the establishment's journals, journal by journal over a period: the journal
// chips, a search, the drafts switch, the fiscal-year band, the totals of the page in cents, one
// card per entry and paging by 25. Its actions are the reversal of an entry, one at a time, and
// the closing of a fiscal year that is over.

#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/journal_comptable.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/components/kit_button.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
class PaginationBar;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::comptabilite {

class ExercicesClotureBand;
class SocleComptaEcritureTile;

class JournauxEcrituresPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPageSize = 25;

    explicit JournauxEcrituresPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    QCheckBox* brouillonsBox() const { return brouillons_; }
    QPushButton* periodeButton() const { return periode_; }
    // The id of the entry whose reversal is being sent, if any.
    const std::optional<QString>& contrePassationEnCours() const { return enCours_; }

  private:
    void showResto(const std::optional<QString>& restoId);
    void showJournaux(const AsyncValue<QList<JournalComptable>>& value);
    void setBody(QWidget* content);
    QWidget* buildJournauxView();
    static void setViewMargins(QVBoxLayout* column, bool mobile);
    void forgetJournauxView();
    void refreshChips();
    // The id of the journal shown: the chosen one while it is listed, else the first.
    QString journalAffiche() const;
    // The entries page key of the current values: watched, retried and refreshed alike.
    EcrituresJournalCle cle(const QString& restoId, const QString& journalId) const;
    // A filter changed: back to the first page, and watch the page of the new key.
    void filtreChange();
    void watchEcritures();
    void showEcritures(const AsyncValue<JournalEcrituresPage>& value);
    void showExercices(const AsyncValue<QList<ExerciceComptable>>& value);
    void setEntries(QWidget* content);
    void keepFocusOnItsEntry(QWidget* former);
    void refreshBand();
    QWidget* buildEntries(const JournalEcrituresPage& page);
    QWidget* buildTotaux(const JournalEcrituresPage& page);
    QWidget* buildSkeleton();
    void choosePeriode();
    void refreshPeriodeLabel();
    void contrePasser(const QString& restoId, const QString& journalId, const EcritureJournal& ecriture);
    void setEnCours(const std::optional<QString>& ecritureId);
    std::optional<QString> blocage() const;
    void cloturerExercice(const ExerciceComptable& exercice);

    Scope scope_;
    QVBoxLayout* frame_ = nullptr;
    QWidget* shell_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* body_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;

    std::optional<QString> restoId_;
    QList<JournalComptable> journaux_;
    std::optional<QString> journalChoisi_;
    QDate debut_;
    QDate fin_;
    std::optional<QString> q_;
    bool inclureBrouillons_ = false;
    int offset_ = 0;
    std::optional<QString> enCours_;
    // None while the fiscal years load or failed: they then count as an empty list.
    std::optional<QList<ExerciceComptable>> exercices_;
    std::optional<JournalEcrituresPage> page_;

    ProviderSubscription journauxSub_;
    ProviderSubscription exercicesSub_;
    ProviderSubscription ecrituresSub_;
    std::optional<EcrituresJournalCle> cleSuivie_;

    KitButton* periode_ = nullptr;
    QWidget* chips_ = nullptr;
    QBoxLayout* filters_ = nullptr;
    ListSearchField* search_ = nullptr;
    QCheckBox* brouillons_ = nullptr;
    QVBoxLayout* bandHost_ = nullptr;
    QWidget* band_ = nullptr;
    ExercicesClotureBand* exercicesBand_ = nullptr;
    std::optional<int> clotureEnCours_;
    QVBoxLayout* entriesHost_ = nullptr;
    QVBoxLayout* viewColumn_ = nullptr;
    QWidget* entries_ = nullptr;
    QList<QPointer<SocleComptaEcritureTile>> tiles_;
    // Cards the user opened or closed, by entry: a list read again (a reversal, a new width) keeps them.
    QHash<QString, bool> ouvertures_;
};

}  // namespace tavik::comptabilite
