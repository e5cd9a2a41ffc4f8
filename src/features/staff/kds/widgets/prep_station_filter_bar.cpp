#include "features/staff/kds/widgets/prep_station_filter_bar.h"

#include "features/staff/etablissement/prep_stations/state/prep_stations_providers.h"
#include "features/staff/kds/state/kds_prep_filter_store.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>

namespace tavik::kds {

KdsPrepChip::KdsPrepChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QPushButton(label, parent) {
    setObjectName(QStringLiteral("kdsPrepChip"));
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setProperty("selected", selected);
    const AppColors& c = colors(this);
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; border-radius: 15px; "
                       "padding: 5px 14px; font-weight: %4; }")
            .arg((selected ? c.accent : c.card).name(), (selected ? c.accent : c.chipBorder).name(),
                 (selected ? c.onAccent : c.textPrimary).name(),
                 selected ? QStringLiteral("700") : QStringLiteral("500")));
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

PrepStationFilterBar::PrepStationFilterBar(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("prepStationFilterBar"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row_ = new QWidget();
    row_->setObjectName(QStringLiteral("prepStationChips"));
    chips_ = new QHBoxLayout(row_);
    chips_->setContentsMargins(12, 8, 12, 8);
    chips_->setSpacing(8);
    scroll->setWidget(row_);
    outer->addWidget(scroll);
    setFixedHeight(48);
    setStyleSheet(
        QStringLiteral("#prepStationFilterBar, #prepStationChips, QScrollArea { background: transparent; }"));

    scope_.listen(
        etablissement::prepStationsListProvider, this,
        [this](const AsyncValue<QList<etablissement::PrepStation>>& value) {
            stations_.clear();
            if (value.hasValue()) {
                for (const etablissement::PrepStation& s : value.value()) {
                    if (s.isActive) {
                        stations_.append(s);
                    }
                }
            }
            rebuild();
        },
        FireImmediately);
    scope_.listen(
        wsOrderDispatchNotifierProvider, this,
        [this](const WsOrderDispatchState& state) {
            if (state.prepStationFilter != filter_) {
                filter_ = state.prepStationFilter;
                rebuild();
            }
        },
        FireImmediately);
}

void PrepStationFilterBar::rebuild() {
    // A chip may be the one being tapped: it goes once its click has returned.
    while (QLayoutItem* item = chips_->takeAt(0)) {
        if (QWidget* chip = item->widget()) {
            chip->hide();
            chip->deleteLater();
        }
        delete item;
    }
    setVisible(!stations_.isEmpty());
    if (stations_.isEmpty()) {
        return;
    }
    chips_->addWidget(new KdsPrepChip(
        QStringLiteral("Tout"), filter_ == kFilterAll, [this] { select(kFilterAll); }, row_));
    for (const etablissement::PrepStation& s : std::as_const(stations_)) {
        chips_->addWidget(new KdsPrepChip(
            s.nom, filter_ == s.id, [this, id = s.id] { select(id); }, row_));
    }
    chips_->addStretch();
}

void PrepStationFilterBar::select(const QString& value) {
    scope_.notifier(wsOrderDispatchNotifierProvider).setPrepStationFilter(value);
    scope_.read(kdsPrepFilterStoreProvider)->write(value);
}

QCoro::Task<> restoreKdsPrepStationFilter(Scope scope, QPointer<QObject> page) {
    const QString stored = scope.read(kdsPrepFilterStoreProvider)->read();
    if (stored == kFilterAll || !page) {
        co_return;
    }
    try {
        auto future = scope.future(etablissement::prepStationsListProvider);
        const QList<etablissement::PrepStation> stations = co_await future;
        if (!page) {
            co_return;
        }
        for (const etablissement::PrepStation& s : stations) {
            if (s.id == stored && s.isActive) {
                scope.notifier(wsOrderDispatchNotifierProvider).setPrepStationFilter(stored);
                break;
            }
        }
    } catch (...) {
        // Without the list the display stays unfiltered; the restore is tried at the next opening.
    }
}

}  // namespace tavik::kds
