/*
 * Turns mode files into argument lists and finds which installed modes to chain for a language
 * pair. ParseModeFile runs a small shell-like scanner over the text and returns either stages or
 * an error. A Router treats each usable mode name as an edge between two languages: its
 * constructor fills m_edges first, then searches them once for each pair in kLangPairs. Route
 * answers from those stored results and searches afresh only for other codes. No method changes a
 * Router after construction, so the stored routes stay in step with the edges.
 */
#include "service/routes/modes.h"

#include "protocol/pairs.h"

#include <algorithm>
#include <deque>
#include <dirent.h>
#include <set>

namespace tolkoran::service {

namespace {

// Splits one command line into words. A word made only of "$1"/"$2" is
// substituted; an unquoted "|" ends the stage.
ModeParse SplitStages(std::string_view text) {
    ModeParse result;
    Command command;
    std::string word;
    bool inWord = false; // distinguishes an empty quoted word from no word
    auto endWord = [&] {
        if (!inWord)
            return;
        // The test sees the finished word, with its quotes already taken off, so a quoted "$1" is
        // replaced too, while a longer word such as "a$1" is kept as it is.
        if (word == "$1")
            command.push_back("-g");
        else if (word != "$2")
            command.push_back(word);
        word.clear();
        inWord = false;
    };
    auto endStage = [&]() -> bool {
        endWord();
        // The insert below needs a program name at begin(), so an empty command must stop here. A
        // stage that holds only "$2" counts as empty, because that word was dropped.
        if (command.empty()) {
            result.error = "empty stage in mode file";
            return false;
        }
        command.insert(command.begin() + 1, "-z");
        result.stages.push_back(std::move(command));
        // A moved-from vector has unspecified contents; clearing it gives the next stage a known
        // empty start.
        command.clear();
        return true;
    };

    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (quote == '"') {
            // Inside double quotes a backslash escapes only the characters listed below; before
            // another character it stays in the word, so "a\b" keeps its backslash and "a\$b"
            // loses it.
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < text.size() &&
                     std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos)
                word += text[++i];
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            // Set at the opening quote, not at the first character, so that '' still yields an
            // empty argument.
            inWord = true;
        } else if (c == '\\') {
            if (i + 1 < text.size() && text[i + 1] != '\n')
                word += text[i + 1];
            ++i;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            endWord();
        } else if (c == '|') {
            // Stages finished before the empty one are still in the result here; ParseModeFile
            // drops them.
            if (!endStage())
                return result;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote) {
        result.error = "unterminated quote in mode file";
        result.stages.clear();
        return result;
    }
    endWord();
    // The last stage has no bar behind it and is closed here. Blank text has produced no stage at
    // all, so it also goes through endStage and comes back as an error.
    if (!command.empty() || result.stages.empty()) {
        if (!endStage()) {
            result.stages.clear();
            return result;
        }
    }
    return result;
}

bool IsPlainLanguage(std::string_view s) {
    if (s.size() < 2 || s.size() > 3)
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

ModeParse ParseModeFile(std::string_view text) {
    ModeParse result = SplitStages(text);
    if (!result.error.empty())
        result.stages.clear();
    return result;
}

std::string ProgramLanguageCode(std::string_view modeSide) {
    static const std::pair<std::string_view, std::string_view> kThreeToTwo[] = {
        {"ara", "ar"}, {"zho", "zh"}, {"nld", "nl"}, {"eng", "en"}, {"fra", "fr"},
        {"fre", "fr"}, {"deu", "de"}, {"ger", "de"}, {"ell", "el"}, {"ita", "it"},
        {"jpn", "ja"}, {"kor", "ko"}, {"por", "pt"}, {"rus", "ru"}, {"spa", "es"},
    };
    for (const auto& [three, two] : kThreeToTwo)
        if (modeSide == three)
            return std::string(two);
    return std::string(modeSide);
}

Router::Router(const std::vector<std::string>& modeNames) {
    for (const auto& name : modeNames) {
        // Only the first dash splits: "eco-es-fr" gives "eco" and "es-fr", and the second part
        // then fails IsPlainLanguage.
        const auto dash = name.find('-');
        if (dash == std::string::npos)
            continue;
        const std::string_view from = std::string_view(name).substr(0, dash);
        const std::string_view to = std::string_view(name).substr(dash + 1);
        if (!IsPlainLanguage(from) || !IsPlainLanguage(to))
            continue;
        const std::string a = ProgramLanguageCode(from), b = ProgramLanguageCode(to);
        // Different spellings can name one language: "fra-fre" becomes "fr" to "fr", which is no
        // direction.
        if (a == b)
            continue;
        // The first name wins when two modes translate the same direction.
        m_edges[a].emplace(b, name);
    }
    // Must follow the loop above, since Search reads the finished m_edges. Pairs without a route
    // are stored as empty lists, so they are not searched again either.
    for (const auto& pair : kLangPairs)
        m_programRoutes.emplace(pair.code, Search(pair.code));
}

std::vector<std::string> Router::Route(std::string_view pairCode) const {
    const auto known = m_programRoutes.find(pairCode);
    return known != m_programRoutes.end() ? known->second : Search(pairCode);
}

std::vector<std::string> Router::Search(std::string_view pairCode) const {
    const auto bar = pairCode.find('|');
    if (bar == std::string_view::npos)
        return {};
    const std::string source(pairCode.substr(0, bar)), target(pairCode.substr(bar + 1));
    if (source == target || !m_edges.count(source))
        return {};
    // Breadth-first search; `previous` remembers how each language was reached.
    std::map<std::string, std::string> previous{{source, ""}};
    std::deque<std::string> queue{source};
    while (!queue.empty() && !previous.count(target)) {
        const std::string lang = queue.front();
        queue.pop_front();
        const auto it = m_edges.find(lang);
        // A language that is only ever a target has no outgoing modes and is a dead end.
        if (it == m_edges.end())
            continue;
        for (const auto& [next, mode] : it->second) {
            (void)mode;
            // The insertion succeeds only the first time a language is reached, so each is queued
            // once, cycles end, and the recorded way is a shortest one. Between equally short
            // chains the sorted order of the maps decides.
            if (previous.emplace(next, lang).second)
                queue.push_back(next);
        }
    }
    if (!previous.count(target))
        return {};
    std::vector<std::string> modes;
    // Walks back from the target. With en-es and es-pt installed, "en|pt" collects es-pt, then
    // en-es, and the reversal puts them in running order. Each step was recorded from an existing
    // edge, so at() finds it.
    for (std::string lang = target; lang != source; lang = previous[lang])
        modes.push_back(m_edges.at(previous[lang]).at(lang));
    std::reverse(modes.begin(), modes.end());
    return modes;
}

std::vector<std::string> Router::InstalledProgramPairs() const {
    std::vector<std::string> codes;
    for (const auto& pair : kLangPairs)
        if (!Route(pair.code).empty())
            codes.emplace_back(pair.code);
    return codes;
}

std::vector<std::string> ListModes(const std::string& dir) {
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list, the same as one without modes.
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            constexpr std::string_view kSuffix = ".mode";
            // The strict comparison skips a file called just ".mode" and keeps the subtraction
            // below from wrapping around for shorter names.
            if (name.size() > kSuffix.size() &&
                name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
                names.push_back(name.substr(0, name.size() - kSuffix.size()));
        }
        closedir(d);
    }
    // readdir gives no fixed order. Sorting makes the Router's choice between two modes of one
    // direction repeatable: "en-es" comes before "eng-spa" and wins.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tolkoran::service
