#include "router/placeholder_page.h"

#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

PlaceholderPage::PlaceholderPage(QString pageClass, PageArguments arguments, QWidget* parent)
    : QWidget(parent), pageClass_(std::move(pageClass)), arguments_(std::move(arguments)) {
    // Reads the member, since the parameter of nearly the same name has already been moved from.
    setObjectName(pageClass_);
    setAutoFillBackground(true);

    auto* title = new QLabel(pageClass_, this);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    textStyles(this).headlineSmall.applyTo(title);

    auto* layout = new QVBoxLayout(this);
    // This stretch and the one after the loop share the spare height, which keeps the lines
    // together in the middle.
    layout->addStretch();
    layout->addWidget(title);
    for (const auto& [name, value] : arguments_) {
        // Values come from the location: shown as plain text.
        auto* line = new QLabel(name + QStringLiteral(" : ") + value, this);
        line->setObjectName(QStringLiteral("placeholderArgument"));
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(line);
        layout->addWidget(line);
    }
    layout->addStretch();
}

QString PlaceholderPage::argument(const QString& name) const {
    // Searches in list order, so the first of two arguments with the same name wins.
    for (const auto& [key, value] : arguments_) {
        if (key == name) {
            return value;
        }
    }
    // The same result as for an argument whose value is empty.
    return {};
}

PlaceholderFrame::PlaceholderFrame(QString frameClass, QWidget* navigator, QWidget* parent)
    : QWidget(parent), frameClass_(std::move(frameClass)) {
    setObjectName(frameClass_);
    auto* header = new QLabel(frameClass_, this);
    header->setObjectName(QStringLiteral("placeholderFrameTitle"));
    textStyles(this).labelMedium.withColor(colors(this).textSecondary).applyTo(header);
    header->setContentsMargins(16, 8, 16, 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    // The stretch factor gives the navigator all the height the header leaves; adding it to the
    // layout also makes this frame its parent.
    layout->addWidget(navigator, 1);
}

}  // namespace tavik
