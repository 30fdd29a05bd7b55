// Substitution speed on pattern-dense text, measured beside copying the same
// bytes: time must grow linearly with size, and one table row must cost at
// most ten copies.
#include "protocol/wire.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace tolkoran;
using Clock = std::chrono::steady_clock;

namespace {
// Repeats the unit until the size is reached, then cuts the overshoot, so the last unit may be
// partial: 10000000 bytes of a 15-byte unit take 666667 copies, 10000005 bytes, of which 5 are
// dropped. The overshoot stays below one unit, so the reserve suffices. An empty unit would never
// end the loop.
std::string Dense(std::size_t size, const std::string& unit) {
    std::string s;
    s.reserve(size + unit.size());
    while (s.size() < size)
        s += unit;
    s.resize(size);
    return s;
}

// The yardstick includes allocating and zero-filling the target before the memcpy. Adding a byte
// from the middle to the result makes the copied contents matter.
std::size_t Copy(const std::string& text) {
    std::string copy(text.size(), '\0');
    std::memcpy(copy.data(), text.data(), text.size());
    return copy.size() + static_cast<unsigned char>(copy[copy.size() / 2]);
}

// Summing the results into a static keeps a use for the work's outcome.
double Seconds(const std::function<std::size_t()>& work) {
    static std::size_t sink = 0;
    const auto start = Clock::now();
    sink += work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

// Every repetition times the copy and each operation on 10 MB and on 20 MB
// back to back, so that a busy machine slows all of them alike; the figures
// are medians over the repetitions of the per-repetition ratios.
int main(int argc, char** argv) {
    // Text that is not a number gives 0 from atoi and is raised to 3, so the medians always have
    // samples.
    const int reps = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    const std::string encodeUnit = "a b&c\r\n50% 1+1 ";
    const std::string decodeUnit = "x &amp;lt; y<br> z &quot;q&#39; <br>&gt;";
    const std::string enc10 = Dense(10000000, encodeUnit), enc20 = Dense(20000000, encodeUnit);
    const std::string dec10 = Dense(10000000, decodeUnit), dec20 = Dense(20000000, decodeUnit);
    struct Op {
        const char* name;
        // Divisor that spreads the operation's time over its table rows.
        int rows;
        std::function<std::size_t(const std::string&)> run;
        const std::string* in10;
        const std::string* in20;
    } ops[] = {
        {"ReplaceAll", 1, [](const std::string& t) { return ReplaceAll(t, " ", "%20").size(); },
         &enc10, &enc20},
        {"EncodeText", 5, [](const std::string& t) { return EncodeText(t).size(); }, &enc10,
         &enc20},
        {"DecodeText", 8, [](const std::string& t) { return DecodeText(t).size(); }, &dec10,
         &dec20},
    };
    bool ok = true;
    std::printf("%-11s %9s %9s %9s %13s %14s\n", "operation", "copy ms", "10MB ms", "op/copy",
                "per row/copy", "20MB/10MB");
    for (const Op& op : ops) {
        std::vector<double> copyMs, opMs, perRow, growth;
        for (int r = 0; r < reps; ++r) {
            const double c10 = Seconds([&] { return Copy(*op.in10); });
            const double t10 = Seconds([&] { return op.run(*op.in10); });
            const double t20 = Seconds([&] { return op.run(*op.in20); });
            copyMs.push_back(c10 * 1e3);
            opMs.push_back(t10 * 1e3);
            // For example, 100 ms over 5 rows beside a 4 ms copy gives 100 / 5 / 4 = 5 copies per
            // row.
            perRow.push_back(t10 / op.rows / c10);
            // Linear time gives about 2 here, quadratic time about 4.
            growth.push_back(t20 / t10);
        }
        const double row = Median(perRow), grow = Median(growth);
        // Multiplying by the row count turns the median back into operation per copy. It can
        // differ from the quotient of the two printed medians.
        std::printf("%-11s %9.2f %9.2f %9.2f %13.2f %14.2f\n", op.name, Median(copyMs),
                    Median(opMs), row * op.rows, row, grow);
        ok = ok && row <= 10.0 && grow <= 2.3;
    }
    // Shown for comparison only: how the copy itself grows does not enter the verdict.
    std::vector<double> copyGrowth;
    for (int r = 0; r < reps; ++r) {
        const double c10 = Seconds([&] { return Copy(enc10); });
        copyGrowth.push_back(Seconds([&] { return Copy(enc20); }) / c10);
    }
    std::printf("copy itself, 20MB/10MB: %.2f\n", Median(copyGrowth));
    std::printf("limits: per row/copy <= 10, 20MB/10MB <= 2.3: %s\n", ok ? "met" : "NOT MET");
    return ok ? 0 : 1;
}
