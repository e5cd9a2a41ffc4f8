/*
 * Builds the frame once and afterwards changes only its body. The column holds the header, the
 * search row and the body, in that order; showLoading() and showRows() each build a widget and
 * pass it to showBody(), the one place where body_ changes. A subclass adds its header and search
 * field from its own constructor, then gets the search text back through searchChanged() and
 * answers with a new body.
 */
#include "features/staff/clients_pro/widgets/clients_pro_picker_panel.h"

#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/spinner.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ClientsProPickerPanel::ClientsProPickerPanel(Scope scope, const QString& objectName, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(objectName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // 900 + 2 × 12 = 924, so the panel can reach its full 900 with the margin on both sides.
    setMaximumWidth(kPanelSide + 2 * kOuterMargin);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
    panel_ = new QWidget;
    panel_->setObjectName(u"clientsProPanel"_s);
    panel_->setAttribute(Qt::WA_StyledBackground);
    panel_->setMaximumSize(kPanelSide, kPanelSide);
    // The sheet's one style sheet: its box and its rows.
    setStyleSheet(
        u"#clientsProPanel { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            block) "; }\n"_s.arg(sheetColor(colors(this).surfaceRaised), sheetColor(colors(this).border)) +
        clientsProListPartsRules(colors(this)));
    outer->addWidget(panel_);
    column_ = new QVBoxLayout(panel_);
    column_->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    column_->setSpacing(space::s12);
    searchRow_ = new QHBoxLayout;
    searchRow_->setSpacing(space::s10);
    column_->addLayout(searchRow_);
    // Gives the column a body from the start, before the subclass has any data to show.
    showLoading();
}

// The hint is 924 by 924, each side cut to the parent's: in a parent of 600 by 1000 it is 600 by
// 924.
QSize ClientsProPickerPanel::sizeHint() const {
    const int side = kPanelSide + 2 * kOuterMargin;
    if (!parentWidget()) {
        return {side, side};
    }
    return {std::min(side, parentWidget()->width()), std::min(side, parentWidget()->height())};
}

void ClientsProPickerPanel::setHeader(QWidget* header) {
    // Index 0 puts the header above the search row, which the constructor has already added. A
    // second call would stack another header, not replace the first.
    column_->insertWidget(0, header);
}

void ClientsProPickerPanel::addSearchField(const QString& hint, const QString& objectName) {
    ListSearchOptions options;
    options.pause = std::chrono::milliseconds(kDebounceMs);
    options.maxLength = 100;
    options.maxWidth = QWIDGETSIZE_MAX;
    options.focusWhenShown = true;
    auto* field = new ListSearchField(
        hint, QString(), scope_.read(clockProvider), [this](const QString& text) { searchChanged(text); },
        [this] { searchChanged(QString()); }, options, this);
    field->edit()->setObjectName(objectName);
    // First in the row and with the stretch, so a button that a subclass appends sits at the right
    // and the field takes the width left over.
    searchRow_->insertWidget(0, field, 1);
}

// Takes over `body`, which the column then parents to the panel. The old body may hold the very
// button whose click led here (the retry of the error view), so it is deleted later, not at once;
// hiding it keeps it from being painted until then.
void ClientsProPickerPanel::showBody(QWidget* body) {
    if (body_) {
        column_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    column_->addWidget(body_, 1);
}

void ClientsProPickerPanel::showLoading() {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch();
    layout->addWidget(new Spinner(40, 3.0), 0, Qt::AlignCenter);
    layout->addStretch();
    showBody(holder);
}

void ClientsProPickerPanel::showRows(const QList<QWidget*>& rows) {
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(u"clientsProPickerList"_s);
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s12);
    // Aligned to the top, each row takes the height its width needs, not a share of the room left.
    for (QWidget* row : rows) {
        layout->addWidget(row, 0, Qt::AlignTop);
    }
    // Takes the spare height, so a short list stays packed at the top.
    layout->addStretch();
    transparentScrollArea(list, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    list->setAutoFillBackground(false);
    showBody(scroll);
}

}  // namespace tavik::clients_pro
