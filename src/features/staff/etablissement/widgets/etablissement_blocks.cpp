#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include "features/staff/etablissement/sheets/employes_help_sheets.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

void followEtablissementHeader(QWidget* header, QLayout* row, QLabel* title,
                               std::function<int(int width)> titleSize) {
    followWindowWidth(header, [row, title, titleSize = std::move(titleSize)](int width) {
        QMargins margins = row->contentsMargins();
        margins.setLeft(pageTitleInset(width));
        row->setContentsMargins(margins);
        if (title && titleSize) {
            QFont font = title->font();
            font.setPixelSize(titleSize(width));
            title->setFont(font);
        }
    });
}

QLabel* etablissementLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                           const QString& objectName) {
    return kitPlainLabel(text, style, parent, objectName);
}

QLabel* etablissementCaption(const QString& text, QWidget* parent) {
    return etablissementLabel(
        text, textStyles(parent).labelMedium.weight(700).withColor(colors(parent).textSecondary), parent);
}

QVBoxLayout* etablissementPageColumn(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, colors(page).background);
    page->setPalette(p);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QString etablissementCardRules(const AppColors& c) {
    return u"QFrame#etablissementCard { background: %1; border: 1px solid %2; "
           u"border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"_s.arg(sheetColor(c.surface),
                                                                        sheetColor(c.border));
}

EtablissementCard::EtablissementCard(const QString& title, QWidget* parent, int maxWidth) : QFrame(parent) {
    setObjectName(u"etablissementCard"_s);
    setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!title.isEmpty()) {
        auto* band = new QWidget(this);
        band->setMinimumHeight(45);
        header_ = new QHBoxLayout(band);
        header_->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
        auto* caption = etablissementCaption(title, band);
        caption->setObjectName(u"cardTitle"_s);
        header_->addWidget(caption, 1);
        column->addWidget(band);
        column->addWidget(new KitDivider(this, &AppColors::border));
    }
    auto* content = new QWidget(this);
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(space::s16, space::s12, space::s16, space::s16);
    body_->setSpacing(space::s10);
    column->addWidget(content);
}

QString channelChecksRules(const AppColors& c) {
    return u"QFrame#channelBox { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(
               chip) "; }\n"_s.arg(sheetColor(c.border));
}

ChannelChecks::ChannelChecks(const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(u"channelChecks"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* head = new QHBoxLayout;
    head->addWidget(etablissementCaption(caption, this));
    head->addWidget(canauxInfoButton(this, u"canauxInfo"_s));
    head->addStretch();
    column->addLayout(head);
    auto* box = new QFrame(this);
    box->setObjectName(u"channelBox"_s);
    auto* boxes = new QVBoxLayout(box);
    boxes->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
    const auto make = [&](const QString& text) {
        auto* check = new QCheckBox(text, box);
        boxes->addWidget(check);
        connect(check, &QCheckBox::toggled, this, [this] {
            if (onChanged_) {
                onChanged_();
            }
        });
        return check;
    };
    bar_ = make(u"Bar"_s);
    cuisine_ = make(u"Cuisine"_s);
    service_ = make(u"Service"_s);
    column->addWidget(box);
    error_ = etablissementLabel(QString(), textStyles(this).bodySmall.withColor(colors(this).error), this,
                                u"channelError"_s);
    error_->hide();
    column->addWidget(error_);
}

QStringList ChannelChecks::codes() const {
    QStringList list;
    if (bar_->isChecked()) {
        list << u"BAR"_s;
    }
    if (cuisine_->isChecked()) {
        list << u"CUISINE"_s;
    }
    if (service_->isChecked()) {
        list << u"SERVICE"_s;
    }
    return list;
}

void ChannelChecks::setCodes(const QStringList& codes) {
    for (auto [box, code] : {std::pair{bar_, u"BAR"_s}, {cuisine_, u"CUISINE"_s}, {service_, u"SERVICE"_s}}) {
        const QSignalBlocker block(box);
        box->setChecked(codes.contains(code));
    }
}

void ChannelChecks::setError(const std::optional<QString>& message) {
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
}

ResponsiveColumns::ResponsiveColumns(QWidget* parent, int twoColumnsFrom)
    : QWidget(parent), grid_(new QGridLayout(this)), twoColumnsFrom_(twoColumnsFrom) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(space::s20);
    grid_->setVerticalSpacing(space::s16);
}

void ResponsiveColumns::addCell(QWidget* cell) {
    cell->setParent(this);
    cells_ << cell;
    place();
}

void ResponsiveColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((width() >= twoColumnsFrom_) != twoColumns_) {
        place();
    }
}

QSize ResponsiveColumns::minimumSizeHint() const {
    int width = 0;
    for (const QWidget* cell : cells_) {
        width = std::max(width, cell->minimumSizeHint().width());
    }
    return {width, QWidget::minimumSizeHint().height()};
}

void ResponsiveColumns::place() {
    twoColumns_ = width() >= twoColumnsFrom_;
    for (QWidget* cell : cells_) {
        grid_->removeWidget(cell);
    }
    for (int i = 0; i < cells_.size(); ++i) {
        grid_->addWidget(cells_[i], twoColumns_ ? i / 2 : i, twoColumns_ ? i % 2 : 0, Qt::AlignTop);
    }
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, twoColumns_ ? 1 : 0);
}

ChevronRow::ChevronRow(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    textStyles(this).labelLarge.weight(700).applyTo(this);
}

QSize ChevronRow::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 72, 52};
}

QSize ChevronRow::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 72, 52};
}

void ChevronRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c.border, 1));
    p.setBrush(underMouse() ? c.surfaceMuted : c.surface);
    drawRounded(p, box, radius::card);
    p.setPen(c.textPrimary);
    p.setFont(font());
    p.drawText(rect().adjusted(16, 0, -48, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    p.drawPixmap(width() - 36, (height() - 20) / 2,
                 kitIconPixmap(KitIcon::chevronRight, 20, c.textSecondary));
}

}  // namespace tavik::etablissement
