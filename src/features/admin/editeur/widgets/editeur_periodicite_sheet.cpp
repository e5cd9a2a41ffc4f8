#include "features/admin/editeur/widgets/editeur_periodicite_sheet.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include "shared/widgets/kit_drop_down.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

EditeurPeriodiciteSheet::EditeurPeriodiciteSheet(QDate aujourdhui, QWidget* parent)
    : QWidget(parent), dateEffet_(aujourdhui) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurPeriodiciteSheet"_s);
    setMaximumWidth(kLargeurMax);
    QVBoxLayout* colonne = colonneDefilanteSheet(this);
    QWidget* corps = colonne->parentWidget();
    colonne->setSpacing(space::s14);
    colonne->addWidget(texteEditeur(u"Déclarer une périodicité"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(u"Tavik n’a jamais basculé seul : c’est vous qui déclarez la fréquence en "
                     "vigueur, à compter d’une date. Les périodes déjà déposées ne sont pas "
                     "touchées."_s,
                     EditeurStyleTexte::corps, corps, true));
    frequence_ = new EditeurSelecteur(u"Fréquence déclarative"_s, std::nullopt, corps);
    frequence_->liste()->setObjectName(u"editeurPeriodiciteFrequence"_s);
    frequence_->setEntrees({{u"Mensuelle"_s, editeurWire(EditeurFrequenceTva::mensuelle)},
                            {u"Trimestrielle"_s, editeurWire(EditeurFrequenceTva::trimestrielle)}},
                           editeurWire(choix_));
    connect(frequence_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        choix_ = editeurDepuisWire<EditeurFrequenceTva>(v.toString()).value_or(choix_);
    });
    colonne->addWidget(frequence_);
    boutonDate_ = boutonEditeur(corps, QString(), ButtonKind::outlined, KitIcon::calendar,
                                u"editeurPeriodiciteDate"_s, [this] { chooseDate(); });
    colonne->addWidget(boutonDate_, 0, Qt::AlignLeft);
    majDate();
    motif_ = new KitTextField(
        editeurFieldConfig({.label = u"Motif (facultatif)"_s,
                            .maxLines = 2,
                            .maxLength = 2000,
                            .help = u"Trace de la décision : « TVA brute annuelle passée au-dessus de "
                                    "4 000 € », « courrier du SIE du … »."_s,
                            .counterFrom = 1800}),
        corps);
    motif_->setObjectName(u"editeurPeriodiciteMotif"_s);
    colonne->addWidget(motif_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Déclarer"_s;
    pied.onPrimary = [this] {
        const QString motif = motif_->text().trimmed();
        closeTavikModal(
            this, EditeurPeriodiciteSaisie{choix_, dateEffet_,
                                           motif.isEmpty() ? std::nullopt : std::optional<QString>(motif)});
    };
    pied.cancelLabel = u"Annuler"_s;
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
}

void EditeurPeriodiciteSheet::majDate() {
    boutonDate_->setText(u"Date d’effet : "_s + formatDateNumeriqueFr(dateEffet_));
}

void EditeurPeriodiciteSheet::chooseDate() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurPeriodiciteSheet> vivant(this);
        DayPickerTexts textes;
        textes.help = u"Date d’effet de la nouvelle périodicité"_s;
        const int annee = dateEffet_.year();
        auto choix = showDayPicker(this, dateEffet_, QDate(annee - 5, 1, 1), QDate(annee + 5, 1, 1), textes);
        const std::optional<QDate> date = co_await choix;
        if (vivant && date) {
            dateEffet_ = *date;
            majDate();
        }
    });
}

QSize EditeurPeriodiciteSheet::sizeHint() const {
    return {kLargeurMax, QWidget::sizeHint().height()};
}

void EditeurPeriodiciteSheet::paintEvent(QPaintEvent*) {
    paintSheetCard(this);
}

}  // namespace tavik::editeur
