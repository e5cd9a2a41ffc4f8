#pragma once

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "shared/widgets/coffre_vues.h"
#include "shared/widgets/lazy_column.h"

class QScrollArea;
class QVBoxLayout;

namespace tavik {

// What the explorer reports; the caller does the work (and reports its errors).
struct CoffreActions {
    std::function<void(const QString& cle)> onDeposer;                     // add a document to a period
    std::function<void(const CoffreDocumentVue& document)> onApercu;       // preview a document
    std::function<void(const CoffreDocumentVue& document)> onTelecharger;  // download a document
    std::function<void(const QString& cle)> onOuverturePeriode;            // a period was just opened
    std::function<void(const CoffreDocumentVue& document)> onSupprimer;    // delete a document
    std::function<void(const QSet<int>& ouvertes)> onAnneesOuvertes;       // the user toggled a year
};

// A vault of documents filed by year and by period: one card per year, opening onto one card per
// period, which opens onto its figures, the checklist of expected documents, its documents (preview,
// download) and a button to add one. It holds no data and makes no request; only which years and
// periods are open is its own. Until the user first opens or closes a year, the first year is open.
class CoffreExplorateur : public QWidget {
    Q_OBJECT
  public:
    // `entete` shows above the years and `vide` instead of them when there are none; the explorer
    // takes both.
    CoffreExplorateur(QList<CoffreAnneeVue> annees, QWidget* entete, QWidget* vide, CoffreActions actions,
                      QWidget* parent = nullptr);

    // New view models; the open years and periods stay as they are. Where only the figures of
    // shown periods changed (their amounts answering one by one), those figures follow in place
    // and every other card stays as built.
    void setAnnees(QList<CoffreAnneeVue> annees);
    const QList<CoffreAnneeVue>& annees() const { return annees_; }
    void setLectureSeule(bool lectureSeule);
    bool lectureSeule() const { return lectureSeule_; }
    void setLibelleAjout(const QString& libelle);
    void setPadding(QMargins padding);
    // Periods shown open, without a toggle (the vault of the publisher's books).
    void setPeriodesToujoursOuvertes(bool toujours);
    // The years the user opened before (none: the first one, until a toggle), for a caller that
    // builds the explorer again and keeps what was open.
    void setAnneesOuvertes(std::optional<QSet<int>> ouvertes);

    // The open years: the first one until the first toggle, then the ones the user opened.
    QSet<int> anneesOuvertes() const;
    const QSet<QString>& periodesOuvertes() const { return periodesOuvertes_; }
    void basculerAnnee(int annee);
    void basculerPeriode(const QString& cle);

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The cards are built as the explorer is first polished, once its caller has set what it
    // shows; until then a change only records itself.
    void rebuildIfBuilt();
    void rebuild();
    QWidget* buildYear(const CoffreAnneeVue& annee, bool open);
    QWidget* buildPeriod(const CoffrePeriodeVue& periode, QWidget* parent);
    QWidget* buildPeriodBody(const CoffrePeriodeVue& periode, QWidget* card);
    // The periods of an open year, each built as it comes near the view.
    QList<LazyColumn::Entry> periodEntries(const CoffreAnneeVue& annee);
    const CoffrePeriodeVue& periodeAt(int annee, qsizetype index) const;
    QWidget* buildFigures(const CoffrePeriodeVue& periode, QWidget* body);
    // Replaces the figures of the shown periods when nothing else differs from `before`; false
    // when the cards must be built again.
    bool followFigures(const QList<CoffreAnneeVue>& before);

    QList<CoffreAnneeVue> annees_;
    QPointer<QWidget> entete_;
    QPointer<QWidget> vide_;
    CoffreActions actions_;
    bool lectureSeule_ = false;
    bool periodesToujoursOuvertes_ = false;
    QString libelleAjout_ = QStringLiteral("Ajouter une pièce");
    std::optional<QSet<int>> ouvertes_;  // not stored until the first toggle
    QSet<QString> periodesOuvertes_;
    QScrollArea* scroll_;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    // The figures of each shown period, by its key (none where the period shows no figures).
    QHash<QString, QPointer<QWidget>> figures_;
    // The periods of open years built so far (the others are built as they come near the view).
    QSet<QString> builtPeriods_;
    // The height periods were seen to take, for those not built yet.
    std::shared_ptr<LazyRowHeights> periodHeights_;
    bool built_ = false;
};

}  // namespace tavik
