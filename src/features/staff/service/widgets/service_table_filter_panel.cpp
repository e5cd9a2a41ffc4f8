/*
 * Lists the tables as selectable rows between fixed commands, and reports each click through the
 * callbacks it was given. It decides nothing about the selection: showTables brings the tables,
 * the selection and the saved ids, and rebuild makes all the rows again from those three copies. A
 * click therefore changes a highlight only once the owner calls showTables with the new selection.
 * The size hint is computed from the rows, so each rebuild ends by announcing a new geometry.
 */
#include "features/staff/service/widgets/service_table_filter_panel.h"

#include "features/staff/service/utils/service_table_filter.h"
#include "features/staff/service/widgets/service_widget_kit.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::service {
namespace {

// Makes every clickable row of the panel, so they share look and focus behaviour. The icon's
// colour is fixed here from the highlight, which is one reason a change of selection needs new
// rows.
QPushButton* filterPanelRow(const QString& label, std::optional<KitIcon> icon, bool highlighted,
                            QWidget* parent, qreal iconOpacity = 1.0) {
    const AppColors& c = colors(parent);
    auto* button = new KitButton(label, parent);
    TavikButtonStyles::row(parent).applyTo(button, ButtonKind::outlined);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    button->setSelected(highlighted);
    if (icon) {
        QColor ink = highlighted ? c.primary : c.textPrimary;
        ink.setAlphaF(iconOpacity);
        button->setIcon(kitIconForButton(*icon, 16, ink, c.textTertiary));
    }
    return button;
}

}  // namespace

// The content widget and its layout must exist before rebuild, which fills them. With no tables
// yet, this first filling shows the commands and the "Aucune table" message.
ServiceTableFilterPanel::ServiceTableFilterPanel(ServiceTableFilterActions actions, QWidget* parent)
    : QFrame(parent), actions_(std::move(actions)) {
    // Its look is a rule of the page's sheet (serviceTableFilterPanelRules); its rows are the kit's.
    setObjectName(QStringLiteral("serviceTableFilterPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(QStringLiteral("serviceTableFilterScroll"));
    outer->addWidget(scroll);
    content_ = new QWidget();
    rows_ = new QVBoxLayout(content_);
    rows_->setContentsMargins(space::s10, space::s10, space::s10, space::s10);
    rows_->setSpacing(space::s6);
    scroll->setWidget(content_);
    setFixedWidth(kWidth);
    rebuild();
}

// The layout is activated first so that rows just added or removed count in its hint. Rows 300
// high ask for 304; once that sum passes kMaxHeight the panel stops growing and the list scrolls
// inside it.
QSize ServiceTableFilterPanel::sizeHint() const {
    rows_->activate();
    return {kWidth, std::min(kMaxHeight, rows_->sizeHint().height() + 4)};
}

void ServiceTableFilterPanel::showTables(const QList<Table>& tables, const QList<Table>& selected,
                                         const QStringList& savedIds) {
    // Lists are compared in order, so the same tables in another order count as a change. All
    // three inputs matter, because the saved ids alone can alter the "Mes tables" row.
    if (tables == tables_ && selected == selected_ && savedIds == savedIds_ && rows_->count() > 0) {
        return;
    }
    tables_ = tables;
    selected_ = selected;
    savedIds_ = savedIds;
    rebuild();
}

void ServiceTableFilterPanel::rebuild() {
    // takeAt hands over the layout item but not the widget it holds, so each is disposed of
    // separately: the item at once, the widget later. The loop ends when the layout is empty and
    // returns null.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once: a row may be the button whose click led here, so it is
            // deleted later, but until then nothing should find the previous rows' state.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // Rows added to a panel already on screen would be shown only by a queued call: until then
    // the layout counts them out and the panel, placed from its size hint, would be cut to its
    // margins. They are shown at once.
    const auto addRow = [this](QWidget* row) {
        rows_->addWidget(row);
        if (content_->isVisible()) {
            row->show();
        }
    };
    // Lets a callback be left unset: the click then does nothing. The lambda holds no state, so
    // each connection keeps its own copy, and the action is read from actions_ at the time of the
    // click.
    const auto run = [](const std::function<void()>& f) {
        if (f) {
            f();
        }
    };
    QPushButton* refresh =
        filterPanelRow(QStringLiteral("Rafraichir les tables"), KitIcon::refresh, false, content_);
    refresh->setObjectName(QStringLiteral("serviceFilterRefresh"));
    connect(refresh, &QPushButton::clicked, this, [this, run] { run(actions_.refresh); });
    addRow(refresh);
    addRow(new KitDivider(content_));

    QPushButton* all = filterPanelRow(QStringLiteral("Toutes les tables"), KitIcon::table,
                                      sameTableIds(selected_, tables_), content_);
    all->setObjectName(QStringLiteral("serviceFilterAll"));
    connect(all, &QPushButton::clicked, this, [this, run] { run(actions_.selectAll); });
    addRow(all);
    // The highlight depends on the tables found for the saved ids, while the icon's opacity
    // depends on the ids themselves. The emptiness test keeps an empty selection from passing for
    // a match when no table is found. Without saved ids the icon fades to 0.4, but the row can
    // still be clicked.
    const QList<Table> mine = mesTablesFrom(tables_, savedIds_);
    QPushButton* mes = filterPanelRow(QStringLiteral("Mes tables"), KitIcon::heart,
                                      !mine.isEmpty() && sameTableIds(selected_, mine), content_,
                                      savedIds_.isEmpty() ? 0.4 : 1.0);
    mes->setObjectName(QStringLiteral("serviceFilterMine"));
    connect(mes, &QPushButton::clicked, this, [this, run] { run(actions_.selectMine); });
    addRow(mes);
    addRow(new KitDivider(content_));

    const QList<Table> sorted = tablesSortedByNumero(tables_);
    // The message takes the place of the table rows only: the loop below then has nothing to add,
    // and the save row still follows.
    if (sorted.isEmpty()) {
        addRow(new EmptyStateWidget(KitIcon::table, QStringLiteral("Aucune table"),
                                    QStringLiteral("Veuillez rafraichir les tables ou en créer."), content_));
    }
    // Rows are matched by id, so a selected table stays highlighted even if its other fields
    // differ between the two lists.
    const QStringList selectedIds = tableIdsOf(selected_);
    for (const Table& table : sorted) {
        QPushButton* row =
            filterPanelRow(tableSelectLabel(table), std::nullopt, selectedIds.contains(table.id), content_);
        row->setObjectName(QStringLiteral("serviceFilterTableRow"));
        // The table is captured by copy because the callback may lead back to showTables, which
        // replaces tables_.
        connect(row, &QPushButton::clicked, this, [this, table] {
            if (actions_.toggle) {
                actions_.toggle(table);
            }
        });
        addRow(row);
    }
    addRow(new KitDivider(content_));
    QPushButton* save = filterPanelRow(QStringLiteral("Enregistrer"), KitIcon::check, false, content_);
    save->setObjectName(QStringLiteral("serviceFilterSave"));
    connect(save, &QPushButton::clicked, this, [this, run] { run(actions_.save); });
    addRow(save);
    // Drops the layout's cached size and tells the parent that the hint has changed; otherwise the
    // panel could keep the height of the former rows.
    rows_->invalidate();
    updateGeometry();
}

}  // namespace tavik::service
