/*
 * Adds and removes ids in the filter's set; the brace-list forms wrap their ids in a span, valid
 * for the call, and use the span forms.
 */
#include "core/IFilter.h"

void IFilter::AddInteractors(std::initializer_list<int> ids) { AddInteractors(std::span<const int>(ids.begin(), ids.size())); }

void IFilter::AddInteractors(std::span<const int> ids) {
    for (int id : ids) interactors.insert(id);
}

void IFilter::RemoveInteractors(std::initializer_list<int> ids) {
    RemoveInteractors(std::span<const int>(ids.begin(), ids.size()));
}

void IFilter::RemoveInteractors(std::span<const int> ids) {
    for (int id : ids) interactors.erase(id);
}
