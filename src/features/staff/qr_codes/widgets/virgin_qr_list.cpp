#include "features/staff/qr_codes/widgets/virgin_qr_list.h"

#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/widgets/virgin_qr_row.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

void replaceShownWidget(QVBoxLayout* column, QWidget*& shown, QWidget* next) {
    if (shown) {
        column->removeWidget(shown);
        shown->hide();
        shown->setParent(nullptr);
        shown->deleteLater();
    }
    shown = next;
    column->addWidget(next);
}

VirginQrList::VirginQrList(Scope scope, Texts texts, std::function<void(const QrCode&)> onPick,
                           QWidget* parent)
    : QWidget(parent), scope_(scope), texts_(std::move(texts)), onPick_(std::move(onPick)) {
    setObjectName(u"virginQrList"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    scope_.listen(
        virginUnassignedQrCodesProvider, this,
        [this](const AsyncValue<QList<QrCode>>& value) { show(value); }, FireImmediately);
}

void VirginQrList::show(const AsyncValue<QList<QrCode>>& value) {
    const AppColors& c = colors(this);
    QWidget* next = nullptr;
    if (value.hasValue() && !value.hasError() && !value.valueOrNull()->isEmpty()) {
        auto* scroll = verticalScrollArea(this);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setMinimumHeight(200);
        auto* rows = new QWidget;
        scroll->setWidget(rows);
        rows->setAutoFillBackground(false);
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s8);
        for (const QrCode& code : *value.valueOrNull()) {
            column->addWidget(buildVirginQrRow(
                code, [this, code] { onPick_(code); }, rows));
        }
        column->addStretch(1);
        next = scroll;
    } else if (value.hasValue() && !value.hasError()) {
        next = new EmptyStateWidget(KitIcon::qrCode, u"Aucun QR code vierge disponible"_s,
                                    texts_.emptyMessage, this);
    } else if (value.hasError() && !value.isLoading()) {
        auto* box = new QWidget(this);
        box->setObjectName(u"virginQrListError"_s);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, space::s24, 0, space::s24);
        column->setSpacing(space::s12);
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, texts_.alertLook ? c.warningText : c.error));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = new QLabel(texts_.loadFailure, box);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        textStyles(this).bodyLarge.withColor(c.textPrimary).applyTo(text);
        column->addWidget(text);
        auto* retry = new QPushButton(u"Réessayer"_s, box);
        TavikButtonStyles::standard().applyTo(retry,
                                              texts_.alertLook ? ButtonKind::text : ButtonKind::outlined);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(virginUnassignedQrCodesProvider); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        next = box;
    } else {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, space::s32, 0, space::s32);
        column->addWidget(new Spinner(32, 3.0, box), 0, Qt::AlignCenter);
        next = box;
    }
    replaceShownWidget(column_, shown_, next);
}

}  // namespace tavik::qr_codes
