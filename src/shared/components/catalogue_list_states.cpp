#include "shared/components/catalogue_list_states.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/api/app_exception.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

using namespace Qt::StringLiterals;

QString listFailureLine(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const NetworkException&) {
        return u"Vérifiez votre connexion et réessayez."_s;
    } catch (...) {
        // Any other failure reads the same.
    }
    return u"Une erreur est survenue. Réessayez dans un moment."_s;
}

CatalogueListError::CatalogueListError(const QString& title, const std::exception_ptr& error,
                                       std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"catalogueListError"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s10);
    column->addStretch();
    auto* icon = new QLabel;
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
    icon->setAlignment(Qt::AlignHCenter);
    column->addWidget(icon);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(u"listErrorTitle"_s);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignHCenter);
    t.titleMedium.withColor(c.textPrimary).applyTo(titleLabel);
    column->addWidget(titleLabel);
    auto* line = new QLabel(listFailureLine(error));
    line->setObjectName(u"listErrorLine"_s);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignHCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(line);
    column->addWidget(line);
    auto* retry = new QPushButton(u"Réessayer"_s);
    retry->setObjectName(u"listRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
}

CatalogueListSlot::CatalogueListSlot(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void CatalogueListSlot::show(QWidget* content) {
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    current_ = content;
    layout()->addWidget(content);
}

QWidget* catalogueSheetHeader(const QString& title, QWidget* sheet) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title);
    label->setObjectName(u"sheetTitle"_s);
    textStyles(sheet).titleLarge.withColor(colors(sheet).textPrimary).applyTo(label);
    row->addWidget(label, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"sheetClose"_s);
    QObject::connect(close, &QToolButton::clicked, sheet, [sheet] { closeTavikModal(sheet); });
    row->addWidget(close);
    return header;
}

namespace {

// A framed area that runs its action on a click released inside it.
class TapFrame : public QFrame {
  public:
    explicit TapFrame(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            isEnabled() && onTap_) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

}  // namespace

QString catalogueListTileRules(const AppColors& c) {
    return u"QFrame[catalogueListTile=\"true\"] { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; "
           u"}\n"
           u"QFrame[catalogueListTile=\"true\"]:hover { border-color: %3; }\n"_s.arg(
               sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.accent));
}

QWidget* catalogueListTile(const QString& objectName, std::function<void()> onTap, QVBoxLayout** column) {
    QFrame* tile = catalogueTapArea(std::move(onTap));
    tile->setObjectName(objectName);
    tile->setProperty("catalogueListTile", true);
    auto* inside = new QVBoxLayout(tile);
    inside->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    inside->setSpacing(space::s2);
    *column = inside;
    return tile;
}

QFrame* catalogueTapArea(std::function<void()> onTap) {
    return new TapFrame(std::move(onTap));
}

QScrollArea* catalogueRowList(const QList<QWidget*>& rows) {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, space::s4, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            column->addWidget(new KitDivider());
        }
        column->addWidget(rows[i]);
    }
    column->addStretch();
    return catalogueScrollArea(list);
}

QScrollArea* catalogueScrollArea(QWidget* body, QScrollArea* area) {
    return transparentScrollArea(body, area);
}

QVBoxLayout* cataloguePickerColumn(QWidget* body, int height) {
    body->setMinimumHeight(height - 2 * KitCard::kShadowRoom);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(space::s12);
    return column;
}

QWidget* catalogueListLoading(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(u"catalogueListLoading"_s);
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    column->addWidget(new Spinner(28, 3.0), 0, Qt::AlignCenter);
    column->addStretch();
    return box;
}

QWidget* catalogueListEmpty(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"catalogueListEmpty"_s);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    textStyles(label).bodyMedium.withColor(colors(label).textSecondary).applyTo(label);
    return label;
}

}  // namespace tavik
