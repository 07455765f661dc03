/*
 * Turns an over-long list into a `ContentError` giving both counts; exactly `limit` items still
 * pass, so 256 of 256 is accepted.
 */
#include "scenes/content/content_limits.h"

#include "scenes/content/content_error.h"

void RequireAtMost(const nlohmann::json& list, std::size_t limit, const std::string& file,
                   const std::string& field) {
    if (list.size() <= limit) return;
    throw ContentError(file, field,
                       "has " + std::to_string(list.size()) + " items, more than the " +
                           std::to_string(limit) + " a pack may hold");
}
