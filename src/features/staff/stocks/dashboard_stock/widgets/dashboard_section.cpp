#include "features/staff/stocks/dashboard_stock/widgets/dashboard_section.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// A rounded block of the surface colour, `height` high, under the shimmer.
class SkeletonBlock : public QWidget {
  public:
    explicit SkeletonBlock(int height) {
        setFixedHeight(height);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
        // Sample texts give the shimmer its bars.
        for (int i = 0; i < height / 60; ++i) {
            column->addWidget(new QLabel(u"Chargement des chiffres du stock"_s, this));
        }
        column->addStretch(1);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        addRounded(box, QRectF(rect()), radius::block);
        painter.fillPath(box, colors(this).surface);
    }
};

QWidget* skeletonOf(int height) {
    auto* view = new SkeletonView(new SkeletonBlock(height));
    view->setObjectName(u"dashboardSectionSkeleton"_s);
    view->setFixedHeight(height);
    return view;
}

}  // namespace

SectionError::SectionError(int height, const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"sectionError"_s);
    setFixedHeight(height);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);
    column->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(message, this);
    text->setObjectName(u"sectionErrorMessage"_s);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
    column->addStretch(1);
    auto* retry = new QPushButton(u"Réessayer"_s, this);
    retry->setObjectName(u"sectionErrorRetry"_s);
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.white, c.white));
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 44;
    style.applyTo(retry, ButtonKind::filled);
    column->addWidget(retry);
    connect(retry, &QPushButton::clicked, this, [onRetry] { onRetry(); });
}

void SectionError::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    addRounded(box, QRectF(rect()), radius::block);
    painter.fillPath(box, colors(this).surface);
}

QWidget* kpiSkeleton() {
    return skeletonOf(188);
}
QWidget* medSkeleton() {
    return skeletonOf(520);
}
QWidget* bannerSkeleton() {
    return skeletonOf(450);
}

DashboardSectionHost::DashboardSectionHost(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

void DashboardSectionHost::setWindowWidth(int width) {
    if (width == windowWidth_) {
        return;
    }
    windowWidth_ = width;
    if (render_) {
        render_();
    }
}

void DashboardSectionHost::show(QWidget* content) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    column_->addWidget(content);
}

QString sectionErrorMessage(const std::exception_ptr& error) {
    return listErrorMessage(error);
}

}  // namespace tavik::stocks
