#pragma once

// The form in which a user asks the server to build and seal the archive of one period: a closed
// month, quarter or year, or a free range of days. It closes with true once the server answered
// with the new archive, with false when cancelled; the request is never sent twice.

#include "features/staff/comptabilite/archives/models/archive_comptable.h"
#include "features/staff/comptabilite/utils/ca3_periode_options.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::comptabilite {

// The first option, newest first, whose period has no archive of `type` sealed or being built
// among `archives`; none when every one has.
std::optional<QString> premiereOptionSansArchive(TypeArchive type, const QList<Ca3PeriodeOption>& options,
                                                 const QList<ArchiveComptable>& archives);

class GenererArchiveSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 520;
    // How many of the establishment's archives are read to choose a period not yet archived.
    static constexpr qint64 kArchivesLues = 100;

    GenererArchiveSheet(Scope scope, QString restoId, QWidget* parent = nullptr);

    TypeArchive type() const { return type_; }
    bool enCours() const { return enCours_; }
    std::optional<QString> erreur() const { return erreur_; }
    std::optional<QString> moisChoisi() const { return mois_; }
    std::optional<QString> trimestreChoisi() const { return trimestre_; }
    std::optional<QString> anneeChoisie() const { return annee_; }
    std::optional<QDate> debutLibre() const { return debut_; }
    std::optional<QDate> finLibre() const { return fin_; }

    void chooseType(TypeArchive type);
    // A free period, as the date-range picker gives it.
    void chooseFreePeriode(const QDate& debut, const QDate& fin);
    // Checks the choice and, when it holds, sends the request.
    void soumettre();

  private:
    // The first message that stops the submission, or none.
    std::optional<QString> valider() const;
    QCoro::Task<> send();
    // Once the establishment's archives are read: each list the user has not picked in moves to
    // its first period without an archive.
    QCoro::Task<> preselectUnarchived();
    QCoro::Task<> openCalendar();
    void setErreur(std::optional<QString> erreur);
    void refresh();
    QWidget* champListe(const QString& etiquette, KitDropDown*& liste, const QList<Ca3PeriodeOption>& options,
                        std::optional<QString>& choix, bool& touche, const QString& texteVide);

    Scope scope_;
    QString restoId_;
    TypeArchive type_ = TypeArchive::mensuelle;
    QList<Ca3PeriodeOption> optionsMois_;
    QList<Ca3PeriodeOption> optionsTrimestres_;
    QList<Ca3PeriodeOption> optionsAnnees_;
    std::optional<QString> mois_;
    std::optional<QString> trimestre_;
    std::optional<QString> annee_;
    bool moisTouche_ = false;
    bool trimestreTouche_ = false;
    bool anneeTouche_ = false;
    std::optional<QDate> debut_;
    std::optional<QDate> fin_;
    bool enCours_ = false;
    std::optional<QString> erreur_;

    KitDropDown* granularite_;
    QStackedWidget* champs_;
    KitDropDown* listeMois_ = nullptr;
    KitDropDown* listeTrimestres_ = nullptr;
    KitDropDown* listeAnnees_ = nullptr;
    QPushButton* boiteLibre_;
    QLabel* texteLibre_;
    QWidget* cadreErreur_;
    QLabel* texteErreur_;
    TavikSheetFooter* pied_;
};

// Opens the sheet as a centred dialog; true once an archive was asked for and accepted, false
// when cancelled, none when closed by a tap outside.
QCoro::Task<std::optional<bool>> showGenererArchive(Scope scope, QWidget* context, QString restoId);

}  // namespace tavik::comptabilite
