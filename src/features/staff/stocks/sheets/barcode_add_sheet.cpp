/*
 * Collects a barcode, an internal code tick and an optional container, and returns them as a draft
 * once they pass validateBarcodeEntry. The button and the Enter key both lead to onValider, which
 * either shows an error on the field and leaves the sheet open, or closes the modal with the
 * draft. The chosen container lives in chosen_, where empty means the unit, and selectContainer
 * keeps the chips in step with it. showBarcodeAddSheet wraps all this in a coroutine that waits
 * for the modal's result.
 */
#include "features/staff/stocks/sheets/barcode_add_sheet.h"

#include "core/scan/barcode.h"
#include "features/staff/stocks/utils/barcode_text.h"
#include "shared/components/check_box_label.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// The hint that a phone scans faster than typing.
QWidget* pcScanHint() {
    auto* box = new QFrame;
    // This name is what the style sheet given to KitDialogCard selects to draw the background;
    // renaming one without the other loses it.
    box->setObjectName(u"pcScanHint"_s);
    const AppColors& c = colors(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* icon = new QLabel;
    icon->setPixmap(kitIconPixmap(KitIcon::tablet, 18, c.primary));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(
        u"Sur téléphone, scannez les codes-barres pour aller plus vite. Ici, saisissez le code au clavier."_s);
    text->setWordWrap(true);
    textStyles(box).bodySmall.withColor(c.textPrimary).applyTo(text);
    row->addWidget(text, 1);
    return box;
}

}  // namespace

// The base class takes body and footer in its constructor, so they are created here and passed to
// the private constructor, which can then still reach both by name to fill and wire them.
BarcodeAddSheet::BarcodeAddSheet(QList<InventoryContainerType> contenants, std::optional<QString> unite,
                                 QWidget* parent)
    : BarcodeAddSheet(std::move(contenants), std::move(unite), new QWidget,
                      new TavikSheetFooter({.primaryLabel = u"Ajouter"_s}), parent) {}

// The colour comes from the parent because this object is not yet a widget while the base is being
// built. The list is moved into contenants_, so the code below must read the member and not the
// emptied parameter. The unit is used just for the chip labels and is not kept.
BarcodeAddSheet::BarcodeAddSheet(QList<InventoryContainerType> contenants, std::optional<QString> unite,
                                 QWidget* body, QWidget* footer, QWidget* parent)
    : KitDialogCard(body, footer, 500, 0, parent,
                    u"#pcScanHint { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
                        sheetColor(colors(parent).primaryContainer))),
      contenants_(std::move(contenants)) {
    setObjectName(u"barcodeAddSheet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* title = new QLabel(u"Ajouter un code-barres"_s);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* line = new QLabel(
        u"Le code identifie l'article (jamais une quantité). Un article peut avoir plusieurs "
        u"codes : bouteille, carton…"_s);
    line->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(line);
    column->addWidget(line);
    column->addWidget(pcScanHint());

    code_ = newLabelledField(u"Code-barres"_s, u"barcodeCode"_s);
    column->addWidget(code_);

    variableWeight_ = new QWidget;
    auto* weightRow = new QHBoxLayout(variableWeight_);
    weightRow->setContentsMargins(0, 0, 0, 0);
    weightRow->setSpacing(space::s6);
    auto* weightIcon = new QLabel;
    weightIcon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 16, c.warning));
    weightRow->addWidget(weightIcon, 0, Qt::AlignTop);
    auto* weightText = new QLabel(
        u"Code à poids variable : il change à chaque pesée, il ne reconnaîtra pas "
        u"toujours cet article."_s);
    weightText->setWordWrap(true);
    t.bodySmall.withColor(c.warning).applyTo(weightText);
    weightRow->addWidget(weightText, 1);
    // Hidden until the typed text is recognised as a variable weight code; the textChanged handler
    // below shows and hides it.
    variableWeight_->hide();
    column->addWidget(variableWeight_);

    // The box's text is a label of its own, which wraps on a phone; clicking it ticks the box.
    const QString codeInterneText = u"Code interne (étiquette maison, sans clé de contrôle)"_s;
    codeInterne_ = new QCheckBox;
    codeInterne_->setObjectName(u"codeInterne"_s);
    // The box has no text of its own, so assistive tools need the wording given here.
    codeInterne_->setAccessibleName(codeInterneText);
    auto* codeInterneLabel = new QLabel(codeInterneText);
    codeInterneLabel->setWordWrap(true);
    codeInterneLabel->setBuddy(codeInterne_);
    toggleOnLabelClick(codeInterne_, codeInterneLabel);
    auto* codeInterneRow = new QHBoxLayout;
    codeInterneRow->setSpacing(space::s8);
    codeInterneRow->addWidget(codeInterne_, 0, Qt::AlignTop);
    codeInterneRow->addWidget(codeInterneLabel, 1);
    column->addLayout(codeInterneRow);

    auto* containerCaption = new QLabel(u"Contenant (facultatif)"_s);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(containerCaption);
    column->addWidget(containerCaption);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* unit = new KitChip(u"Unité"_s);
    // Matches chosen_, which starts empty, so the chips are right before any click.
    unit->setSelected(true);
    connect(unit, &QPushButton::clicked, this, [this] { selectContainer(std::nullopt); });
    flow->addWidget(unit);
    chips_ << unit;
    for (const InventoryContainerType& container : contenants_) {
        auto* chip = new KitChip(barcodeContainerLabel(container, unite));
        // The unit chip gets no such property, and selectContainer tells it from the containers by
        // that absence.
        chip->setProperty("containerId", container.id);
        // The id is copied into the lambda, since the click comes long after the loop.
        connect(chip, &QPushButton::clicked, this, [this, id = container.id] { selectContainer(id); });
        flow->addWidget(chip);
        chips_ << chip;
    }
    column->addWidget(chips);

    // The cast holds because the public constructor, which calls this one, passes a
    // TavikSheetFooter. Another kind of footer would make it undefined behaviour.
    auto* sheetFooter = static_cast<TavikSheetFooter*>(footer);
    sheetFooter->setOnPrimary([this] { onValider(); });
    sheetFooter->setOnCancel([this] { closeTavikModal(this); });

    QLineEdit* edit = code_->lineEdit();
    // An error speaks of the text that was checked, so any edit removes it. The variable weight
    // warning is worked out again at each change, and this handler doesn't block the entry because
    // of it.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        code_->setError(std::nullopt);
        variableWeight_->setVisible(isVariableWeightRcn(text));
    });
    connect(edit, &QLineEdit::returnPressed, this, [this] { onValider(); });
    // The tick is part of what gets validated, so an error found under the other setting no longer
    // applies.
    connect(codeInterne_, &QCheckBox::toggled, this, [this] { code_->setError(std::nullopt); });
}

void BarcodeAddSheet::showEvent(QShowEvent* event) {
    KitDialogCard::showEvent(event);
    // The focus is set on the next turn of the event loop, after the show event has been handled.
    // The line edit is the timer's context object, so nothing runs if it is destroyed before then.
    QTimer::singleShot(0, code_->lineEdit(),
                       [edit = code_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void BarcodeAddSheet::selectContainer(std::optional<QString> id) {
    chosen_ = std::move(id);
    for (KitChip* chip : chips_) {
        const QVariant chipId = chip->property("containerId");
        // With containers a and b, choosing b selects just its chip: the unit chip fails because
        // chosen_ is set, and a because the ids differ. An empty choice compares unequal to any
        // id, which leaves the unit chip alone selected.
        chip->setSelected(chipId.isValid() ? chosen_ == chipId.toString() : !chosen_);
    }
}

void BarcodeAddSheet::onValider() {
    // Stays empty when the unit is chosen, as an empty chosen_ matches no id. The loop doesn't
    // stop at a match, so with duplicate ids the last one would win.
    std::optional<InventoryContainerType> container;
    for (const InventoryContainerType& c : contenants_) {
        if (chosen_ == c.id) {
            container = c;
        }
    }
    auto checked = validateBarcodeEntry(code_->text(), codeInterne_->isChecked(), container);
    // The result holds either an error text or a draft. Returning on the text is what makes the
    // std::get below valid; on the wrong alternative it would throw.
    if (const QString* error = std::get_if<QString>(&checked)) {
        code_->setError(*error);
        return;
    }
    closeTavikModal(this, std::get<BarcodeDraft>(checked));
}

QCoro::Task<std::optional<BarcodeDraft>> showBarcodeAddSheet(QWidget* context,
                                                             QList<InventoryContainerType> contenants,
                                                             std::optional<QString> unite) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    // Created without a parent, since the unique_ptr owns the sheet until it is moved into
    // showTavikModal.
    auto sheet = std::make_unique<BarcodeAddSheet>(std::move(contenants), std::move(unite));
    // The type named here is the one onValider closes with; cancelling closes without a value, and
    // the draft is then empty.
    auto shown = showTavikModal<BarcodeDraft>(context, std::move(sheet), options);
    std::optional<BarcodeDraft> draft = co_await shown;
    co_return draft;
}

}  // namespace tavik::stocks
