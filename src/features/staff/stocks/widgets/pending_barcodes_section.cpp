/*
 * Collects barcode drafts in memory and lists them with a way to remove each. drafts_ is the
 * single source: add() and the tiles' remove action change it, then call render(), which rebuilds
 * every row. add() waits on a sheet in a coroutine, and removal is queued, so neither rebuilds the
 * list from inside a tile's click.
 */
#include "features/staff/stocks/widgets/pending_barcodes_section.h"

#include "core/scan/barcode.h"
#include "features/staff/stocks/sheets/barcode_add_sheet.h"
#include "features/staff/stocks/widgets/barcode_row_tile.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

PendingBarcodesSection::PendingBarcodesSection(QWidget* parent) : QWidget(parent) {
    setObjectName(u"pendingBarcodes"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(u"Codes-barres"_s);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* line = new QLabel(u"Enregistrés juste après la création de l'article"_s);
    line->setWordWrap(true);  // two lines beside the button on a phone
    t.bodySmall.withColor(c.textSecondary).applyTo(line);
    titles->addWidget(line);
    header->addLayout(titles, 1);
    auto* addButton = new QPushButton(u"Ajouter"_s);
    addButton->setObjectName(u"pendingBarcodeAdd"_s);
    addButton->setIcon(kitIconForButton(KitIcon::plus, 16, c.primary, c.textTertiary));
    TavikButtonStyles::small().applyTo(addButton, ButtonKind::outlined);
    header->addWidget(addButton, 0, Qt::AlignVCenter);
    column->addLayout(header);
    auto* listHost = new QWidget;
    list_ = new QVBoxLayout(listHost);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(space::s8);
    column->addWidget(listHost);
    connect(addButton, &QPushButton::clicked, this, [this] { add(); });
    // Draws the empty message at once; list_ must be set by now.
    render();
}

// Deletes the old rows immediately, not through deleteLater(), so it must not be called directly
// from a signal of one of its tiles. Any change to drafts_ needs a call here to show.
void PendingBarcodesSection::render() {
    while (QLayoutItem* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (drafts_.isEmpty()) {
        auto* empty = new QLabel(
            u"Aucun code-barres. Ajoutez celui de la bouteille et celui du carton pour les reconnaître au scan."_s);
        empty->setObjectName(u"pendingBarcodesEmpty"_s);
        empty->setWordWrap(true);
        textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(empty);
        list_->addWidget(empty);
        return;
    }
    for (qsizetype i = 0; i < drafts_.size(); ++i) {
        const BarcodeDraft& draft = drafts_[i];
        // The callback copies the code because the draft reference would not outlive a change to
        // the list. It finds the draft by code and not by index, since indexes shift after a
        // removal. With this as the context object, a queued call is dropped if the section is
        // destroyed first.
        list_->addWidget(new BarcodeRowTile(draft.code, draft.containerLabel.value_or(u"Unité de base"_s),
                                            std::nullopt, [this, code = draft.code] {
                                                // Queued: the tile whose icon was clicked goes with the list.
                                                QMetaObject::invokeMethod(
                                                    this,
                                                    [this, code] {
                                                        drafts_.removeIf([&](const BarcodeDraft& d) {
                                                            return d.code == code;
                                                        });
                                                        render();
                                                    },
                                                    Qt::QueuedConnection);
                                            }));
    }
}

// Keeps the list free of duplicates, which lets the removal by code take out one draft only.
void PendingBarcodesSection::add() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PendingBarcodesSection> self(this);
        // Without containers: a pending code always stands for the base unit.
        auto entering = showBarcodeAddSheet(this);
        const std::optional<BarcodeDraft> draft = co_await entering;
        // The section may have been destroyed while the sheet was open, so self is tested before
        // any member; no draft means the sheet was dismissed.
        if (!self || !draft) {
            co_return;
        }
        // Both sides are normalised for the comparison alone, so two spellings of one barcode
        // count as the same; the draft is stored as the sheet returned it. The check comes after
        // the wait so that it sees the list as it is now.
        const QString normalised = normalizeBarcode(draft->code);
        for (const BarcodeDraft& existing : std::as_const(drafts_)) {
            if (normalizeBarcode(existing.code) == normalised) {
                Toast::warning(this, u"Code déjà saisi"_s, u"Ce code-barres est déjà dans la liste."_s);
                co_return;
            }
        }
        drafts_.append(*draft);
        render();
    });
}

}  // namespace tavik::stocks
