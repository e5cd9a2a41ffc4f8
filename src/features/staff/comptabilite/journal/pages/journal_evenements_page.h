#pragma once

// The establishment's fiscal event journal: who did what and when. The user narrows it by period,
// event type, level and employee, pages through it 50 events at a time, opens an event in its
// detail sheet and, with the export right, downloads the filtered journal (spreadsheet or
// technical file). Its filter lives for the application's life.

#include "features/staff/comptabilite/journal/models/journal_auteurs.h"
#include "features/staff/comptabilite/journal/models/journal_evenement.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
template <class T>
class AsyncValue;
class ListHeaderBar;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::comptabilite {

class JournalBoutonFiltre;
class JournalEvenementRow;
class JournalPeriodeSelector;

class JournalEvenementsPage : public QWidget {
    Q_OBJECT
  public:
    explicit JournalEvenementsPage(Scope scope, QWidget* parent = nullptr);
    ~JournalEvenementsPage() override;

    bool exportEnCours() const { return exportEnCours_; }
    // Exports the filtered journal as "csv" or "json" (what the export menu's items do).
    QCoro::Task<> exportAs(QString format);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Vue { aucune, chargement, refus, sansEtablissement, journal };

    void refresh();
    void setContenu(QWidget* contenu);
    void buildFilters();
    void clearFilters();
    void showFilter(const JournalFiltreState& filtre);
    void showEvenements(const AsyncValue<QList<JournalEvenement>>& value);
    void showAuteurs(const AsyncValue<JournalAuteurs>& value);
    void buildBody();
    QWidget* buildPagination(qint64 recues, qint64 affichees, QWidget* parent);
    // Gives the shown list's rows the events of `lignes` in place: a row showing one of them keeps
    // it, the others take the events that come, and only what is missing is built.
    void fillRows(const QList<JournalEvenement>& lignes);
    void refreshExport();
    void openExportMenu();
    void openNiveauMenu();
    void openEmployeMenu();
    void chooseType();
    void openEvenement(const JournalEvenement& evenement);

    Scope scope_;
    Vue vue_ = Vue::aucune;
    bool exportEnCours_ = false;
    bool desktop_ = true;
    ListHeaderBar* header_;
    QWidget* exportSlot_;
    QPushButton* exportBouton_;
    QPushButton* exportAttente_;
    QWidget* filtres_ = nullptr;
    JournalPeriodeSelector* periode_ = nullptr;
    JournalBoutonFiltre* type_ = nullptr;
    JournalBoutonFiltre* niveau_ = nullptr;
    JournalBoutonFiltre* employe_ = nullptr;
    QPushButton* effacer_ = nullptr;
    QVBoxLayout* cadre_;
    QVBoxLayout* contenuHote_;
    QWidget* contenu_ = nullptr;
    // The list shown in contenu_ (its scroll, block of rows and paging row), kept across refills;
    // null while contenu_ shows something else.
    QWidget* liste_ = nullptr;
    QVBoxLayout* listeColonne_ = nullptr;
    QVBoxLayout* rangees_ = nullptr;
    QWidget* pagination_ = nullptr;
    QList<JournalEvenementRow*> lignes_;
    bool listeDesktop_ = true;
    ProviderSubscription filtreSub_;
    ProviderSubscription evenementsSub_;
    ProviderSubscription auteursSub_;
    JournalFiltreState filtre_;
    JournalAuteurs auteurs_;
    std::optional<QList<JournalEvenement>> reponse_;
    WidthClassWatcher* largeur_;
};

}  // namespace tavik::comptabilite
