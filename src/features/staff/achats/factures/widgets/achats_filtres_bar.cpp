/*
 * Builds the filter controls above a purchase list and keeps them in line with the filter the page
 * hands over. Data comes in through setData, which updates the chips, the electronic-only box, the
 * sort and the supplier shortcuts; user actions go out through the callbacks, and the page is
 * expected to answer with a new setData. The bar keeps a copy of the last filter so that a click
 * on the box can ask for the opposite value. Shortcuts are rebuilt when the supplier names change,
 * while their selection is refreshed at each call.
 */
#include "features/staff/achats/factures/widgets/achats_filtres_bar.h"

#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::achats {

namespace {

// Order of the status chips after "Tous". A workflow status absent from this list gets no chip.
const AchatStatutWorkflow kStatutsFiltrables[] = {
    AchatStatutWorkflow::aVerifier, AchatStatutWorkflow::aPayer, AchatStatutWorkflow::paiementProgramme,
    AchatStatutWorkflow::soldeAPayer, AchatStatutWorkflow::payee};
// Order of the entries in the sort menu. The enum value is stored with each entry, so reordering
// this list does not change what a choice means.
const AchatSearchSort kTris[] = {AchatSearchSort::createdAtDesc, AchatSearchSort::dateFactureDesc,
                                 AchatSearchSort::montantTtcDesc, AchatSearchSort::echeanceAsc};

// Holds the search field at 600 wide where the line allows it; the flow narrows it on a phone.
class SearchBox : public QWidget {
  public:
    // Takes the page's field over as a child: Qt then destroys it together with this box, so the
    // page must not delete it after the bar is gone.
    SearchBox(QWidget* field, QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        field->setParent(this);
        field->setMaximumWidth(600);
        layout->addWidget(field);
    }
    // A fixed preferred width, because the field's own hint would decide it otherwise. The height
    // still comes from the layout, hence from the field.
    QSize sizeHint() const override { return {600, QWidget::sizeHint().height()}; }
};

// A box whose every click outside its check box calls `onClick`.
class ClickBox : public QWidget {
  public:
    ClickBox(std::function<void()> onClick, QWidget* parent) : QWidget(parent), onClick_(std::move(onClick)) {
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Acts on release, and only inside the box, so pressing and then dragging out cancels the
    // click as with a normal button.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onClick_();
        }
    }

  private:
    std::function<void()> onClick_;
};

// The vertical size policy is fixed because the area does not follow its content's height by
// itself; rebuildPills sets that height once the shortcuts exist.
QScrollArea* sidewaysScroll(QWidget* parent) {
    auto* scroll = framelessScrollArea(parent);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return scroll;
}

}  // namespace

// Selectors depend on the object names given in the constructor and on the dynamic "checked"
// property written by setData, so renaming one side silently drops the style. "tavik--KitDropDown"
// is how a Qt style sheet writes tavik::KitDropDown.
QString achatsFiltresBarRules(const AppColors& c) {
    return QStringLiteral(
               "QWidget#achatElectroniquesBox, QWidget#achatTriBox { border: 1px solid %1; border-radius: "
               TAVIK_SHEET_RADIUS(card) "; }"
               "QWidget#achatElectroniquesBox[checked=\"true\"] { background: %2; border-color: %3; }"
               "tavik--KitDropDown#achatTriCombo { border: none; background: transparent; }")
        .arg(sheetColor(c.border), sheetColor(c.primaryContainer), sheetColor(c.primary));
}

AchatsFiltresBar::AchatsFiltresBar(QWidget* searchField, bool avoir, AchatsFiltresActions actions,
                                   QWidget* parent)
    : QWidget(parent), avoir_(avoir), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("achatsFiltresBar"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);

    // Search field, then the status chips.
    auto* first = new QWidget(this);
    auto* firstFlow = new FlowLayout(first, 16, 16);
    firstFlow->setContentsMargins(0, 0, 0, 0);
    firstFlow->addWidget(new SearchBox(searchField, first));

    QList<KitFilterChipSpec> choix{
        {QStringLiteral("TOUS"), QStringLiteral("Tous"), QStringLiteral("achatStatutChip")}};
    for (AchatStatutWorkflow statut : kStatutsFiltrables) {
        choix.append({wire(statut), achatStatutWorkflowLabelPourType(statut, avoir),
                      QStringLiteral("achatStatutChip")});
    }
    statuts_ = new KitFilterChips(choix, first);
    statuts_->setObjectName(QStringLiteral("achatStatutChips"));
    statuts_->onChosen([this](const QString& valeur) {
        // Each action may be left unset by the page. Calling an empty std::function throws, hence
        // this test in every handler.
        if (actions_.onStatut) {
            actions_.onStatut(valeur);
        }
    });
    firstFlow->addWidget(statuts_);
    column->addWidget(first);

    // The electronic-only box, then the sort.
    auto* second = new QWidget(this);
    auto* secondFlow = new FlowLayout(second, 12, 8);
    secondFlow->setContentsMargins(0, 0, 0, 0);
    auto* box = new ClickBox(
        [this] {
            if (actions_.onElectroniques) {
                // Asks for the opposite of the last filter received and leaves the check box
                // untouched; the tick moves when the page calls setData with the new filter.
                actions_.onElectroniques(!state_.electroniquesSeulement);
            }
        },
        second);
    box->setObjectName(QStringLiteral("achatElectroniquesBox"));
    box->setFixedHeight(40);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(space::s10, 0, space::s12, 0);
    boxRow->setSpacing(space::s6);
    electroniques_ = new QCheckBox(box);
    electroniques_->setObjectName(QStringLiteral("achatElectroniquesCheck"));
    // `clicked` fires for the user's clicks but not for setChecked, so the update made in setData
    // does not call the page back. The check box has already flipped here, so `checked` is the new
    // value. It also consumes its own click, so the surrounding box does not fire a second time.
    connect(electroniques_, &QCheckBox::clicked, this, [this](bool checked) {
        if (actions_.onElectroniques) {
            actions_.onElectroniques(checked);
        }
    });
    boxRow->addWidget(electroniques_);
    electroniquesLabel_ = new QLabel(box);
    electroniquesLabel_->setObjectName(QStringLiteral("achatElectroniquesLabel"));
    // Lets clicks on the text fall through to the box, which handles them; the label would
    // otherwise be the widget under the mouse.
    electroniquesLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    boxRow->addWidget(electroniquesLabel_);
    secondFlow->addWidget(box);

    auto* triBox = new QWidget(second);
    triBox->setObjectName(QStringLiteral("achatTriBox"));
    triBox->setAttribute(Qt::WA_StyledBackground);
    triBox->setFixedHeight(40);
    auto* triRow = new QHBoxLayout(triBox);
    triRow->setContentsMargins(space::s12, 0, space::s6, 0);
    triRow->setSpacing(space::s6);
    auto* triCaption = new QLabel(QStringLiteral("Trier par"), triBox);
    t.labelMedium.withColor(c.textSecondary).applyTo(triCaption);
    triRow->addWidget(triCaption);
    tri_ = new KitDropDown(triBox);
    tri_->setObjectName(QStringLiteral("achatTriCombo"));
    for (AchatSearchSort sort : kTris) {
        tri_->addItem(achatSearchSortLabel(sort, avoir), static_cast<int>(sort));
    }
    tri_->setSizeAdjustPolicy(KitDropDown::AdjustToContents);
    connect(tri_, &KitDropDown::activated, this, [this](int index) {
        if (index >= 0 && actions_.onTri) {
            actions_.onTri(static_cast<AchatSearchSort>(tri_->itemData(index).toInt()));
        }
    });
    triRow->addWidget(tri_);
    secondFlow->addWidget(triBox);
    column->addWidget(second);

    // The supplier shortcuts.
    pillsArea_ = sidewaysScroll(this);
    pillsArea_->setObjectName(QStringLiteral("achatFournisseurPills"));
    pillsArea_->hide();
    column->addWidget(pillsArea_);

    // Comes last because setData touches the widgets created above. It gives the bar its default
    // look, without counts or shortcuts, until the page supplies data.
    setData(state_, std::nullopt, {});
}

KitFilterChip* AchatsFiltresBar::chip(const QString& valeur) const {
    return statuts_->chip(valeur);
}

void AchatsFiltresBar::setData(const FacturesFilterState& state, const std::optional<AchatCounts>& counts,
                               const QStringList& fournisseurs) {
    state_ = state;
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    statuts_->setCurrent(state.statut);
    for (KitFilterChip* chip : statuts_->chips()) {
        const QString valeur = chip->property("valeur").toString();
        // A chip without a badge is passed none, which clears a count left from an earlier call.
        const std::optional<QString> count = badgeChipStatutAchat(counts, valeur);
        statuts_->setCount(valeur, count ? std::optional<qint64>(count->toLongLong()) : std::nullopt);
    }

    QString label = avoir_ ? QStringLiteral("Uniquement les avoirs électroniques")
                           : QStringLiteral("Uniquement les factures électroniques");
    // Loaded counters show even a zero, as in "(0)"; absent ones leave the label without
    // parentheses.
    if (counts) {
        label += QStringLiteral(" (") + QString::number(counts->electroniques) + QStringLiteral(")");
    }
    electroniquesLabel_->setText(label);
    t.labelLarge.weight(state.electroniquesSeulement ? 600 : 500)
        .withColor(state.electroniquesSeulement ? c.textPrimary : c.textSecondary)
        .applyTo(electroniquesLabel_);
    electroniques_->setChecked(state.electroniquesSeulement);
    QWidget* box = electroniques_->parentWidget();
    // Qt does not re-evaluate style rules when a dynamic property changes, so the box is restyled,
    // and only on a real change. Before the first write the property is unset and reads as false,
    // which matches an unticked box.
    if (box->property("checked").toBool() != state.electroniquesSeulement) {
        box->setProperty("checked", state.electroniquesSeulement);
        restyle(box);
    }
    tri_->setCurrentIndex(tri_->findData(static_cast<int>(state.tri)));

    // Comparing the names first keeps the existing shortcuts, and the user's scroll position, when
    // only the filter or the counters change.
    if (fournisseurs != fournisseurs_ || (pillsStrip_ == nullptr && !fournisseurs.isEmpty())) {
        rebuildPills(fournisseurs);
    }
    for (KitChip* pill : pills_) {
        // A shortcut's selection follows the search text, so typing in the search field can light
        // or clear it just as a click does.
        pill->setSelected(pillFournisseurActif(pill->property("nom").toString(), state.searchQuery));
    }
}

void AchatsFiltresBar::rebuildPills(const QStringList& fournisseurs) {
    fournisseurs_ = fournisseurs;
    // The shortcuts are children of the strip and go with it, so their pointers are dropped before
    // it is released.
    pills_.clear();
    if (pillsStrip_) {
        // takeWidget gives the strip back, so the scroll area no longer deletes it itself.
        // deleteLater then postpones the destruction, because this can run inside the `clicked`
        // signal of one of these shortcuts: the click calls the page, which may call setData with
        // new names.
        pillsArea_->takeWidget();
        pillsStrip_->deleteLater();
        pillsStrip_ = nullptr;
    }
    if (fournisseurs.isEmpty()) {
        pillsArea_->hide();
        return;
    }
    pillsStrip_ = new QWidget;
    pillsArea_->setWidget(pillsStrip_);
    // Must follow setWidget, which turns the background fill on for the widget it receives.
    pillsStrip_->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(pillsStrip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    for (const QString& nom : fournisseurs) {
        // "&" would otherwise mark a keyboard shortcut.
        auto* pill =
            new KitChip(QString(nom).replace(u'&', QStringLiteral("&&")), KitChip::Shape::pill, pillsStrip_);
        // Keeps the raw name, since the displayed text has its "&" doubled: "A&B" is stored here
        // while the chip's text is "A&&B". setData compares this property with the search.
        pill->setProperty("nom", nom);
        pill->setObjectName(QStringLiteral("achatFournisseurPill"));
        connect(pill, &QPushButton::clicked, this, [this, nom] {
            if (actions_.onFournisseur) {
                actions_.onFournisseur(nom);
            }
        });
        row->addWidget(pill);
        pills_.append(pill);
    }
    // Takes up the spare width, so a few shortcuts stay on the left at their natural size.
    row->addStretch(1);
    // Reserves room for the horizontal scroll bar even while it is hidden, so its appearance does
    // not cover the shortcuts: a strip 32 high with a bar of 14 gives 46.
    pillsArea_->setFixedHeight(pillsStrip_->sizeHint().height() +
                               pillsArea_->horizontalScrollBar()->sizeHint().height());
    pillsArea_->show();
}

}  // namespace tavik::achats
