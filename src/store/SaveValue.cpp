/*
 * Moves named values between memory and the preference store as encrypted text. Each Save formats
 * its value and passes it to SaveString, which encrypts it under a key derived from the hashed
 * name. Each Load starts with LoadString, which sets the missing and damaged flags; the number and
 * boolean kinds then parse the text only if Decrypted() holds, and report damage themselves when
 * it does not parse. SaveInt and SaveBool assign the result through SetValue, so a load notifies
 * listeners as well.
 */
#include "store/SaveValue.h"

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "store/HashBuilder.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Pellix::Store {
namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// ---- SaveValue ----------------------------------------------------------------------------------

SaveValue::SaveValue(Engine::IPrefStore& store_, std::string_view plainName_) : store(&store_) { SetName(plainName_); }

void SaveValue::SetName(std::string_view plainName_) {
    plainName = std::string(plainName_);
    name = HashBuilder::ComputeSha256Hash(plainName_);
    // The key derives from the hashed name, so one cached under the old name would encrypt entries
    // that the new name's key could not read.
    key.reset();
}

const CipherKey& SaveValue::Key() {
    if (!key) key = Cipher::KeyFor(name);
    return *key;
}

void SaveValue::SaveString(std::string_view text) { store->Set(name, Cipher::Encrypt(text, Key())); }

void SaveValue::ReportMissing() const {
    Engine::Log::Warning("SaveValue", "Saved value \"" + plainName + "\" is missing; it loads as its default");
}

std::string SaveValue::LoadString() {
    // Cleared before any return, so that damage found by an earlier load does not outlast it.
    damaged = false;
    std::optional<std::string> stored = store->Get(name);
    missing = !stored.has_value();
    if (missing) {
        if (reportMissing) ReportMissing();
        return {};
    }
    if (stored->empty()) {
        ReportDamaged("is empty");
        return {};
    }
    std::string error;
    std::optional<std::string> plain = Cipher::Decrypt(*stored, Key(), &error);
    if (!plain) {
        ReportDamaged(error);
        return {};
    }
    return *plain;
}

// Besides logging, this sets the mutable flag, which turns Decrypted() false. The caller still has
// to put the default in place.
void SaveValue::ReportDamaged(std::string_view why) const {
    damaged = true;
    Engine::Log::Warning("SaveValue", "Saved value \"" + plainName + "\" " + std::string(why) +
                                          "; it loads as its default");
}

// Leaves the damaged flag alone, so LoadedDamaged() stays false for a repaired value.
void SaveValue::ReportRepaired(std::string_view what) const {
    Engine::Log::Warning("SaveValue", "Saved value \"" + plainName + "\" " + std::string(what));
}

// ---- SaveInt ------------------------------------------------------------------------------------

void SaveInt::SetValue(int v) {
    // Assigned before the event is raised, so a listener that calls Value() already sees the new
    // number.
    val = v;
    OnChanged.Invoke(v);
}

void SaveInt::Save() { SaveString(std::to_string(val)); }

void SaveInt::Load() {
    const std::string text = LoadString();
    int loaded = fallback;
    if (Decrypted()) { // an empty decrypted text does not parse either
        if (std::optional<int> parsed = Parse(text)) {
            loaded = *parsed;
        } else {
            ReportDamaged("is not an integer");
        }
    }
    SetValue(loaded);
}

std::optional<int> SaveInt::Parse(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The bound is one above the largest int because "-2147483648" has the magnitude
        // 2147483648. The same digits without the minus pass here and are refused by the range
        // check below. Stopping at once also keeps a long run of digits from overflowing
        // magnitude.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    const long long v = negative ? -magnitude : magnitude;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(v);
}

// ---- SaveBool -----------------------------------------------------------------------------------

void SaveBool::SetValue(bool v) {
    val = v;
    OnChanged.Invoke(v);
}

void SaveBool::Save() { SaveString(val ? "True" : "False"); }

void SaveBool::Load() {
    const std::string text = LoadString();
    // Stands for a missing entry as well as a damaged one; this kind has no settable default.
    bool loaded = false;
    if (Decrypted()) { // an empty decrypted text does not parse either
        if (std::optional<bool> parsed = Parse(text)) {
            loaded = *parsed;
        } else {
            ReportDamaged("is not a boolean");
        }
    }
    SetValue(loaded);
}

std::optional<bool> SaveBool::Parse(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// ---- SaveFloat ----------------------------------------------------------------------------------

void SaveFloat::Save() { SaveString(Format(value)); }

void SaveFloat::Load() {
    const std::string text = LoadString();
    // Set first, so both the early return and a failed parse leave 0 rather than the value held
    // before the load.
    value = 0.0f;
    if (!Decrypted()) return;
    if (std::optional<float> parsed = Parse(text)) {
        value = *parsed;
    } else {
        ReportDamaged("is not a number");
    }
}

std::string SaveFloat::Format(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // The shortest precision that reads back to the same float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buffer, nullptr) == v) break;
    }
    return buffer;
}

std::optional<float> SaveFloat::Parse(std::string_view text) {
    const std::string trimmed(Trim(text));
    // These three spellings are the ones Format writes, matched exactly and ahead of strtof.
    if (trimmed == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (trimmed == "Infinity") return std::numeric_limits<float>::infinity();
    if (trimmed == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (trimmed.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(trimmed.c_str(), &end);
    // The end check refuses trailing text such as "1.5x", and ERANGE refuses "1e50". The last two
    // tests refuse strtof's own spellings, such as "inf" and "nan".
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || std::isnan(v) || std::isinf(v)) {
        return std::nullopt;
    }
    return v;
}

// ---- SaveString ---------------------------------------------------------------------------------

void SaveString::Save() { SaveValue::SaveString(value); }

// Needs no check of Decrypted(): LoadString answers a missing or damaged entry with the empty
// text, which is this kind's default.
void SaveString::Load() { value = LoadString(); }

} // namespace Pellix::Store
