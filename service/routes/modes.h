// Apertium mode files: the command lines of a translation pipeline, and the
// routes from the program's language codes to chains of installed modes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

using Command = std::vector<std::string>; // program and arguments
using Stages = std::vector<Command>;

struct ModeParse {
    Stages stages;
    std::string error; // empty on success
};

// Parses the text of a mode file ("prog 'arg' | prog ...") into stages,
// honouring single quotes, double quotes and backslashes, so that a "|" or a
// space inside a quoted path does not split it. "$1" becomes "-g" (surface
// forms with unknown-word marks, which the service strips itself) and "$2"
// is dropped. Every stage gets "-z" behind its program name so that it
// flushes its output at each NUL.
ModeParse ParseModeFile(std::string_view text);

// Language code of one side of a mode name, as the program writes it:
// three-letter codes of the languages the program knows become their
// two-letter codes ("eng" -> "en"); anything else stays as it is.
std::string ProgramLanguageCode(std::string_view modeSide);

// Translation directions taken from mode names such as "eng-spa" or
// "es-pt". Names with variants or more parts ("es-pt_BR", "eco-es-fr") are
// not translation directions between two plain languages and are ignored.
class Router {
public:
    explicit Router(const std::vector<std::string>& modeNames);

    // Mode names to run in order for a "source|target" code: the shortest
    // chain, direct when a mode exists; empty when there is none.
    std::vector<std::string> Route(std::string_view pairCode) const;

    // Codes of the program's own list (in its order) that have a route.
    std::vector<std::string> InstalledProgramPairs() const;

private:
    std::vector<std::string> Search(std::string_view pairCode) const;

    // source language -> (target language -> mode name)
    std::map<std::string, std::map<std::string, std::string>> m_edges;
    // The routes of the program's own pairs, worked out once: every
    // request asks for one.
    std::map<std::string, std::vector<std::string>, std::less<>> m_programRoutes;
};

// Names of the mode files (without ".mode") in a directory, sorted.
std::vector<std::string> ListModes(const std::string& dir);

} // namespace tolkoran::service
