#pragma once

// The accounting exports of the current establishment: a fiscal year and a period (the whole
// fiscal year or one month), what the FEC of that period holds, and one download per document
// (FEC, sales and purchase journals, VAT recap, CA3 pre-fill), plus the month's accounting pack
// for the owner. Every file is built by the server; the page names it and opens it with the
// system, or offers to save it when it cannot be opened.

#include "features/staff/comptabilite/models/fec_export.h"
#include "features/staff/comptabilite/utils/ca3_periode_options.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class Spinner;
}

namespace tavik::comptabilite {

enum class ExportKind { fec, journalVentes, journalAchats, recapTva, ca3 };

class ExportComptaPage : public QWidget {
    Q_OBJECT
  public:
    explicit ExportComptaPage(Scope scope, QWidget* parent = nullptr);

    // What the page shows, recomputed from the choices and the fiscal years at each build.
    struct Selection {
        QString dateDebut;
        QString dateFin;
        std::optional<FecExercice> exercice;
        QList<FecExercice> exercices;
        QString periode;
    };
    Selection selection();

    // What picking an entry of "EXERCICE" or "PÉRIODE" does.
    void chooseExercice(const QString& id);
    void choosePeriode(const QString& valeur);
    bool packEnCours() const { return packEnCours_; }
    // Whether the summary of the selection is shown (not its loading shape, nor an error).
    bool resumeAffiche() const { return resumeAffiche_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void rebuild();
    void listenToSummary();
    void renderContent();
    void remplacer(QWidget* vue);
    QList<FecExercice> exercicesLisibles() const;
    QString periodeChoisie();
    QList<Ca3PeriodeOption> optionsOffertes(const Selection& s);
    QString periodeLabel(const Selection& s);
    bool exerciceEntier(const Selection& s) const;

    QWidget* corps(const FecSummary& summary, bool squelette);
    QWidget* barreTitre(QWidget* parent);
    QWidget* barreControles(const Selection& s, QWidget* parent);
    QWidget* cartes(const Selection& s, const FecSummary& summary, QWidget* parent);
    QWidget* tableDocuments(const Selection& s, QWidget* parent);
    QWidget* actionDocument(ExportKind kind, const Selection& s, QWidget* parent);
    QWidget* vueErreur();
    void toasterErreurSummary(const std::exception_ptr& erreur);
    void refreshPack();

    QCoro::Task<> download(ExportKind kind);
    QCoro::Task<> downloadPack();

    Scope scope_;
    QList<Ca3PeriodeOption> optionsMois_;
    std::optional<QString> exerciceChoisi_;
    std::optional<QString> periode_;
    bool packEnCours_ = false;
    bool resumeAffiche_ = false;
    std::optional<QString> restoId_;
    std::optional<AsyncValue<QList<FecExercice>>> exercices_;
    std::optional<AsyncValue<FecSummary>> summary_;
    QString cleSummary_;
    std::exception_ptr dernierToast_;
    QVBoxLayout* racine_ = nullptr;
    QPointer<QWidget> vue_;
    QPointer<QPushButton> boutonPack_;
    QPointer<Spinner> spinnerPack_;
    ProviderSubscription abonnementExercices_;
    ProviderSubscription abonnementSummary_;
};

}  // namespace tavik::comptabilite
