/*
 * Puts one spinner in the accent colour at the centre of a box whose height is fixed, while its
 * width is left to the layout that holds it.
 */
#include "features/admin/widgets/admin_loading_block.h"

#include "shared/components/spinner.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

namespace tavik::admin {

AdminLoadingBlock::AdminLoadingBlock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("adminLoadingBlock"));
    setFixedHeight(kHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new Spinner(32, 3.0, this);
    spinner->setColor(colors(this).accent);
    column->addWidget(spinner, 0, Qt::AlignCenter);
}

}  // namespace tavik::admin
