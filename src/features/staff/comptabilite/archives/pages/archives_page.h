#pragma once

// The establishment's sealed archives: listed page by page with a granularity and a status
// filter, followed every 10 s while one is being built, verified and downloaded row by row, and
// generated through the generation sheet. The owner and administrators also find the way into
// the vault of archives inherited from another till.

#include "features/staff/comptabilite/archives/models/archive_comptable.h"
#include "features/staff/comptabilite/archives/state/archives_filtre_state.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
class KitNotice;
}  // namespace tavik

namespace tavik {
template <class T>
class AsyncValue;
class ListHeaderBar;
class Timer;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::comptabilite {

class ArchivesPage : public QWidget {
    Q_OBJECT
  public:
    explicit ArchivesPage(Scope scope, QWidget* parent = nullptr);
    ~ArchivesPage() override;

    // What the rows' buttons do.
    QCoro::Task<> download(ArchiveComptable archive);
    QCoro::Task<> verify(ArchiveComptable archive);
    QCoro::Task<> openGeneration();

    bool rafraichissementActif() const;
    bool telechargementEnCours(const QString& archiveId) const {
        return telechargements_.contains(archiveId);
    }
    bool verificationEnCours(const QString& archiveId) const { return verifications_.contains(archiveId); }
    // The archives of the rows shown (none while the placeholder rows show).
    QList<ArchiveComptable> archivesAffichees() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Vue { aucune, sansEtablissement, chargement, refus, liste };

    void refresh();
    void setContenu(QWidget* contenu);
    void buildList();
    void showList(const AsyncValue<PageArchives>& value);
    void piloterRafraichissement(const AsyncValue<PageArchives>& value);
    void showChaine(const AsyncValue<EtatChaineArchives>& value);
    void showFilter(const ArchivesFiltre& filtre);
    void buildTable();
    void buildBanner();
    void buildPagination();
    QWidget* ligneArchive(const ArchiveComptable& archive, bool squelette, QWidget* parent);
    QWidget* enteteTable(QWidget* parent);
    void majBoutonsLigne(const QString& archiveId);

    Scope scope_;
    Vue vue_ = Vue::aucune;
    bool mobile_ = false;
    ListHeaderBar* header_;
    QPushButton* actualiser_;
    QPushButton* generer_;
    QVBoxLayout* contenuHote_;
    QWidget* contenu_ = nullptr;
    // The list's parts, while it shows.
    QWidget* bandeau_ = nullptr;
    QLabel* bandeauTexte_ = nullptr;
    KitNotice* chaine_ = nullptr;
    KitDropDown* filtreType_ = nullptr;
    KitDropDown* filtreStatut_ = nullptr;
    QVBoxLayout* tableHote_ = nullptr;
    QWidget* table_ = nullptr;
    QWidget* pagination_ = nullptr;
    QVBoxLayout* paginationHote_ = nullptr;
    ProviderSubscription listeSub_;
    ProviderSubscription chaineSub_;
    ProviderSubscription filtreSub_;
    // What the table shows: the last page received (none before the first), under which filter
    // and for which establishment; a placeholder while a new filter loads; the error otherwise.
    std::optional<PageArchives> page_;
    std::optional<std::pair<QString, ArchivesFiltre>> clePage_;
    bool squelette_ = true;
    std::exception_ptr erreur_;
    Timer* minuterie_ = nullptr;
    QSet<QString> telechargements_;
    QSet<QString> verifications_;
    WidthClassWatcher* largeur_;
};

}  // namespace tavik::comptabilite
