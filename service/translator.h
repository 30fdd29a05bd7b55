// What the HTTP side asks of whatever does the translating: the local
// Apertium pipelines or a remote Apertium APy server.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

struct Outcome {
    enum class Kind {
        Ok,
        NotInstalled, // no route for the pair
        Failed,       // the local engine failed
        Unavailable   // the remote server could not be reached or failed
    };
    Kind kind = Kind::Ok;
    std::string text; // the translation, or the message for the user
};

class Translator {
public:
    virtual ~Translator() = default;

    // Translates a sanitised text (no NUL) for a "source|target" code.
    // Safe to call from several threads at once.
    virtual Outcome Translate(std::string_view pairCode, std::string_view text) = 0;

    // Codes of the program's own list (in its order) that can be translated.
    virtual std::vector<std::string> InstalledProgramPairs() const = 0;

    // Prepares a pair in the background, so that its first request is quick.
    virtual void WarmAsync(std::string_view pairCode) = 0;
};

} // namespace tolkoran::service
