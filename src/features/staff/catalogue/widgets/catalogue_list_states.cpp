/*
 * Builds the widgets a catalogue list puts up when it has no rows to show: a failure panel with a
 * retry button, a centred spinner and a centred line of text. The failure panel takes the caught
 * exception and has listFailureLine choose its wording, while the retry itself is left to the
 * caller's callback. Nothing here keeps state between calls: going from one display to another
 * means putting up a new widget.
 */
#include "features/staff/catalogue/widgets/catalogue_list_states.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/api/app_exception.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

// An exception_ptr can't be asked for its type, so the error is thrown again and sorted by the
// catch clauses; the network clause has to come before the catch-all. A null pointer skips the
// throw and reaches the last return, as do other kinds of exception.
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
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    // This stretch and the one after the button share the spare height, which keeps the group
    // centred vertically.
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
    // An empty callback is accepted: the button is still there, but a click does nothing. Calling
    // an empty std::function would throw std::bad_function_call.
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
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

}  // namespace tavik::catalogue
