// Profile-file bytes of any kind, then up to three edits. Checks the reading against a plain model of the rules,
// that an edit touches nothing outside its line, that a value written reads back, that every other value stays as
// it was, and that an edited document reads the same as a fresh reading of its bytes.

#include "FuzzSupport.h"
#include "ProfileModel.h"
#include "store/IniDocument.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

struct Edit
{
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

bool singleLine(const QByteArray &text)
{
    return !text.contains('\r') && !text.contains('\n');
}

// What SetValue takes, names that read back as written; anything else it refuses.
bool accepted(const Edit &edit)
{
    const QByteArray key = ProfileModel::Strip(edit.key);
    return singleLine(edit.section) && !edit.section.contains(']') && singleLine(edit.key) && !edit.key.contains('=') &&
           !key.startsWith(';') && !key.startsWith('[') && singleLine(edit.value);
}

// Whether an accepted SetValue(section, key, value) must read back as the value: it has nothing that reading
// strips or cuts.
bool readsBack(const QByteArray &value)
{
    const bool quoted =
        value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')) && value.back() == value.front();
    return ProfileModel::Strip(value) == value && !quoted && !value.contains('\0');
}

void checkReading(const IniDocument &document, const QByteArrayList &sections, const QByteArrayList &keys)
{
    const IniDocument fresh(document.Bytes());
    const QByteArrayList lines = ProfileModel::Lines(document.Bytes());
    for (const QByteArray &section : sections) {
        for (const QByteArray &key : keys) {
            const auto value = document.Value(section, key);
            FUZZ_CHECK(value == ProfileModel::Value(lines, section, key));
            FUZZ_CHECK(value == fresh.Value(section, key));
            if (value) {
                FUZZ_CHECK(value->size() <= IniDocument::MaxValueLength);
                FUZZ_CHECK(singleLine(*value));
            }
        }
        const std::vector<QByteArrayView> asked(keys.begin(), keys.end());
        const auto values = document.Values(section, asked);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            FUZZ_CHECK(values[std::size_t(i)] == document.Value(section, keys[i]));
        }
    }
    // Every header's name, once, where it first appears.
    QByteArrayList names;
    for (const QByteArray &line : lines) {
        const auto name = ProfileModel::HeaderName(line);
        if (name && std::none_of(names.begin(), names.end(),
                                 [&](const QByteArray &known) { return ProfileModel::SameName(known, *name); })) {
            names.append(*name);
        }
    }
    FUZZ_CHECK(document.SectionNames() == names);
}

// An edit changes the bytes of one line only: what it removed holds no line ending, and it either replaced part
// of a line by a single-line text or inserted whole lines without removing anything.
void checkOnlyItsLineChanged(const QByteArray &before, const QByteArray &after, bool keyExisted)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const QByteArray removed = before.mid(prefix, before.size() - prefix - suffix);
    const QByteArray inserted = after.mid(prefix, after.size() - prefix - suffix);
    FUZZ_CHECK(singleLine(removed));
    if (keyExisted) {
        FUZZ_CHECK(singleLine(inserted));
    } else {
        FUZZ_CHECK(removed.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    QList<Edit> edits;
    for (int count = input.Byte() % 4; count > 0; --count) {
        Edit edit;
        edit.section = input.Piece();
        edit.key = input.Piece();
        edit.value = input.Piece(true);
        edits.append(edit);
    }
    IniDocument document(input.Rest());

    QByteArrayList sections;
    QByteArrayList keys;
    ProfileModel::Names(document.Bytes(), 8, sections, keys);
    for (const Edit &edit : edits) {
        sections.append(edit.section);
        keys.append(edit.key);
    }
    checkReading(document, sections, keys);

    for (const Edit &edit : edits) {
        const QByteArray before = document.Bytes();
        if (!accepted(edit)) {
            bool refused = false;
            try {
                document.SetValue(edit.section, edit.key, edit.value);
            } catch (const std::invalid_argument &) {
                refused = true;
            }
            FUZZ_CHECK(refused);
            FUZZ_CHECK(document.Bytes() == before);
            continue;
        }

        QList<std::optional<QByteArray>> others;
        for (const QByteArray &section : sections) {
            for (const QByteArray &key : keys) {
                others.append(document.Value(section, key));
            }
        }
        const bool keyExisted = document.Value(edit.section, edit.key).has_value();
        document.SetValue(edit.section, edit.key, edit.value);

        checkOnlyItsLineChanged(before, document.Bytes(), keyExisted);
        if (readsBack(edit.value)) {
            FUZZ_CHECK(document.Value(edit.section, edit.key) == edit.value.left(IniDocument::MaxValueLength));
        }
        const QByteArray editedSection = ProfileModel::Strip(edit.section);
        const QByteArray editedKey = ProfileModel::Strip(edit.key);
        qsizetype i = 0;
        for (const QByteArray &section : sections) {
            for (const QByteArray &key : keys) {
                const bool edited = ProfileModel::SameName(ProfileModel::Strip(section), editedSection) &&
                                    ProfileModel::SameName(ProfileModel::Strip(key), editedKey);
                if (!edited) {
                    FUZZ_CHECK(document.Value(section, key) == others[i]);
                }
                ++i;
            }
        }
        checkReading(document, sections, keys);
    }
    return 0;
}
