/*
 * Provides the cards shown while a goods receipt is checked, and the dialog that asks for
 * confirmation when more arrived than was left to receive. The cards do no counting: their owner
 * pushes facts, progress and totals in through the setters, and calls them again whenever the
 * figures change. The one thing a card sends back is the click on its "mark all" button, through
 * the callback given at construction. All three cards paint their background with the same helper.
 * The dialog stands apart from them: it builds its body from the lines it receives and resolves
 * with the user's answer.
 */
#include "features/staff/stocks/entree_stock/widgets/pointage_cards.h"

#include "core/utils/money.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Must be called from the paintEvent of `w`, since Qt allows painting on a widget only there. It
// runs before the children paint, so labels appear on top of the card.
void paintCard(QWidget* w) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A pen 1 wide is centred on its path, so the path is moved in by half. On a card 100 wide it
    // runs from 0.5 to 99.5 and the border covers 0 to 1 and 99 to 100; without this, half the
    // border would be cut off at the edges.
    addRounded(path, QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    p.fillPath(path, colors(w).card);
    p.setPen(QPen(colors(w).border, 1));
    p.drawPath(path);
}

// A small label above a bold value.
QWidget* fact(const QString& label, const QString& value, QWidget* parent, const QString& name = {}) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    auto* top = new QLabel(label, box);
    textStyles(box).labelSmall.weight(700).withColor(colors(box).textSecondary).applyTo(top);
    column->addWidget(top);
    auto* bottom = new ElidedLabel(value, 2, box);
    bottom->setObjectName(name);
    // Limits the width a long value can claim, so that one fact does not push the others out of
    // the row.
    bottom->setMaximumWidth(320);
    textStyles(box).bodyLarge.weight(700).withColor(colors(box).textPrimary).applyTo(bottom);
    column->addWidget(bottom);
    return box;
}

// The thin bar of the check's progress.
class ProgressBar : public QWidget {
  public:
    explicit ProgressBar(QWidget* parent) : QWidget(parent) {
        setObjectName(u"pointageProgress"_s);
        setFixedHeight(10);
    }
    void setRatio(double ratio) {
        // Clamping comes before the comparison, so out-of-range input neither overflows the track
        // nor causes needless repaints: 7 of 5 gives 1.4, held at 1.0, and a following 1.2 changes
        // nothing.
        const double held = std::clamp(ratio, 0.0, 1.0);
        if (held != ratio_) {
            ratio_ = held;
            // Mirrors the ratio as a dynamic property, which code outside this file can read
            // although the class is local to it.
            setProperty("ratio", ratio_);
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        addRounded(track, QRectF(rect()), pillRadius(height()));
        p.fillPath(track, colors(this).border);
        // At zero only the track is drawn. Otherwise the filled part is a share of the width: 200
        // wide at 0.75 fills 150.
        if (ratio_ > 0) {
            QPainterPath done;
            addRounded(done, QRectF(0, 0, width() * ratio_, height()), pillRadius(height()));
            p.fillPath(done, colors(this).accent);
        }
    }

  private:
    // Lies outside the clamped range, so the first setRatio() always counts as a change, even with
    // 0.0, and publishes the property.
    double ratio_ = -1;
};

}  // namespace

PointageContextCard::PointageContextCard(QWidget* parent) : QWidget(parent) {
    setObjectName(u"pointageContextCard"_s);
    auto* flow = new FlowLayout(this, 24, 12);
    flow->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
}

// Replaces the whole set of facts; identical facts return early, so repeated calls do not rebuild
// the widgets.
void PointageContextCard::setFacts(const QList<std::pair<QString, QString>>& facts) {
    if (facts == facts_) {
        return;
    }
    facts_ = facts;
    // Taking index 0 each time works because the remaining items move up, and takeAt() returns
    // null once the layout is empty. The widget and its layout item need separate deletes:
    // deleting the item alone would leave the old label on the card as its child.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& [label, value] : facts) {
        layout()->addWidget(fact(label, value, this));
    }
}

void PointageContextCard::paintEvent(QPaintEvent*) {
    paintCard(this);
}

// `toutConforme` must hold a callable, as a click invokes it without a test. The count label stays
// empty until the first setProgress().
PointageActionsCard::PointageActionsCard(std::function<void()> toutConforme, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pointageActionsCard"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s10);
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(u"Pointage"_s, this);
    textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* hint = new WrapLabel(u"Marquez chaque ligne conforme ou signalez un écart."_s, this);
    hint->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(hint);
    titles->addWidget(hint);
    top->addLayout(titles, 1);
    column->addLayout(top);
    toutConforme_ = new QPushButton(u"Tout marquer conforme"_s, this);
    toutConforme_->setObjectName(u"toutMarquerConforme"_s);
    toutConforme_->setIcon(
        kitIconForButton(KitIcon::listCheck, 18, colors(this).primary, colors(this).textTertiary));
    TavikButtonStyles::standard().applyTo(toutConforme_, ButtonKind::outlined);
    // The callback is moved into the lambda and lives as long as the connection. The lambda also
    // drops the checked flag that clicked() carries.
    connect(toutConforme_, &QPushButton::clicked, this,
            [toutConforme = std::move(toutConforme)] { toutConforme(); });
    column->addWidget(toutConforme_, 0, Qt::AlignLeft);
    bar_ = new ProgressBar(this);
    column->addWidget(bar_);
    count_ = new QLabel(this);
    count_->setObjectName(u"pointageCount"_s);
    textStyles(this).bodySmall.weight(600).withColor(colors(this).textSecondary).applyTo(count_);
    column->addWidget(count_);
    auto* tip = new WrapLabel(u"📱 Sur téléphone, scannez les codes-barres pour pointer plus vite."_s, this);
    tip->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textTertiary).applyTo(tip);
    column->addWidget(tip);
}

// With no lines the button is disabled and the ratio is set to 0.0, which avoids dividing by zero.
// The cast to double comes before the division: 3 of 4 gives 0.75, where whole numbers would give
// 0.
void PointageActionsCard::setProgress(int nbPointees, int nbLignes) {
    toutConforme_->setEnabled(nbLignes > 0);
    // The cast holds because the constructor stores a ProgressBar in bar_; putting another kind of
    // widget there would break it.
    static_cast<ProgressBar*>(bar_)->setRatio(nbLignes > 0 ? double(nbPointees) / nbLignes : 0.0);
    const QString text = u"%1 / %2 ligne(s) pointée(s)"_s.arg(nbPointees).arg(nbLignes);
    if (count_->text() != text) {
        count_->setText(text);
    }
}

void PointageActionsCard::paintEvent(QPaintEvent*) {
    paintCard(this);
}

PointageRecapCard::PointageRecapCard(QWidget* parent) : QWidget(parent) {
    setObjectName(u"pointageRecapCard"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s12);
    auto* title = new QLabel(u"Récapitulatif"_s, this);
    textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    column->addWidget(title);
    // Created without a parent because the card already has `column` as its layout; addLayout()
    // below attaches it. The boxes get the card as parent explicitly, so they are owned from the
    // start.
    auto* counters = new FlowLayout(nullptr, 32, 12);
    // Returns the value label and not the box, since setRecap() later changes only that text.
    const auto counter = [&](const QString& label, const QString& name) {
        auto* box = new QWidget(this);
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(space::s2);
        auto* top = new QLabel(label, box);
        textStyles(box).labelSmall.weight(700).withColor(colors(box).textSecondary).applyTo(top);
        c->addWidget(top);
        auto* value = new QLabel(box);
        value->setObjectName(name);
        textStyles(box).titleLarge.weight(700).withColor(colors(box).textPrimary).applyTo(value);
        c->addWidget(value);
        counters->addWidget(box);
        return value;
    };
    conformes_ = counter(u"CONFORMES"_s, u"recapConformes"_s);
    ecarts_ = counter(u"ÉCARTS"_s, u"recapEcarts"_s);
    valeur_ = counter(u"ÉCART VALORISÉ"_s, u"recapValeur"_s);
    column->addLayout(counters);
    warning_ = new QWidget(this);
    warning_->setObjectName(u"recapWarning"_s);
    // The tint behind the warning is not drawn by this widget but by the card's paintEvent().
    warning_->setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(warning_);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    auto* icon = new QLabel(warning_);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, colors(this).warningText));
    row->addWidget(icon, 0, Qt::AlignTop);
    warningText_ = new WrapLabel(warning_);
    warningText_->setWordWrap(true);
    textStyles(this).bodySmall.weight(600).withColor(colors(this).warningText).applyTo(warningText_);
    row->addWidget(warningText_, 1);
    // Hidden until setRecap() asks for it; a hidden widget takes no room in the column.
    warning_->hide();
    column->addWidget(warning_);
}

void PointageRecapCard::setRecap(int nbConformes, int nbEcarts, double totalEcartHt, bool avecBonCommande) {
    conformes_->setText(QString::number(nbConformes));
    ecarts_->setText(QString::number(nbEcarts));
    valeur_->setText(formatPriceDoubleToFrench(totalEcartHt) + u" HT"_s);
    // The message speaks of the order's status, so it needs both a discrepancy and an order: 2
    // discrepancies with an order show it, the same 2 without one do not. The counters above are
    // updated in either case.
    const bool warn = nbEcarts > 0 && avecBonCommande;
    if (warn) {
        warningText_->setText(
            u"%1 écart(s) constaté(s). Le bon de commande passera en « Partiellement reçu »."_s.arg(
                nbEcarts));
    }
    warning_->setVisible(warn);
}

void PointageRecapCard::paintEvent(QPaintEvent*) {
    paintCard(this);
    // The card background goes first and the warning surface over it; the reverse order would
    // cover the tint. The icon and text are child widgets and are painted after both.
    if (warning_->isVisible()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // geometry() gives the warning's place in the card's coordinates, which this painter uses.
        // rect() would start at 0, 0 and put the tint in the card's top left corner.
        addRounded(path, QRectF(warning_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
        p.fillPath(path, colors(this).warningSurface);
        p.setPen(QPen(colors(this).warningBorder, 1));
        p.drawPath(path);
    }
}

// Resolves with true on "Confirmer la réception", false on "Corriger", and nothing if the modal
// closes without an answer. Only true is a confirmation: testing the optional itself is not
// enough, because one that holds false also tests as set. The lines are taken by value, so the
// coroutine keeps its own list.
QCoro::Task<std::optional<bool>> showSurReceptionDialog(QWidget* context, QList<LignePointage> lignes) {
    auto* body = new QWidget;
    body->setObjectName(u"surReceptionDialog"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s20, space::s22, space::s18);
    column->setSpacing(space::s12);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(space::s8);
    auto* icon = new QLabel(body);
    icon->setPixmap(kitIconPixmap(KitIcon::arrowUpRight, 22, colors(body).warning));
    titleRow->addWidget(icon);
    auto* title = new WrapLabel(u"Plus reçu que commandé"_s, body);
    title->setWordWrap(true);
    textStyles(body).titleMedium.weight(700).withColor(colors(body).textPrimary).applyTo(title);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    auto* text = new WrapLabel(
        lignes.isEmpty()
            ? u"Une ou plusieurs lignes dépassent le restant à recevoir de la commande. Confirmez "
              u"seulement si le fournisseur a réellement livré plus."_s
            : u"Ces lignes dépassent le restant à recevoir. Confirmez seulement si le fournisseur a "
              u"réellement livré plus :"_s,
        body);
    text->setWordWrap(true);
    textStyles(body).bodyMedium.withColor(colors(body).textSecondary).applyTo(text);
    column->addWidget(text);
    if (!lignes.isEmpty()) {
        auto* boxBody = new QWidget(body);
        auto* boxColumn = new QVBoxLayout(boxBody);
        boxColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        boxColumn->setSpacing(space::s4);
        for (const LignePointage& ligne : lignes) {
            auto* line = new WrapLabel(
                u"• %1 : reçu %2 pour %3 restant"_s.arg(ligne.inventoryItemLibelle.value_or(u"Article"_s),
                                                        formatQuantitePointage(ligne.quantiteRecue),
                                                        formatQuantitePointage(ligneQuantiteAttendue(ligne))),
                boxBody);
            line->setWordWrap(true);
            textStyles(body).bodySmall.weight(600).withColor(colors(body).warningText).applyTo(line);
            boxColumn->addWidget(line);
        }
        boxBody->setObjectName(u"surReceptionLignes"_s);
        // A plain QWidget fills itself with the Window colour of its palette only when this flag
        // is on, so the flag and the palette change below work as a pair.
        boxBody->setAutoFillBackground(true);
        QPalette palette = boxBody->palette();
        palette.setColor(QPalette::Window, colors(body).warningSurface);
        boxBody->setPalette(palette);
        column->addWidget(boxBody);
    }
    // Both callbacks close with an explicit value, which keeps a refusal distinct from a modal
    // closed without one. They capture `body`, the parent of the footer, so it exists whenever a
    // button can be clicked.
    auto* footer = new TavikSheetFooter({.primaryLabel = u"Confirmer la réception"_s,
                                         .onPrimary = [body] { closeTavikModal(body, true); },
                                         .cancelLabel = u"Corriger"_s,
                                         .onCancel = [body] { closeTavikModal(body, false); }},
                                        body);
    column->addWidget(footer);
    auto card = std::make_unique<KitCard>(body, KitCard::Fill::card, 480);
    card->setObjectName(u"surReceptionCard"_s);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // A tap beside the card must not settle the question, so the user has to choose between
    // confirming and correcting.
    options.barrierDismissible = false;
    auto asking = showTavikModal<bool>(context, std::move(card), options);
    co_return co_await asking;
}

}  // namespace tavik::stocks
