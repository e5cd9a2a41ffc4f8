/*
 * Shows a help dialog on the VAT return: a title row, a list of bulleted points, a closing note
 * and a confirm button, laid out in a scroll area over a rounded card painted by hand. The
 * constructor builds everything once and keeps the content widget, whose layout is measured later
 * to give the dialog its height. The content is transparent, so the card painted behind it shows
 * through. The cross and the confirm button both close the modal without a result, which resumes
 * the coroutine that opened it.
 */
#include "features/staff/comptabilite/sheets/info_comprendre_tva_sheet.h"

#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// One entry per bullet, in display order. Adjacent literals with no comma between them are joined
// into one string, so a lost comma would merge two points into a single bullet without any error.
const QStringList kPointsTva{
    u"Tavik calcule votre TVA sur la période choisie à partir des opérations enregistrées dans l'application."_s,
    u"TVA à payer = TVA collectée (ventes) − TVA déductible (achats validés)."_s,
    u"Un résultat négatif est un crédit de TVA reportable."_s,
    u"Le calcul ne couvre pas les opérations non saisies (loyer, énergie, honoraires…) : ajoutez-les pour "
    u"une "
    u"déclaration exacte."_s,
    u"Le calcul CA3 concerne le régime réel normal (déclaration mensuelle ou trimestrielle). En franchise en "
    u"base, "
    u"aucune déclaration à déposer ; au réel simplifié, la TVA se déclare via la CA12 annuelle. Votre régime "
    u"se "
    u"choisit dans Paramètres → Légal & fiscal."_s,
    u"À partir du 1er janvier 2027, le régime simplifié disparaît : la déclaration trimestrielle devient la "
    u"règle "
    u"sous 1 M€ de chiffre d'affaires."_s,
    u"Faites valider votre déclaration par un expert-comptable."_s,
};

// The small round dot before each point.
class PuceTva : public QWidget {
  public:
    // As wide as the dot, 5, and 18 high, so that the dot can be set lower than the top of the
    // widget.
    explicit PuceTva(QWidget* parent) : QWidget(parent) { setFixedSize(5, 18); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors(this).accent);
        // The dot spans y 7 to 12 of the 18 pixels, close to the middle. The widget is aligned to
        // the top of its row, so the dot stays beside the first line when the text wraps over
        // several.
        painter.drawEllipse(QRectF(0, 7, 5, 5));
    }
};

}  // namespace

InfoComprendreTvaSheet::InfoComprendreTvaSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(u"infoComprendreTvaSheet"_s);
    // The same 460 that sizeHint measures for: a wider sheet would wrap the texts differently and
    // make the measured height wrong.
    setMaximumWidth(460);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = framelessScrollArea(this);
    // As tall as its content; it scrolls only when the window is shorter.
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* contenu = new QWidget;
    // Kept because sizeHint asks this widget's layout for its height, not the scroll area's.
    contenu_ = contenu;
    transparentScrollArea(contenu, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    contenu->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* column = new QVBoxLayout(contenu);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(0);

    auto* entete = new QHBoxLayout;
    entete->setSpacing(space::s10);
    auto* icone = new QLabel(contenu);
    icone->setPixmap(kitIconPixmap(KitIcon::percent, 22, c.accent));
    entete->addWidget(icone, 0, Qt::AlignTop);
    QLabel* titre = etatsTexte(u"Comprendre votre TVA (CA3)"_s, contenu);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
    entete->addWidget(titre, 1);
    auto* fermer = new IconButton(KitIcon::close, u"Fermer"_s, contenu);
    fermer->setObjectName(u"infoTvaFermer"_s);
    // Closes without a value: the caller waits for the end of the dialog, not for an answer.
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    entete->addWidget(fermer, 0, Qt::AlignTop);
    column->addLayout(entete);
    column->addSpacing(space::s16);

    for (int i = 0; i < kPointsTva.size(); ++i) {
        auto* point = new QHBoxLayout;
        point->setSpacing(space::s10);
        point->addWidget(new PuceTva(contenu), 0, Qt::AlignTop);
        QLabel* texte = etatsTexte(kPointsTva[i], contenu);
        t.bodyMedium.withColor(c.textSecondary).applyTo(texte);
        point->addWidget(texte, 1);
        column->addLayout(point);
        // The gap goes between points, not after the last: seven points give six gaps, and the
        // larger spacing below separates the list from the note.
        if (i + 1 < kPointsTva.size()) {
            column->addSpacing(space::s10);
        }
    }
    column->addSpacing(space::s16);
    QLabel* note = etatsTexte(
        u"Le détail complet (cadre légal et informations importantes) figure en bas de cette page."_s,
        contenu);
    AppTextStyle style = t.bodySmall.withColor(c.textSecondary);
    style.applyTo(note);
    // The font is read back after the style is applied, so that italic is added to the styled size
    // and weight. Reading it earlier would put the old font back over the style.
    QFont italique = note->font();
    italique.setItalic(true);
    note->setFont(italique);
    column->addWidget(note);
    column->addSpacing(space::s20);
    auto* compris = new QPushButton(u"J'ai compris"_s, contenu);
    compris->setObjectName(u"infoTvaCompris"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(compris, ButtonKind::filled);
    connect(compris, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(compris);
}

// Wrapped labels have no height of their own until a width is set, so the layout is asked for its
// height at 460, its margins included. A content 600 high at that width gives 460 by 602. The
// layout must exist by then, which the constructor ensures.
QSize InfoComprendreTvaSheet::sizeHint() const {
    const int largeur = 460;
    return {largeur, contenu_->layout()->totalHeightForWidth(largeur) + 2};
}

void InfoComprendreTvaSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath carte;
    // The half-pixel inset centres the one-pixel pen on whole pixels: in a width of 460 the path
    // runs from 0.5 to 459.5 and the stroke covers 0 to 460. Without it, half of the border would
    // fall outside the widget and be clipped.
    addRounded(carte, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    // Filled before the stroke, so that the surface colour does not cover the inner half of the
    // border.
    painter.fillPath(carte, colors(this).surface);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(carte);
}

// Finishes once the dialog has closed, whichever way it was closed.
QCoro::Task<> showInfoComprendreTvaHelp(QWidget* context) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = true;
    auto opening = showTavikModal(context, std::make_unique<InfoComprendreTvaSheet>(), options);
    co_await opening;
}

}  // namespace tavik::comptabilite
