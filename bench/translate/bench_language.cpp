// Telling a text's language, measured on 1 KB texts in each of the list's
// writing systems and Latin-script languages, beside escaping the same text
// for its request (what every request costs anyway). Target: telling adds at
// most 1 ms to a 1 KB request.
#include "protocol/wire.h"
#include "translate/language.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {
// Takes its samples by value, so sorting leaves the caller's order alone. The vector must not be
// empty. With an even count the upper of the two middle values is taken: 200 samples give v[100],
// the 101st smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main() {
    const char* sentences[] = {
        "My brother works in a bank near the river, and he walks there every morning. ",
        "Mein Bruder arbeitet in einer Bank am Fluss und geht jeden Morgen zu Fuß dorthin. ",
        "Mon frère travaille dans une banque près de la rivière et il y va à pied chaque matin. ",
        "Mi hermano trabaja en un banco cerca del río y va andando cada mañana. ",
        "Meu irmão trabalha num banco perto do rio e vai a pé todas as manhãs. ",
        "Mio fratello lavora in una banca vicino al fiume e ci va a piedi ogni mattina. ",
        "Mijn broer werkt bij een bank vlak bij de rivier en loopt er elke ochtend heen. ",
        "أخي يعمل في بنك قرب النهر ويمشي إلى هناك كل صباح. ",
        "Ο αδελφός μου δουλεύει σε μια τράπεζα κοντά στο ποτάμι. ",
        "Мой брат работает в банке у реки и каждое утро ходит туда пешком. ",
        "내 동생은 강 근처 은행에서 일하고 매일 아침 걸어서 간다. ",
        "兄は川の近くの銀行で働いていて、毎朝歩いて行きます。",
        "我哥哥在河边的银行工作，每天早上走路去。",
    };
    std::printf("%-8s %12s %12s %8s\n", "language", "tell (ms)", "escape (ms)", "ratio");
    double worst = 0;
    for (const char* sentence : sentences) {
        std::string text;
        // Only whole sentences are appended, so no UTF-8 character is cut in half. The length
        // counts bytes, not characters: the English sentence has 77, so 13 copies make 1001 bytes
        // and a 14th would pass 1024.
        while (text.size() + std::char_traits<char>::length(sentence) <= 1024)
            text += sentence;
        std::vector<double> tell, escape;
        std::string_view told;
        for (int rep = 0; rep < 200; ++rep) {
            auto start = Clock::now();
            told = tolkoran::TellLanguage(text);
            tell.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            start = Clock::now();
            // The result is destroyed at the end of the iteration, after the clock is read, so
            // freeing it is not timed. Testing it for emptiness also gives the encoding a visible
            // use.
            const std::string escaped = tolkoran::EncodeText(text);
            escape.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (escaped.empty())
                return 1;
        }
        const double t = Median(tell), e = Median(escape);
        worst = std::max(worst, t);
        // The view is copied into a string because %s needs a terminating NUL; the temporary lives
        // until printf returns. An empty answer prints as "?".
        std::printf("%-8s %12.4f %12.4f %8.1f\n", told.empty() ? "?" : std::string(told).c_str(), t, e, t / e);
    }
    std::printf("slowest median: %.4f ms for 1 KB (target: at most 1 ms)\n", worst);
    // Only the slowest language's median decides the exit code; the ratio to escaping is just
    // printed.
    return worst <= 1.0 ? 0 : 1;
}
