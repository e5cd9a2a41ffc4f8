/*
 * Asks the three opening questions of a stock movement with one reusable card: an eyebrow, a
 * heading, an explanation and a column of tappable tiles. Each public function describes its
 * answers as a list of options and passes it to choose(), which puts a card body in a modal and
 * awaits the result. A tile closes the modal with the value stored in its option, while the cancel
 * paths close it with none. The type stored in the options has to agree with the type choose() is
 * called with, and the compiler cannot check this.
 */
#include "features/staff/stocks/entree_stock/widgets/mouvement_stock_choosers.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/tappable_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

struct ChooserOption {
    KitIcon icon;
    QString label;
    QString description;
    // Holds the enum value itself, so one option type and one card body serve all three enums. A
    // std::any gives its content back only to a cast that names the exact stored type: an int, or
    // a value of another enum, would not match the T of choose().
    std::any value;
    QString objectName;
};

// The option's icon on a 40 x 40 tinted square.
class OptionIcon : public QWidget {
  public:
    OptionIcon(KitIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(40, 40); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        addRounded(path, QRectF(rect()), radius::card);
        p.fillPath(path, colors(this).accentSoft);
        // Centred by hand: 10 + 20 + 10 fills the fixed side of 40. Changing the widget's size
        // means changing this rectangle too.
        paintKitIcon(p, icon_, QRectF(10, 10, 20, 20), colors(this).accent);
    }

  private:
    KitIcon icon_;
};

class ChooserCardBody : public QWidget {
  public:
    // Everything is built once, here; the body has no setters, so a different list of options
    // needs a new card. It starts without a parent and is handed straight to the KitCard in
    // choose().
    ChooserCardBody(const QString& eyebrow, const QString& title, const QString& explanation,
                    const QList<ChooserOption>& options) {
        setObjectName(u"mouvementChooser"_s);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s22, space::s20, space::s22, space::s18);
        column->setSpacing(space::s10);
        auto* top = new QLabel(eyebrow, this);
        textStyles(this).labelSmall.weight(700).withColor(colors(this).accent).applyTo(top);
        column->addWidget(top);
        auto* heading = new WrapLabel(title, this);
        heading->setWordWrap(true);
        textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary).applyTo(heading);
        column->addWidget(heading);
        auto* text = new WrapLabel(explanation, this);
        text->setWordWrap(true);
        textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(text);
        column->addWidget(text);
        column->addSpacing(space::s4);
        for (const ChooserOption& option : options) {
            // The value is copied into the callback because the options list is only borrowed by
            // this constructor, while the tap comes much later.
            auto* tile =
                new TappableCard([this, value = option.value] { closeTavikModal(this, value); }, 14, this);
            tile->setObjectName(option.objectName);
            // A minimum and not a fixed height, so a tile can grow when its label or description
            // wraps over several lines.
            tile->setMinimumHeight(64);
            auto* row = new QHBoxLayout(tile);
            row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
            row->setSpacing(space::s12);
            row->addWidget(new OptionIcon(option.icon, tile), 0, Qt::AlignVCenter);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(space::s2);
            auto* label = new WrapLabel(option.label, tile);
            label->setWordWrap(true);
            textStyles(this).bodyLarge.weight(700).withColor(colors(this).textPrimary).applyTo(label);
            texts->addWidget(label);
            auto* description = new WrapLabel(option.description, tile);
            description->setWordWrap(true);
            textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(description);
            texts->addWidget(description);
            // The stretch of 1 gives the texts all the spare width, which keeps the chevron at the
            // right edge whatever their length.
            row->addLayout(texts, 1);
            auto* chevron = new QLabel(tile);
            chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, colors(this).textTertiary));
            row->addWidget(chevron, 0, Qt::AlignVCenter);
            column->addWidget(tile);
        }
        column->addSpacing(space::s4);
        auto* cancel = new QPushButton(u"Annuler"_s, this);
        cancel->setObjectName(u"chooserAnnuler"_s);
        TavikButtonStyles::sheetCancel(this).applyTo(cancel, ButtonKind::outlined);
        connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
        column->addWidget(cancel);
    }

  protected:
    // The platform's back closes without an answer; a tap beside the card does not.
    void keyPressEvent(QKeyEvent* event) override {
        // Returning without the base call leaves the event accepted, so Escape stops here. Other
        // keys go to QWidget, which ignores them and so lets a parent widget handle them.
        if (event->key() == Qt::Key_Escape) {
            closeTavikModal(this);
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// The strings are references and may be read only before the co_await. A QCoro task runs at once
// up to its first suspension, so the callers' temporary strings still exist while the card is
// built, but they are gone when the dialog is answered. The options are taken by value and live in
// the coroutine's own frame.
template <class T>
QCoro::Task<std::optional<T>> choose(QWidget* context, const QString& eyebrow, const QString& title,
                                     const QString& explanation, QList<ChooserOption> options) {
    auto card = std::make_unique<KitCard>(new ChooserCardBody(eyebrow, title, explanation, options),
                                          KitCard::Fill::card, 460);
    // Set before the card is moved into the modal, as the pointer is empty afterwards.
    card->setObjectName(u"mouvementChooserCard"_s);
    TavikModalOptions modal;
    modal.variant = TavikModalVariant::centeredDialog;
    modal.barrierDismissible = false;
    auto asking = showTavikModal<T>(context, std::move(card), modal);
    co_return co_await asking;
}

}  // namespace

// Tapping "Entrée de stock" gives an optional holding MouvementStockSens::entree; "Annuler" gives
// an empty one, so the caller must test it before reading the value.
QCoro::Task<std::optional<MouvementStockSens>> showMouvementSensChooser(QWidget* context) {
    auto asking = choose<MouvementStockSens>(
        context, u"NOUVEAU MOUVEMENT"_s, u"Que voulez-vous enregistrer ?"_s,
        u"Une entrée met à jour le stock à la hausse, une sortie à la baisse."_s,
        {{KitIcon::arrowDown, u"Entrée de stock"_s, u"Réception, réassort, correction à la hausse"_s,
          MouvementStockSens::entree, u"chooserEntree"_s},
         {KitIcon::arrowUp, u"Sortie de stock"_s, u"Casse, périmé, offert, usage interne"_s,
          MouvementStockSens::sortie, u"chooserSortie"_s}});
    co_return co_await asking;
}

QCoro::Task<std::optional<EntreeStockSource>> showEntreeStockSourceChooser(QWidget* context,
                                                                           bool eFactureDisponible) {
    QList<ChooserOption> options{
        {KitIcon::editNote, u"Entrée manuelle"_s, u"Un article, une quantité, un motif libre"_s,
         EntreeStockSource::manuelle, u"chooserManuelle"_s},
        {KitIcon::receipt, u"Via un bon de commande"_s, u"Pointer le reliquat, au doigt ou au scan"_s,
         EntreeStockSource::bonCommande, u"chooserBonCommande"_s}};
    // Appended last, so the first two tiles keep their places: two choices without an e-invoice,
    // three with one.
    if (eFactureDisponible) {
        options.append({KitIcon::bolt, u"Via une facture électronique"_s,
                        u"Lignes pré-remplies depuis la facture reçue"_s,
                        EntreeStockSource::factureElectronique, u"chooserFactureElectronique"_s});
    }
    auto asking = choose<EntreeStockSource>(
        context, u"ENTRÉE DE STOCK"_s, u"D'où vient cette entrée ?"_s,
        u"Partir du bon de commande pré-remplit les quantités restantes à recevoir."_s, options);
    co_return co_await asking;
}

// Here `sans` is a real answer, to go on without an order, whereas an empty optional means the
// question was cancelled. A caller that treats both alike would carry on after a cancel.
QCoro::Task<std::optional<RattachementBonCommande>> showRattachementBcChooser(QWidget* context) {
    auto asking = choose<RattachementBonCommande>(
        context, u"FACTURE ÉLECTRONIQUE"_s, u"Rattacher à un bon de commande ?"_s,
        u"Le rattachement met à jour les quantités reçues de la commande et son statut. Il reste optionnel."_s,
        {{KitIcon::receipt, u"Choisir une commande"_s, u"Commandes envoyées ou partiellement reçues"_s,
          RattachementBonCommande::choisir, u"chooserChoisirCommande"_s},
         {KitIcon::minusCircle, u"Sans bon de commande"_s, u"Le stock est crédité, aucune commande soldée"_s,
          RattachementBonCommande::sans, u"chooserSansCommande"_s}});
    co_return co_await asking;
}

}  // namespace tavik::stocks
