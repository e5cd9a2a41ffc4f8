/*
 * An amount field followed by a euro sign, whose validator passes each edit through
 * montantSaisiNettoye() and either refuses it or puts the cleaned text in its place.
 */
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"

#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "shared/components/kit_text_field.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace tavik::achats {

QValidator::State MontantDeuxDecimalesFormatter::validate(QString& input, int& pos) const {
    // Refused: the line edit keeps its previous text.
    const std::optional<QString> nettoye = montantSaisiNettoye(input);
    if (!nettoye) {
        return Invalid;
    }
    // The text and the cursor are touched only when cleaning changed something. Otherwise an edit
    // in the middle of the amount would send the cursor to the end.
    if (*nettoye != input) {
        input = *nettoye;
        pos = int(input.size());
    }
    return Acceptable;
}

ChampMontant::ChampMontant(const QString& nom, QWidget* parent) : QWidget(parent) {
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(space::s6);
    auto* editField =
        new KitTextField({.objectName = nom, .look = KitTextField::Look::standard, .bareEdit = true}, this);
    edit_ = editField->lineEdit();
    // setValidator() does not take ownership, so the line edit is made the parent and deletes it.
    edit_->setValidator(new MontantDeuxDecimalesFormatter(edit_));
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit_->setMinimumWidth(60);
    rangee->addWidget(editField, 1);
    auto* euro = new QLabel(u"€"_s, this);
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(euro);
    rangee->addWidget(euro);
}

void ChampMontant::setTexte(const QString& texte) {
    // setText() moves the cursor to the end even for an equal text, so writing back what the user
    // is typing must do nothing.
    if (edit_->text() != texte) {
        edit_->setText(texte);
    }
}

QString ChampMontant::texte() const {
    return edit_->text();
}

void ChampMontant::setLectureSeule(bool lectureSeule) {
    edit_->setReadOnly(lectureSeule);
    // Read-only alone would still let the field take the focus by Tab or click.
    edit_->setFocusPolicy(lectureSeule ? Qt::NoFocus : Qt::StrongFocus);
    edit_->setCursor(lectureSeule ? Qt::ArrowCursor : Qt::IBeamCursor);
}

}  // namespace tavik::achats
