#include "features/staff/etablissement/widgets/etablissement_detail_stack.h"
#include "shared/components/bare_retry_state.h"

#include "shared/components/spinner.h"

#include <QVBoxLayout>

namespace tavik::etablissement {

EtablissementDetailStack::EtablissementDetailStack(const QString& errorMessage, std::function<void()> retry,
                                                   int spinnerSize, double spinnerStroke, QWidget* parent)
    : QStackedWidget(parent) {
    loading_ = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(spinnerSize, spinnerStroke, loading_), 0, Qt::AlignCenter);
    addWidget(loading_);
    failed_ = new BareRetryState(errorMessage, std::move(retry), this);
    addWidget(failed_);
}

}  // namespace tavik::etablissement
