// The voice a text is read aloud with, chosen by the text's language code
// ("de", "pt", "zh_CN") among the voices the desktop's speech service
// offers. Plain C++: the program's reader hands in the voices it was given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::speech {

// What the speech service is asked for: its locale ("de_DE") and, first
// where the service offers them, the voices by name. espeak-ng's Mandarin
// voice reaches Qt without a language (speech-dispatcher's "cmn" is no
// locale Qt knows), so Chinese is found by the voice's name alone.
struct VoiceWish {
    std::string locale;              // empty: the language has no voice here
    std::vector<std::string> names;  // preferred voice names, best first
};

// The wish for a language code; the part before '_' or '-' counts ("zh_TW"
// is Chinese). Empty locale and names for a language not read aloud.
VoiceWish WishFor(std::string_view language);

// One voice the service offers: its name and its locale's name ("de_DE",
// "C" where the service gave none).
struct OfferedVoice {
    std::string name;
    std::string locale;
};

// The voice to read `language` with among `offered`: the first preferred
// name offered, else the first plain voice (no "+variant") of the wished
// locale's language, else the first voice of that language. -1 when none
// speaks it.
int ChooseVoice(std::string_view language, const std::vector<OfferedVoice>& offered);

} // namespace tolkoran::speech
