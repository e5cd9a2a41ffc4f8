#pragma once

// What a screen of this area shows for an asynchronous value: a spinner on the first load and on a
// load for another choice (another restaurant), the error view on a failure, the data otherwise; a
// refetch of the same value keeps what is shown until its answer.

#include "platform/state/async_value.h"

namespace tavik::etablissement {

enum class AsyncShown { loading, keep, error, data };

template <class T>
AsyncShown asyncShown(const AsyncValue<T>& value) {
    if (value.isLoading()) {
        return value.showsLoading() ? AsyncShown::loading : AsyncShown::keep;
    }
    return value.hasError() || !value.hasValue() ? AsyncShown::error : AsyncShown::data;
}

}  // namespace tavik::etablissement
