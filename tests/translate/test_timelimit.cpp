// The time limit setting: a positive number of seconds, else the default.
#include "testsupport.h"

#include "translate/request.h"

TEST_CASE("Time limit from its setting") {
    constexpr int kDefault = tolkoran::kDefaultTimeLimitSeconds * 1000;
    struct Row {
        const char* setting;
        int ms;
    };
    const Row rows[] = {
        {"", kDefault},        {"   ", kDefault},     {"1", 1000},        {" 30 ", 30000},
        {"2.5", 2500},         {"0.0001", 1},         {"0", kDefault},    {"-5", kDefault},
        {"abc", kDefault},     {"5s", kDefault},      {"5 5", kDefault},  {"inf", kDefault},
        {"nan", kDefault},     {"86400", 86400000},   {"86401", kDefault}, {"1e3", 1000000},
    };
    for (const Row& row : rows)
        CHECK_MESSAGE(tolkoran::TimeLimitMs(row.setting) == row.ms, '"' << row.setting << '"');
    // A document's own default stands for every setting that is no limit.
    constexpr int kDocument = tolkoran::kDefaultDocumentTimeLimitSeconds * 1000;
    for (const Row& row : rows)
        CHECK_MESSAGE(tolkoran::TimeLimitMs(row.setting, kDocument) ==
                          (row.ms == kDefault ? kDocument : row.ms),
                      '"' << row.setting << '"');
}
