/*
 * Builds the error, empty and past-the-end views of a list out of plain values and callbacks, and
 * keeps no list state. Each click goes to a copy of the caller's callback held by the connection.
 * buildPageVide reuses buildListPaginationBar with no row shown, and listErrorMessage turns a
 * caught exception into a text that ListErrorView can show. The build functions return widgets
 * without a parent, which the caller has to place or delete.
 */
#include "shared/widgets/paged_list_parts.h"

#include "core/api/app_exception.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavik {

ListErrorView::ListErrorView(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("listErrorView"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s32, space::s24, space::s32);
    column->setSpacing(space::s12);
    column->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("listErrorMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), this);
    retry->setObjectName(QStringLiteral("listErrorRetry"));
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.white, c.white));
    // A local copy, so the greater height applies to this button alone.
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 44;
    style.applyTo(retry, ButtonKind::filled);
    retry->setMinimumWidth(220);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The callback has to be set: calling an empty std::function throws std::bad_function_call,
    // and that would happen at the click, not here.
    connect(retry, &QPushButton::clicked, this, [onRetry] { onRetry(); });
}

PaginationBar* buildListPaginationBar(qint64 offset, qint64 shown, qint64 total,
                                      std::function<void()> onPrevious, std::function<void()> onNext) {
    // The page size is fixed at 50, so the caller's offsets must move in steps of 50 for the page
    // number to be right: offset 50 of 120 rows reads as page 2 of 3.
    auto* bar = new PaginationBar(offset, shown, total, 50);
    bar->setObjectName(QStringLiteral("listPagination"));
    // The bar is also the context object of both connections, so they end when it is deleted.
    QObject::connect(bar, &PaginationBar::previousRequested, bar, [onPrevious] { onPrevious(); });
    QObject::connect(bar, &PaginationBar::nextRequested, bar, [onNext] { onNext(); });
    return bar;
}

QWidget* buildPageVide(qint64 offset, qint64 total, const PageVideTexts& texts,
                       std::function<void()> onFirstPage, std::function<void()> onPrevious,
                       std::function<void()> onNext) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("listPageVide"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s8);
    // `total` counts the whole list, not this page: offset 100 with a total of 90 takes the
    // `restent` text, and a total of 0 takes `aucun`.
    column->addWidget(new EmptyStateWidget(KitIcon::clock, QStringLiteral("Cette page est vide"),
                                           total > 0 ? texts.restent : texts.aucun));
    auto* first = new QPushButton(QStringLiteral("Revenir à la première page"), view);
    first->setObjectName(QStringLiteral("listFirstPage"));
    first->setIcon(kitIconForButton(KitIcon::firstPage, 18, colors(view).primary, colors(view).textTertiary));
    TavikButtonStyles::standard().applyTo(first, ButtonKind::text);
    QObject::connect(first, &QPushButton::clicked, view, [onFirstPage] { onFirstPage(); });
    column->addWidget(first, 0, Qt::AlignHCenter);
    // With 0 rows shown, offset 100 and total 90, the bar reads "0 sur 90", previous is enabled
    // and next is not, since 100 + 50 is past 90. Both callbacks are this function's own copies,
    // last used here, so they are moved.
    column->addWidget(buildListPaginationBar(offset, 0, total, std::move(onPrevious), std::move(onNext)));
    column->addStretch(1);
    return view;
}

QWidget* buildListEmptyState(bool searching, KitIcon icon, const QString& title, const QString& message,
                             const QString& searchMessage) {
    // While searching, `icon`, `title` and `message` are ignored; otherwise `searchMessage` is.
    auto* empty =
        searching ? new EmptyStateWidget(KitIcon::searchOff, QStringLiteral("Aucun résultat"), searchMessage)
                  : new EmptyStateWidget(icon, title, message);
    empty->setObjectName(QStringLiteral("listEmptyState"));
    return empty;
}

QString listErrorMessage(const std::exception_ptr& error) {
    try {
        // The type behind an exception_ptr can only be told by throwing it again and catching it.
        // A null pointer throws nothing and gets the generic message.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AppException& e) {
        return e.message();
    } catch (const std::exception&) {
        // Any other failure (an answer of another shape) reads as the generic message.
    }
    return QStringLiteral("Une erreur est survenue.");
}

}  // namespace tavik
