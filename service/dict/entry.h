// What a dictionary's entries become in an answer: the translations for
// the result box, the entries as plain lines for the dictionary box.
#pragma once

#include "service/dict/dictionary.h"

#include <string>
#include <vector>

namespace tolkoran::service::dict {

// The entries with the most relevant sense first. FreeDict gives a word's
// senses as separate entries in no useful order; its common senses are the
// ones with examples and cross references, so the longer entry comes first
// (house: "Haus" with its examples before "Geschlecht, Familie"). Stable.
std::vector<Entry> RankEntries(std::vector<Entry> entries);

// The translations in the entries, one sense a line, in the entries' order:
// FreeDict's translation lines (numbered ones where the entry numbers
// them), Mueller's numbered senses up to their first English example;
// grammar marks (<n>, [mus.], _n.) left out, repeated lines once.
std::string Translations(const std::vector<Entry>& entries);

// The entries as plain text lines, a blank line between two entries: valid
// UTF-8, control characters other than tabs and line breaks left out.
std::string EntryText(const std::vector<Entry>& entries);

} // namespace tolkoran::service::dict
