// Named persistent values. A value keeps its current value in memory; Save() writes it to the
// preference store and Load() reads it back. Stored key = lowercase hex SHA-256 of the name;
// stored text = Base64 of the AES-256-CBC encryption of the value's text (see Cipher.h).
// Nothing is read or written until Load or Save is called, and Save never commits: the game
// store commits once after saving all its values. Main thread only.
#pragma once

#include "platform/core/Event.h"
#include "store/Cipher.h"

#include <optional>
#include <string>
#include <string_view>

namespace Pellix::Engine {
class IPrefStore;
}

namespace Pellix::Store {

class SaveValue {
public:
    virtual ~SaveValue() = default;
    SaveValue(const SaveValue&) = delete;
    SaveValue& operator=(const SaveValue&) = delete;

    // Converts the in-memory value to its text and writes it (not committed).
    virtual void Save() = 0;
    // Reads the text back; a missing entry, or one that is empty or cannot be decoded, decrypted or
    // parsed, loads as the kind's default (a damaged entry also writes one log line naming the value).
    virtual void Load() = 0;

    // The storage key: lowercase hex SHA-256 of the plain name, 64 characters.
    const std::string& Name() const { return name; }
    // True when the last Load found an entry it could not understand (and loaded the default).
    // A stored empty text is damaged too: the game never writes one (even "" encrypts to a block).
    bool LoadedDamaged() const { return damaged; }
    // True when the last Load found no entry under Name() (and loaded the default).
    bool LoadedMissing() const { return missing; }
    // Whether a missing entry is logged like a damaged one ("Saved value "X" is missing; it loads
    // as its default"): the game store sets it over an existing profile, where the game saved
    // every value. Off by default (a fresh install has none).
    void SetReportMissing(bool report) { reportMissing = report; }
    // That line, for a value whose absence is known to be damage only once the version is read.
    void ReportMissing() const;

protected:
    SaveValue(Engine::IPrefStore& store, std::string_view plainName);

    // Takes a plain name and keeps its digest (and forgets the derived key).
    void SetName(std::string_view plainName);
    // Encrypts text and sets the entry under Name().
    void SaveString(std::string_view text);
    // The decrypted entry under Name(); an empty text when it is missing or damaged. An entry that
    // is empty, not valid Base64 or does not decrypt is logged once (LoadedDamaged) and answers
    // the empty text; a missing one sets LoadedMissing and logs nothing.
    std::string LoadString();
    // True when the last LoadString found an entry and decrypted it (its text may still not parse).
    bool Decrypted() const { return !missing && !damaged; }
    // One log line: the entry of this value could not be understood and loads as its default.
    void ReportDamaged(std::string_view why) const;
    // One log line about damage that the load repaired (the value loads, not as its default).
    void ReportRepaired(std::string_view what) const;

private:
    const CipherKey& Key();

    Engine::IPrefStore* store;
    std::string plainName;
    std::string name;
    std::optional<CipherKey> key; // taken on first use from Cipher::KeyFor(name)
    mutable bool damaged = false;
    bool missing = false;
    bool reportMissing = false;
};

// A 32-bit signed integer. Text: decimal digits, a leading "-" for negatives. Default 0, unless
// the owner sets another.
class SaveInt final : public SaveValue {
public:
    SaveInt(Engine::IPrefStore& store, std::string_view name) : SaveValue(store, name) {}
    SaveInt(Engine::IPrefStore& store, std::string_view name, int initial) : SaveValue(store, name), val(initial) {}

    int Value() const { return val; }
    // Stores v, then raises OnChanged(v): on every assignment, also when the value is unchanged.
    void SetValue(int v);

    void Save() override;
    // Raises OnChanged once with the loaded value (the default when missing or damaged).
    void Load() override;
    // What a missing or damaged entry loads as.
    void SetDefault(int v) { fallback = v; }

    // Lenient parse: white space around, an optional sign; nullopt when not a 32-bit integer.
    static std::optional<int> Parse(std::string_view text);

    Engine::Event<int> OnChanged;

private:
    int val = 0;
    int fallback = 0;
};

// A boolean. Text: "True" or "False" (read in any letter case). Default false.
class SaveBool final : public SaveValue {
public:
    SaveBool(Engine::IPrefStore& store, std::string_view name) : SaveValue(store, name) {}
    SaveBool(Engine::IPrefStore& store, std::string_view name, bool initial) : SaveValue(store, name), val(initial) {}

    bool Value() const { return val; }
    // Stores v, then raises OnChanged(v), on every assignment.
    void SetValue(bool v);

    void Save() override;
    // Raises OnChanged once with the loaded value (false when missing).
    void Load() override;

    static std::optional<bool> Parse(std::string_view text);

    Engine::Event<bool> OnChanged;

private:
    bool val = false;
};

// A 32-bit float. Text: the shortest general decimal form that reads back exactly. Default 0.
class SaveFloat final : public SaveValue {
public:
    SaveFloat(Engine::IPrefStore& store, std::string_view name) : SaveValue(store, name) {}
    SaveFloat(Engine::IPrefStore& store, std::string_view name, float initial)
        : SaveValue(store, name), value(initial) {}

    float Value() const { return value; }
    void SetValue(float v) { value = v; }

    void Save() override;
    void Load() override;

    static std::string Format(float v);
    static std::optional<float> Parse(std::string_view text);

private:
    float value = 0.0f;
};

// A text, stored as it stands. A missing entry loads as the empty text.
class SaveString final : public SaveValue {
public:
    SaveString(Engine::IPrefStore& store, std::string_view name) : SaveValue(store, name) {}
    SaveString(Engine::IPrefStore& store, std::string_view name, std::string initial)
        : SaveValue(store, name), value(std::move(initial)) {}

    const std::string& Value() const { return value; }
    void SetValue(std::string v) { value = std::move(v); }

    void Save() override;
    void Load() override;

private:
    std::string value;
};

} // namespace Pellix::Store
