/*
 * Lays out a chooser as one column: title, extras, list zone, footer. The list zone holds a single
 * content widget at a time, and the loading, error, empty and choices states each build a new one
 * and pass it to setContenu, which retires the previous one. A new frame starts in the loading
 * state, so a chooser can open it first and fill it when its data arrives. Rows paint themselves
 * and report clicks through the callbacks given with each choice.
 */
#include "features/staff/achats/factures/widgets/pickers/saisie_picker_frame.h"

#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

SaisiePickerRow::SaisiePickerRow(Contenu contenu, QWidget* parent)
    : QAbstractButton(parent), contenu_(std::move(contenu)) {
    setObjectName(u"saisiePickerRow"_s);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(contenu_.titre);
    // The row draws its text itself and has no child labels, so its state and texts are exposed as
    // properties, and the accessible name is set by hand.
    setProperty("actuel", contenu_.actuel);
    QStringList textes{contenu_.titre};
    if (!contenu_.sousTitre.isEmpty()) {
        textes << contenu_.sousTitre;
    }
    setProperty("shownTexts", textes);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The vertical policy is Fixed, so this height is exact: 44 for a title alone, 56 with a subtitle.
// The width of 240 is only a preference, as the row expands sideways.
QSize SaisiePickerRow::sizeHint() const {
    return {240, contenu_.sousTitre.isEmpty() ? 44 : 56};
}

void SaisiePickerRow::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (contenu_.actuel || underMouse()) {
        QPainterPath fond;
        // Two pixels are left out above and below, so two neighbouring backgrounds stay 4 pixels
        // apart although the list has no spacing.
        addRounded(fond, QRectF(rect()).adjusted(0, 2, 0, -2), radius::chip);
        painter.fillPath(fond, contenu_.actuel ? withOpacity(c.primary, 0.10) : c.surfaceMuted);
    }
    int gauche = 12;
    if (contenu_.icone) {
        paintKitIcon(painter, *contenu_.icone, QRectF(gauche, (height() - 20) / 2.0, 20, 20),
                     c.textSecondary);
        gauche += 32;
    }
    // Reserves room for the check mark, or just the margin. In a row 300 wide with an icon and a
    // mark, the text starts at 44 and is 300 - 44 - 40 = 216 wide, ending at 260; the mark is
    // drawn from 268 to 288.
    const int droite = contenu_.coche ? 40 : 12;
    const QRect zone(gauche, 0, width() - gauche - droite, height());
    const QFont fontTitre = t.bodyMedium.weight(contenu_.actuel ? 700 : 500).font();
    painter.setPen(isEnabled() ? c.textPrimary : c.textSecondary);
    // Measured with the very font that is painted, since the current choice is bolder and has to
    // be elided sooner.
    const QFontMetrics mesure(fontTitre);
    if (contenu_.sousTitre.isEmpty()) {
        paintText(painter, fontTitre, zone, Qt::AlignVCenter | Qt::AlignLeft,
                  mesure.elidedText(contenu_.titre, Qt::ElideRight, zone.width()));
    } else {
        // The two lines meet around the middle of the row. At a height of 56 the title box runs
        // from 8 to 28 and is aligned to its bottom, while the subtitle box runs from 30 to 48 and
        // is aligned to its top.
        const QRect haut(zone.left(), 8, zone.width(), height() / 2 - 8);
        paintText(painter, fontTitre, haut, Qt::AlignBottom | Qt::AlignLeft,
                  mesure.elidedText(contenu_.titre, Qt::ElideRight, zone.width()));
        const QFont fontSous = t.bodySmall.font();
        painter.setPen(c.textSecondary);
        const QRect bas(zone.left(), height() / 2 + 2, zone.width(), height() / 2 - 10);
        paintText(painter, fontSous, bas, Qt::AlignTop | Qt::AlignLeft,
                  QFontMetrics(fontSous).elidedText(contenu_.sousTitre, Qt::ElideRight, zone.width()));
    }
    if (contenu_.coche) {
        paintKitIcon(painter, KitIcon::check, QRectF(width() - 32, (height() - 20) / 2.0, 20, 20), c.primary);
    }
}

SaisiePickerFrame::SaisiePickerFrame(const QString& titre, int hauteurMax, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"saisiePickerFrame"_s);
    setMaximumSize(kLargeurMax, hauteurMax);
    // The frame's one style sheet: the card's surface shows behind the list.
    setStyleSheet(u"QScrollArea#saisiePickerListe { background: transparent; }"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    colonne_ = new QVBoxLayout(this);
    colonne_->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    colonne_->setSpacing(space::s10);
    auto* tete = new QHBoxLayout;
    auto* libelle = new WrapLabel(titre, this);
    libelle->setObjectName(u"saisiePickerTitre"_s);
    libelle->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(libelle);
    tete->addWidget(libelle, 1);
    auto* fermer = new IconButton(KitIcon::close, u"Fermer"_s, this);
    fermer->setObjectName(u"saisiePickerFermer"_s);
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    tete->addWidget(fermer, 0, Qt::AlignTop);
    colonne_->addLayout(tete);
    // The add methods find their place by looking up zoneListe_ in colonne_, so it has to be in
    // the column before any of them is called. Its stretch of 1 gives the list the height the
    // other parts leave.
    zoneListe_ = new QVBoxLayout;
    zoneListe_->setSpacing(0);
    colonne_->addLayout(zoneListe_, 1);
    showLoading();
}

// Inserting just before the list zone pushes it down by one, which keeps additions in call order:
// with the title at 0 and the list at 1, a first note goes to 1 and a second to 2.
void SaisiePickerFrame::addNote(const QString& texte) {
    auto* note = new WrapLabel(texte, this);
    note->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(note);
    colonne_->insertWidget(colonne_->indexOf(zoneListe_), note);
}

QLineEdit* SaisiePickerFrame::addSearch(const QString& indication,
                                        std::function<void(const QString&)> onChange) {
    // The choices are all loaded: the list follows each letter typed.
    auto* champ = new ListSearchField(indication, QString(), nullptr, onChange, nullptr,
                                      ListSearchOptions::pickerSearch(), this);
    champ->edit()->setObjectName(u"saisiePickerRecherche"_s);
    colonne_->insertWidget(colonne_->indexOf(zoneListe_), champ);
    return champ->edit();
}

// Adds two widgets, the tile and a one-pixel divider under it, so the list zone moves down by two.
// The tile highlights the current state but never shows a check mark, because coche is left at
// false.
SaisiePickerRow* SaisiePickerFrame::addNoneTile(KitIcon icone, const QString& titre, const QString& sousTitre,
                                                bool actuel, std::function<void()> onTap) {
    auto* tuile =
        new SaisiePickerRow({.titre = titre, .sousTitre = sousTitre, .actuel = actuel, .icone = icone}, this);
    // Replaces the name set by the row's constructor, so this tile can be told apart from the
    // choices in the list.
    tuile->setObjectName(u"saisiePickerAucun"_s);
    connect(tuile, &QAbstractButton::clicked, this, std::move(onTap));
    const int position = colonne_->indexOf(zoneListe_);
    colonne_->insertWidget(position, tuile);
    auto* filet = new QWidget(this);
    filet->setFixedHeight(1);
    filet->setAutoFillBackground(true);
    // The divider is coloured through its palette, which autoFillBackground paints, and needs no
    // style sheet of its own.
    QPalette palette = filet->palette();
    palette.setColor(QPalette::Window, colors(this).divider);
    filet->setPalette(palette);
    colonne_->insertWidget(position + 1, filet);
    return tuile;
}

// Appended after the list zone, so several footers stack in call order. The frame becomes the
// widget's parent and destroys it with itself.
void SaisiePickerFrame::addFooter(QWidget* widget) {
    widget->setParent(this);
    colonne_->addWidget(widget);
}

// Replaces what the list zone shows and takes ownership of contenu. The old widget is hidden at
// once, so it takes no room in the layout, but is deleted later: the call may come from a click on
// a button or row inside it, whose signal is still being delivered.
void SaisiePickerFrame::setContenu(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    contenu->setParent(this);
    zoneListe_->addWidget(contenu, 1);
    // Needed because a widget given a new parent is hidden, and the frame may already be on
    // screen.
    contenu->show();
    contenu_ = contenu;
}

void SaisiePickerFrame::showLoading() {
    auto* zone = new QWidget;
    zone->setObjectName(u"saisiePickerChargement"_s);
    // Keeps the zone from shrinking to the 24-pixel spinner.
    zone->setMinimumHeight(80);
    auto* centre = new QVBoxLayout(zone);
    auto* spinner = new Spinner(24, 2.0, zone);
    spinner->setColor(colors(this).primary);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    setContenu(zone);
}

void SaisiePickerFrame::showError(const QString& texte, std::function<void()> reessayer) {
    auto* zone = new QWidget;
    zone->setObjectName(u"saisiePickerErreur"_s);
    auto* centre = new QVBoxLayout(zone);
    centre->setContentsMargins(0, space::s16, 0, space::s16);
    centre->setSpacing(space::s10);
    auto* message = new WrapLabel(texte, zone);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(message);
    centre->addWidget(message);
    auto* bouton = new QPushButton(u"Réessayer"_s, zone);
    bouton->setObjectName(u"saisiePickerReessayer"_s);
    TavikButtonStyles::standard().applyTo(bouton, ButtonKind::outlined);
    // reessayer must hold a function, as it is called without a check. With zone as the context,
    // the connection ends when the error is replaced.
    connect(bouton, &QPushButton::clicked, zone, std::move(reessayer));
    centre->addWidget(bouton, 0, Qt::AlignCenter);
    centre->addStretch(1);
    setContenu(zone);
}

void SaisiePickerFrame::showEmpty(const QString& texte) {
    auto* zone = new QWidget;
    zone->setObjectName(u"saisiePickerVide"_s);
    auto* centre = new QVBoxLayout(zone);
    centre->setContentsMargins(0, space::s16, 0, space::s16);
    auto* message = new WrapLabel(texte, zone);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(message);
    centre->addWidget(message);
    centre->addStretch(1);
    setContenu(zone);
}

// Builds all the rows anew on each call, so no row pointer should be kept from one call to the
// next. An empty list leaves the zone blank without a message; showEmpty is the call for that
// case.
void SaisiePickerFrame::showChoices(const QList<Choix>& choix) {
    auto* defilement = verticalScrollArea();
    // The frame's style sheet selects the scroll area by this name, so renaming it here alone
    // would lose the transparent background.
    defilement->setObjectName(u"saisiePickerListe"_s);
    defilement->viewport()->setAutoFillBackground(false);
    setContenu(defilement);
    auto* lignes = new QWidget;
    lignes->setAutoFillBackground(false);
    defilement->setWidget(lignes);
    auto* colonne = new QVBoxLayout(lignes);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    for (const Choix& un : choix) {
        auto* ligne = new SaisiePickerRow(un.contenu, lignes);
        // Each onTap is connected as it stands and must hold a function. The connection goes away
        // with its row when the list is replaced.
        connect(ligne, &QAbstractButton::clicked, this, un.onTap);
        colonne->addWidget(ligne);
    }
    // Takes up the height left under a short list, so the rows stay together at the top.
    colonne->addStretch(1);
}

void SaisiePickerFrame::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // Drawn half a pixel inside the edges so that the one-pixel border is sharp and not clipped.
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
    painter.fillPath(forme, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(forme);
}

}  // namespace tavik::achats
