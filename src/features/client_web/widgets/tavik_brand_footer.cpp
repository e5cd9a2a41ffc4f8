/*
 * Lays out a centred label and a small icon in the same faint ink, and turns a left click anywhere
 * in the row into a request to open the publisher's site. When the opening fails, the failure is
 * logged and nothing is shown to the person.
 */
#include "features/client_web/widgets/tavik_brand_footer.h"

#include "core/observability/build_settings.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace tavik::client_web {

TavikBrandFooter::TavikBrandFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tavikBrandFooter"));
    setCursor(Qt::PointingHandCursor);
    const QColor ink = withOpacity(colors(this).textPrimary, 0.45);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::s12, 0, space::s12);
    row->setSpacing(space::s4);
    // Equal stretches at both ends keep the label and the sign centred together.
    row->addStretch(1);
    auto* label = new QLabel(AppLocalizations::of(this).text("clientWebBrandFooterLabel"), this);
    label->setObjectName(QStringLiteral("tavikBrandFooterLabel"));
    textStyles(this).labelSmall.withColor(ink).applyTo(label);
    row->addWidget(label);
    auto* sign = new QLabel(this);
    sign->setPixmap(kitIconPixmap(KitIcon::openInNew, 11, ink));
    sign->setFixedSize(11, 11);
    row->addWidget(sign, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void TavikBrandFooter::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release, and only while the pointer is still inside, so a press can be cancelled by
    // dragging off the row. position() is in the widget's own coordinates, as rect() is.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openSite();
    }
    QWidget::mouseReleaseEvent(event);
}

void TavikBrandFooter::openSite() {
    const QString site = QString::fromUtf8(build_settings::kPublisherSiteUrl);
    const std::optional<Scope> scope = scopeOf(this);
    try {
        if (!scope || !FileOpener::openFromUrl(*scope, site)) {
            // Thrown to reach the handler below: a missing scope or a refused address then takes
            // the same path as an exception from the opener, and current_exception() has something
            // to report.
            throw std::runtime_error("the address could not be opened");
        }
    } catch (...) {
        ErrorReporter::log(QStringLiteral("TavikBrandFooter: impossible d'ouvrir ") + site, log_names::kTavik,
                           std::current_exception());
    }
}

}  // namespace tavik::client_web
