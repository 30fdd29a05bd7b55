// A tiny test harness for the plain C++ tests of the platform layer, which
// must build without Qt. TEST_CASE registers a function; checks report the
// failing line and keep going; RunAllTests prints "N passed, M failed".
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testharness {

// Test functions collect themselves in one list before main starts, and a runner then calls them
// one after another. The macro that defines a test also creates a static object whose constructor
// adds the function to the list. Failures, skips and the current table row go into one shared
// state, which the runner clears before a test and reads after it. A test thus reports through
// this state and not through a return value.
struct Case {
    const char* name;
    std::function<void()> body;
};

// The list is created on first use, so registering works whatever order the static objects of
// different source files are built in. Being inline, it is the same list in the whole program.
inline std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}

// What the running case has reported so far. Once failed is set it stays set until the next case,
// and it outweighs skipped.
struct State {
    bool failed = false;
    bool skipped = false;
    std::string row; // current row of a table, shown with failures
};

inline State& Current() {
    static State state;
    return state;
}

// Exists for its constructor, which runs during static initialization and adds the case.
struct Registrar {
    Registrar(const char* name, std::function<void()> body) {
        Cases().push_back({name, std::move(body)});
    }
};

// Records and prints, but does not stop the case; a REQUIRE returns by itself afterwards. With a
// row named space the line ends in "  [row: space]".
inline void Fail(const char* file, int line, const std::string& what) {
    State& s = Current();
    s.failed = true;
    std::fprintf(stderr, "  %s:%d: %s%s%s\n", file, line, what.c_str(),
                 s.row.empty() ? "" : "  [row: ", s.row.empty() ? "" : (s.row + "]").c_str());
}

// Printable form of a string: control and non-ASCII bytes as \xNN.
inline std::string Show(const std::string& text) {
    std::string out = "\"";
    // The unsigned type is needed: as a signed char the byte 0xc3 would be negative and print as
    // ffffffc3 instead of c3.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Fallback for values with an output operator, such as numbers. Strings and lists of strings have
// overloads of their own.
template <typename T> std::string Show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Without this overload a char pointer would go to the template and be printed raw, without quotes
// or escapes.
inline std::string Show(const char* text) {
    return Show(std::string(text));
}

inline std::string Show(const std::vector<std::string>& list) {
    std::string out = "{";
    for (size_t i = 0; i < list.size(); ++i) {
        out += (i ? ", " : "") + Show(list[i]);
    }
    return out + "}";
}

// Marks the running case as skipped; the caller returns right after.
inline void Skip(const std::string& reason) {
    Current().skipped = true;
    std::fprintf(stderr, "  skipped: %s\n", reason.c_str());
}

// Names the table row that the following checks belong to.
inline void Row(const std::string& name) {
    // The name holds until the next call or the end of the case, so later checks outside the table
    // still carry it.
    Current().row = name;
}

inline int RunAllTests() {
    int passed = 0;
    int failed = 0;
    int skipped = 0;
    for (const Case& c : Cases()) {
        // Clears flags and row, so that nothing of the previous case is counted for this one.
        Current() = State();
        std::fprintf(stderr, "%s\n", c.name);
        try {
            c.body();
        } catch (const std::exception& e) {
            // An exception fails its case and the run goes on. The line printed is the one here,
            // not the place that threw.
            Fail(__FILE__, __LINE__, std::string("unexpected exception: ") + e.what());
        } catch (...) {
            Fail(__FILE__, __LINE__, "unexpected exception");
        }
        if (Current().failed) {
            ++failed;
            // Failed is asked first, so a case that failed and then skipped counts as failed.
            std::fprintf(stderr, "FAIL %s\n", c.name);
        } else if (Current().skipped) {
            ++skipped;
        } else {
            ++passed;
        }
    }
    if (skipped) {
        std::printf("%d skipped\n", skipped);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    // Skipped cases do not make the run fail, and a run without any cases also returns 0.
    return failed == 0 ? 0 : 1;
}

} // namespace testharness

// Two steps are needed because ## does not expand its operands. Through TH_CAT the line number is
// put in first, giving th_case_42; pasted directly it would be th_case___LINE__.
#define TH_CAT2(a, b) a##b
#define TH_CAT(a, b) TH_CAT2(a, b)

// Declares the function, registers it, then opens its definition, for which the braces after the
// macro are the body. The names come from the line number, so two cases cannot share a line, while
// static lets different files use the same number.
#define TEST_CASE(name)                                                                            \
    static void TH_CAT(th_case_, __LINE__)();                                                      \
    static const testharness::Registrar TH_CAT(th_reg_, __LINE__)(name,                            \
                                                                  TH_CAT(th_case_, __LINE__));     \
    static void TH_CAT(th_case_, __LINE__)()

// The do/while makes the macro one statement, so it also works before an else. A comma outside
// parentheses in the condition would split it into two macro arguments.
#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond))                                                                               \
            testharness::Fail(__FILE__, __LINE__, "CHECK(" #cond ") failed");                      \
    } while (0)

// Stops the case when the condition fails (for checks later steps rely on).
#define REQUIRE(cond)                                                                              \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            testharness::Fail(__FILE__, __LINE__, "REQUIRE(" #cond ") failed");                    \
            return;                                                                                \
        }                                                                                          \
    } while (0)

// Both expressions are evaluated once and bound to references, which also keep temporaries alive
// for the message. The two types need a common == and a fitting Show; a failure reads like "n is
// 3, expected 4".
#define CHECK_EQ(actual, expected)                                                                 \
    do {                                                                                           \
        const auto& th_a = (actual);                                                               \
        const auto& th_e = (expected);                                                             \
        if (!(th_a == th_e))                                                                       \
            testharness::Fail(__FILE__, __LINE__,                                                  \
                              std::string(#actual " is ") + testharness::Show(th_a) +              \
                                  ", expected " + testharness::Show(th_e));                        \
    } while (0)

// Checks that `expr` throws `Type` with exactly the message `message`.
#define CHECK_THROWS_MESSAGE(expr, Type, message)                                                  \
    do {                                                                                           \
        try {                                                                                      \
            (void)(expr);                                                                          \
            testharness::Fail(__FILE__, __LINE__, #expr " did not throw");                         \
        } catch (const Type& th_e) {                                                               \
            if (std::string(th_e.what()) != std::string(message))                                  \
                testharness::Fail(__FILE__, __LINE__,                                              \
                                  std::string(#expr " threw ") + testharness::Show(th_e.what()) +  \
                                      ", expected " + testharness::Show(std::string(message)));    \
        }                                                                                          \
    } while (0)
