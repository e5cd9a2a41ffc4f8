/*
 * Shows five read-only fields and keeps the supplier so that IBAN and BIC can switch between clear
 * and masked text at will. The constructor creates the labels through field(), then fills them
 * through setFournisseur(). Eye clicks, setRevealed() and setFournisseur() all end in
 * refreshMasks(), the one place that writes the two maskable texts and their icons. The visibility
 * flags are separate from the supplier, so new data leaves them untouched.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_infos_pro_card.h"

#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Replaces only an absent value; a present but empty string comes back empty.
QString orNonPrecise(const std::optional<QString>& value) {
    return value.value_or(u"Non précisé"_s);
}

// Every character but the blanks hidden, so the masked value keeps its groups (and wraps).
QString masked(const QString& text) {
    // Works on a copy, so the caller's string stays clear. For example "AB12 34" becomes four
    // bullets, a space and two bullets.
    QString out = text;
    for (QChar& c : out) {
        if (!c.isSpace()) {
            c = QChar(0x2022);
        }
    }
    return out;
}

}  // namespace

FournisseurInfosProCard::FournisseurInfosProCard(const Fournisseur& fournisseur, QWidget* parent)
    : QWidget(parent), fournisseur_(fournisseur) {
    setObjectName(u"fournisseurInfosProCard"_s);
    const AppColors& c = colors(this);
    // Installed on the card at once because field() reaches it through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s14);
    auto* title = new QLabel(u"Informations professionnelles"_s, this);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    // Each field() call appends to the column, so the order of the calls is the order on screen.
    iban_ = field(u"IBAN"_s, u"proIban"_s, &ibanEye_);
    bic_ = field(u"BIC"_s, u"proBic"_s, &bicEye_);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette p = divider->palette();
    p.setColor(QPalette::Window, c.divider);
    divider->setPalette(p);
    column->addWidget(divider);
    siret_ = field(u"SIRET"_s, u"proSiret"_s, nullptr);
    tva_ = field(u"TVA INTRA COMMUNAUTAIRE"_s, u"proTva"_s, nullptr);
    rcs_ = field(u"RCS"_s, u"proRcs"_s, nullptr);
    connect(ibanEye_, &QToolButton::clicked, this, [this] {
        ibanVisible_ = !ibanVisible_;
        refreshMasks();
    });
    connect(bicEye_, &QToolButton::clicked, this, [this] {
        bicVisible_ = !bicVisible_;
        refreshMasks();
    });
    // Comes last: it writes to all the labels and both eye buttons, which must exist by now.
    setFournisseur(fournisseur);
}

// Appends a caption and its value box to the column and returns the label, still without text.
// When `toggle` is not null, an eye button is added beside the box and handed back through it;
// null means the field is never masked.
QLabel* FournisseurInfosProCard::field(const QString& label, const QString& objectName, IconButton** toggle) {
    const AppColors& c = colors(this);
    auto* caption = new QLabel(label, this);
    textStyles(this).labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
    layout()->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s6);
    // A read-only value in a filled box: wrapped rather than cut on a phone.
    auto* value = new WrapLabel(this);
    value->setObjectName(objectName);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setMinimumHeight(36);
    value->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
    value->setAutoFillBackground(true);
    QPalette p = value->palette();
    p.setColor(QPalette::Window, c.surfaceMuted);
    value->setPalette(p);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(value);
    row->addWidget(value, 1);
    if (toggle) {
        *toggle = new IconButton(KitIcon::eyeOff, u"Afficher"_s, this);
        (*toggle)->setObjectName(objectName + u"Eye"_s);
        row->addWidget(*toggle, 0, Qt::AlignTop);
    }
    // The cast is needed because addLayout() belongs to box layouts, not to QLayout; it holds
    // since the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    return value;
}

void FournisseurInfosProCard::setFournisseur(const Fournisseur& fournisseur) {
    fournisseur_ = fournisseur;
    siret_->setText(orNonPrecise(fournisseur.siret));
    tva_->setText(orNonPrecise(fournisseur.tvaIntraCommunautaire));
    rcs_->setText(orNonPrecise(fournisseur.rcs));
    refreshMasks();
}

// Sets both flags before a single refresh. Together with ibanVisible() and bicVisible() it lets
// the state be carried from one card to another.
void FournisseurInfosProCard::setRevealed(bool iban, bool bic) {
    ibanVisible_ = iban;
    bicVisible_ = bic;
    refreshMasks();
}

void FournisseurInfosProCard::refreshMasks() {
    const QString iban = orNonPrecise(fournisseur_.iban);
    const QString bic = orNonPrecise(fournisseur_.bic);
    // The label receives the bullets themselves, so selecting a hidden value copies no clear text.
    // The text for a missing value is masked as well: "Non précisé" shows as 3 bullets, a space
    // and 7 bullets until revealed.
    iban_->setText(ibanVisible_ ? iban : masked(iban));
    bic_->setText(bicVisible_ ? bic : masked(bic));
    ibanEye_->setIconKind(ibanVisible_ ? KitIcon::eye : KitIcon::eyeOff);
    bicEye_->setIconKind(bicVisible_ ? KitIcon::eye : KitIcon::eyeOff);
}

void FournisseurInfosProCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    // The half pixel inset keeps the 1 wide outline inside the widget: on a 200 wide card the path
    // runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::sheet);
}

}  // namespace tavik::achats
