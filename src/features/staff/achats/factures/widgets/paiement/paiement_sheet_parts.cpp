/*
 * Supplies the pieces payment sheets are assembled from: the rounded card with its header,
 * scrolling body and footer, the text, date and notes fields, a tinted note, and small input
 * checks. The card leaves its body and footer layouts empty, to be filled by the sheet built on
 * it. The date field never edits its own text: it emits a signal and leaves the choice of a date
 * to whoever listens. The checks report the problem to the user themselves, so a caller only has
 * to stop when one fails.
 */
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"

#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "shared/components/kit_icon.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The header and footer sit outside the scroll area, so the title, the close button and the
// actions stay visible while a long body scrolls. The object name is also the prefix of the
// children's names: "x" gives "xTitre", "xSousTitre" and "xFermer".
PaiementSheetCard::PaiementSheetCard(const QString& objectName, int largeur, QWidget* parent)
    : QWidget(parent), largeur_(largeur) {
    setObjectName(objectName);
    setMaximumWidth(largeur);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s20, space::s18, space::s20, space::s16);
    outer->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s8);
    auto* titres = new QVBoxLayout;
    titres->setSpacing(space::s2);
    titre_ = new WrapLabel(this);
    titre_->setObjectName(objectName + u"Titre"_s);
    titre_->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(titre_);
    titres->addWidget(titre_);
    sousTitre_ = new WrapLabel(this);
    sousTitre_->setObjectName(objectName + u"SousTitre"_s);
    sousTitre_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(sousTitre_);
    titres->addWidget(sousTitre_);
    header->addLayout(titres, 1);
    fermer_ = new QToolButton(this);
    fermer_->setObjectName(objectName + u"Fermer"_s);
    fermer_->setAutoRaise(true);
    fermer_->setToolTip(u"Fermer"_s);
    fermer_->setAccessibleName(u"Fermer"_s);
    fermer_->setIcon(kitIconForButton(KitIcon::close, 20, c.textSecondary, c.textTertiary));
    header->addWidget(fermer_, 0, Qt::AlignTop);
    outer->addLayout(header);
    auto* scroll = new FittingScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    scroll->setWidget(content);
    // This has to follow setWidget, which turns the background fill on. With the viewport's fill
    // off too, the surface painted by the card shows through.
    content->setAutoFillBackground(false);
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(space::s14);
    outer->addWidget(scroll, 1);
    pied_ = new QVBoxLayout;
    pied_->setSpacing(space::s8);
    outer->addLayout(pied_);
}

// The width is the fixed one given at construction, whatever the content asks for; only the height
// follows the layout. A card built with 420 whose content would like 600 still hints 420.
QSize PaiementSheetCard::sizeHint() const {
    return {largeur_, QWidget::sizeHint().height()};
}

void PaiementSheetCard::setTitres(const QString& titre, const QString& sousTitre) {
    titre_->setText(titre);
    sousTitre_->setText(sousTitre);
}

void PaiementSheetCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    addRounded(path, QRectF(rect()), radius::block);
    painter.fillPath(path, colors(this).surface);
}

namespace {

// Shared by the plain text field and the date field so that both keep the same look, caption and
// spacing.
KitTextField::Config champConfig(const QString& label, const QString& indication, int longueurMax,
                                 const QString& objectName) {
    return {.label = label,
            .objectName = objectName,
            .maxLength = longueurMax,
            .placeholder = indication,
            .look = KitTextField::Look::standard,
            .caption = KitTextField::Caption::small,
            .spacing = 4};
}

}  // namespace

KitTextField* newChampTexte(const QString& label, const QString& indication, int longueurMax,
                            const QString& objectName, QWidget* parent) {
    return new KitTextField(champConfig(label, indication, longueurMax, objectName), parent);
}

// The line is read-only, so its text changes only through code. A click on the field or on the
// calendar icon emits demande.
ChampDate::ChampDate(const QString& label, const QString& objectName, QWidget* parent)
    : KitTextField(champConfig(label, QString(), 0, objectName), parent) {
    const AppColors& c = colors(this);
    lineEdit()->setReadOnly(true);
    edit()->setCursor(Qt::PointingHandCursor);
    QAction* calendrier =
        lineEdit()->addAction(kitIconForButton(KitIcon::calendar, 18, c.textSecondary, c.textTertiary),
                              QLineEdit::TrailingPosition);
    calendrier->setText(u"Choisir une date"_s);
    connect(calendrier, &QAction::triggered, this, [this] {
        if (edit()->isEnabled()) {
            Q_EMIT demande();
        }
    });
    edit()->installEventFilter(this);
}

bool ChampDate::eventFilter(QObject* watched, QEvent* event) {
    // Reacts on release and consumes the event, so the line edit does not handle it as well. The
    // icon is a separate child widget whose clicks arrive through the action instead, hence one
    // signal per click.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && edit()->isEnabled()) {
        Q_EMIT demande();
        return true;
    }
    return KitTextField::eventFilter(watched, event);
}

KitTextField* newChampNotes(const QString& label, const QString& indication, int longueurMax, int lignes,
                            const QString& objectName, QWidget* parent) {
    auto* champ = new KitTextField({.label = label,
                                    .objectName = objectName,
                                    .maxLines = lignes,
                                    .maxLength = longueurMax,
                                    .counter = KitTextField::Counter::hidden,
                                    .placeholder = indication,
                                    .look = KitTextField::Look::standard,
                                    .caption = KitTextField::Caption::small,
                                    .spacing = 4,
                                    // Its lines all show, however few it holds.
                                    .fixedLinesMargin = 18},
                                   parent);
    return champ;
}

NoteTeintee::NoteTeintee(const QString& texte, const QColor& ton, const QColor& couleurTexte, QWidget* parent)
    : WrapLabel(texte, parent), ton_(ton) {
    setWordWrap(true);
    setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    textStyles(this).bodySmall.withColor(couleurTexte).applyTo(this);
}

// The inner block ends the painter before the base class paints, because a widget accepts only one
// active painter at a time. The tint goes first so that the text lands on top of it.
void NoteTeintee::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        addRounded(path, QRectF(rect()), radius::chip);
        painter.fillPath(path, withOpacity(ton_, 0.12));
    }
    WrapLabel::paintEvent(event);
}

// Returns a value only when the text parses and is above zero, and writes the matching error on
// the field otherwise. A parsed 0 or -5 gets the second message; 12.5 clears an earlier error and
// is returned as parsed.
std::optional<double> montantPositifSaisi(KitTextField* champ) {
    const std::optional<double> montant = montantSaisi(champ->text());
    if (!montant) {
        champ->setError(u"Montant invalide"_s);
        return std::nullopt;
    }
    if (*montant <= 0) {
        champ->setError(u"Le montant doit être supérieur à 0"_s);
        return std::nullopt;
    }
    champ->setError(std::nullopt);
    return montant;
}

// Tests only that the id is not empty, and shows the toast itself when it is.
bool restoConnu(const QString& restoId, QWidget* sheet) {
    if (restoId.isEmpty()) {
        Toast::error(sheet, u"Erreur"_s, u"Resto non trouvé."_s);
        return false;
    }
    return true;
}

// Makes blank input count as absent: "  " gives nothing, " abc " gives "abc".
std::optional<QString> texteOuRien(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

// Each call makes a new random key of 36 characters, hyphens included. To repeat a request under
// the same key, the caller must keep the first one rather than call again.
QString nouvelleCleIdempotence() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace tavik::achats
