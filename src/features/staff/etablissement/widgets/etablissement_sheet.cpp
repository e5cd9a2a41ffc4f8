#include "features/staff/etablissement/widgets/etablissement_sheet.h"

#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

EtablissementSheet::EtablissementSheet(Scope scope, const QString& title, const QString& subtitle,
                                       const QString& primaryLabel, int maxWidth, const QString& sheetRules,
                                       QWidget* parent)
    : QWidget(parent), scope_(scope), maxWidth_(maxWidth) {
    // The surface is painted here rather than by a style sheet rule on the object name, which each
    // sheet renames.
    setObjectName(u"etablissementSheet"_s);
    setMaximumWidth(maxWidth);
    // Its one sheet: the body scrolls over the painted surface; the access channels (both sheets
    // ask for them) and the subclass's own rules.
    setStyleSheet(u"#etablissementSheetScroll, #etablissementSheetBody { background: transparent; }\n"_s +
                  channelChecksRules(colors(this)) + sheetRules);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    outer->setSpacing(space::s14);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(
        etablissementLabel(title, textStyles(this).headlineSmall.weight(700), this, u"sheetTitle"_s));
    titles->addWidget(etablissementLabel(
        subtitle, textStyles(this).bodyMedium.withColor(colors(this).textSecondary), this));
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close->setObjectName(u"sheetClose"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    scroll_ = verticalScrollArea(this);
    scroll_->setObjectName(u"etablissementSheetScroll"_s);
    auto* content = new QWidget(scroll_);
    content->setObjectName(u"etablissementSheetBody"_s);
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(0, 0, space::s8, 0);
    body_->setSpacing(space::s12);
    scroll_->setWidget(content);
    outer->addWidget(scroll_, 1);

    TavikSheetFooter::Config config;
    config.primaryLabel = primaryLabel;
    config.onPrimary = [this] { onPrimary(); };
    config.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(config, this);
    outer->addWidget(footer_);
}

void EtablissementSheet::setSubmitting(bool submitting) {
    footer_->setSubmitting(submitting);
}

void EtablissementSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), kSurfaceRadius, kSurfaceRadius);
    painter.fillPath(surface, colors(this).surfaceRaised);
}

void EtablissementSheet::keyPressEvent(QKeyEvent* event) {
    // Escape does what the close icon does, whatever field has the focus.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        closeTavikModal(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool EtablissementSheet::stillShown(const QPointer<EtablissementSheet>& sheet) {
    if (!sheet) {
        return false;
    }
    const TavikModalOverlay* overlay = TavikModalOverlay::of(sheet);
    return !overlay || !overlay->isClosing();
}

QSize EtablissementSheet::sizeHint() const {
    const QSize content = scroll_->widget()->sizeHint();
    const int available = window() ? window()->height() : 800;
    const int height = std::min({content.height() + 190, 700, available * 9 / 10});
    return {std::min(maxWidth_, std::max(content.width() + 60, 560)), height};
}

}  // namespace tavik::etablissement
