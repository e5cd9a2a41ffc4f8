/*
 * Builds two one-message cards on a shared layout and opens them as modals. Each constructor picks
 * its title text and hands the base sheet's column to fillNotice, which adds the title and the
 * close button. The show functions create the sheet, pass its ownership to openMessageSheet and
 * finish once that task does.
 */
#include "features/client_web/widgets/table_notice_sheets.h"

#include "l10n/app_localizations.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kNoticeCardWidth = 310;

// The title, then 24 below it the close button (260 × 44).
void fillNotice(ClientWebMessageSheet* sheet, QVBoxLayout* column, const QString& title) {
    const AppLocalizations l10n = AppLocalizations::of(sheet);
    // The column must already be installed on a widget, which becomes the parent of both the title
    // and the button.
    QWidget* body = column->parentWidget();
    column->setSpacing(space::s24);
    column->addWidget(messageText(title, textStyles(sheet).titleMedium.withColor(colors(sheet).textPrimary),
                                  Qt::AlignHCenter, QStringLiteral("tableNoticeTitle"), body));
    QPushButton* close = messagePillButton(l10n.text("clientWebTableReservedClose"), ButtonKind::outlined,
                                           QStringLiteral("tableNoticeClose"), body);
    close->setMinimumWidth(260);
    close->setMinimumHeight(44);
    column->addWidget(close, 0, Qt::AlignHCenter);
    // The sheet is the connection's context, so the slot is dropped with it and cannot run on a
    // destroyed sheet.
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { closeTavikModal(sheet); });
}

}  // namespace

TableReserveeMsgSheet::TableReserveeMsgSheet(QWidget* parent)
    : ClientWebMessageSheet(QStringLiteral("tableReserveeMsgSheet"), kNoticeCardWidth, parent) {
    fillNotice(this, column(), AppLocalizations::of(this).text("clientWebTableReservedTitle"));
}

OnlineOrderingDisabledMsgSheet::OnlineOrderingDisabledMsgSheet(std::optional<QString> disabledReasonMessage,
                                                               QWidget* parent)
    : ClientWebMessageSheet(QStringLiteral("onlineOrderingDisabledMsgSheet"), kNoticeCardWidth, parent) {
    // Absent and blank end up alike: no value becomes an empty string and "   " trims to one, so
    // both take the default title below, while " Fermé ce soir " is shown as "Fermé ce soir".
    const QString own = disabledReasonMessage.value_or(QString()).trimmed();
    fillNotice(this, column(),
               own.isEmpty() ? AppLocalizations::of(this).text("clientWebOnlineOrderingDisabledTitle") : own);
}

QCoro::Task<> showTableReserveeMsgSheet(QWidget* context) {
    co_await openMessageSheet(context, std::make_unique<TableReserveeMsgSheet>());
}

QCoro::Task<> showOnlineOrderingDisabledMsgSheet(QWidget* context, std::optional<QString> message) {
    co_await openMessageSheet(context, std::make_unique<OnlineOrderingDisabledMsgSheet>(std::move(message)));
}

}  // namespace tavik::client_web
