#include "features/staff/etablissement/widgets/etablissement_detail_stack.h"
#include "shared/components/bare_retry_state.h"

#include "shared/components/spinner.h"

#include <QVBoxLayout>

namespace tavik::etablissement {

EtablissementDetailStack::EtablissementDetailStack(const QString& errorMessage, std::function<void()> retry,
                                                   int spinnerSize, double spinnerStroke, QWidget* parent)
    : KitPageStates(parent) {
    auto* loading = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new Spinner(spinnerSize, spinnerStroke, loading), 0, Qt::AlignCenter);
    setLoading(loading);
    failed_ = new BareRetryState(errorMessage, std::move(retry), this);
    setError(failed_);
}

}  // namespace tavik::etablissement
