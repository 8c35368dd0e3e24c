/*
 * Composes the key strings behind the typed calls and checks the values passing through them. The
 * two IsStorable checks run before a value is serialized; on false the setter returns without
 * writing, so the old value stands and no handler is called. ReportUnreadable serves reads, just
 * before the caller's default is returned.
 */
#include "toolkit/StorageInterface.h"

#include <cmath>

#include "engine/core/Log.h"
#include "toolkit/StorageValues.h"
#include "engine/core/Text.h"

namespace toolkit {

using engine::IsValidUtf8;
using engine::QuotedText;

std::string StorageInterface::ComposeKey(StorageIds id) { return StorageValues::GetValue(id); }

// No separator is added: (Timer_, 3) gives "Timer.3" only because the id's own string ends in the
// point.
std::string StorageInterface::ComposeKey(StorageIds id, int subId) {
    return StorageValues::GetValue(id) + std::to_string(subId);
}

std::string StorageInterface::ComposeKey(StorageIds id, std::string_view subId) {
    std::string key = StorageValues::GetValue(id);
    key += subId;
    return key;
}

bool StorageInterface::IsStorableFloat(std::string_view key, float value) {
    if (std::isfinite(value)) return true;
    engine::Log::Error("Storage: " + QuotedText(key) + " cannot hold " + std::to_string(value) +
                       ", which is not a finite number; the stored value is unchanged");
    return false;
}

bool StorageInterface::IsStorableText(std::string_view key, std::string_view value) {
    if (IsValidUtf8(value)) return true;
    engine::Log::Error("Storage: the text for " + QuotedText(key) +
                       " is not valid UTF-8; the stored value is unchanged");
    return false;
}

void StorageInterface::ReportUnreadable(std::string_view key, std::string_view text, std::string_view type) {
    engine::Log::Error("Storage: the stored value of " + QuotedText(key) + " is not a valid " + std::string(type) +
                       " (" + QuotedText(text) + "); using the default");
}

}  // namespace toolkit
