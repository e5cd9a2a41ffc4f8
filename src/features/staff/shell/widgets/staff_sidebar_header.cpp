#include "features/staff/shell/widgets/staff_sidebar_header.h"

#include "features/staff/shell/state/staff_sidebar_notifier.h"
#include "shared/widgets/navigation/sidebar_toggle_button.h"
#include "shared/widgets/tavik_logo.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>

namespace tavik::shell {

namespace {

constexpr int kHeaderHeight = 60;
// The mark takes a third of its box, as a glyph in its line: a 60 px box draws a 20 px mark.
constexpr int kHeaderLogoBox = 60;

}  // namespace

StaffSidebarHeader::StaffSidebarHeader(Scope scope, bool expanded, bool showToggle, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("staffSidebarHeader"));
    auto* row = new QHBoxLayout(this);
    if (expanded) {
        setFixedHeight(kHeaderHeight);
        row->setContentsMargins(space::s16, 0, space::s16, 0);
        row->addWidget(new TavikLogo(kHeaderLogoBox, colors(this).accent, this));
        row->addStretch(1);
        if (showToggle) {
            auto* toggle =
                new SidebarToggleButton(KitIcon::menuOpen, 20, true, QStringLiteral("Réduire le menu"), this);
            connect(toggle, &QAbstractButton::clicked, this, &StaffSidebarHeader::onToggle);
            row->addWidget(toggle);
        }
        return;
    }
    setMinimumHeight(kHeaderHeight);
    row->setContentsMargins(0, 0, 0, 0);
    if (showToggle) {
        auto* toggle =
            new SidebarToggleButton(KitIcon::menuLines, 22, false, QStringLiteral("Étendre le menu"), this);
        connect(toggle, &QAbstractButton::clicked, this, &StaffSidebarHeader::onToggle);
        row->addWidget(toggle, 0, Qt::AlignCenter);
    }
}

void StaffSidebarHeader::onToggle() {
    scope_.notifier(staffSidebarExpandedProvider).toggle();
}

}  // namespace tavik::shell
