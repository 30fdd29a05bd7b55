// A minimal check harness for the service tests: failed checks are printed
// with their location and make the test executable fail.
#pragma once

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace check {

// An inline function's static is shared by all source files that include this header, so their
// failures add up in one counter.
inline int& Failures() {
    static int failures = 0;
    return failures;
}

// Built at its first use, so a test registered during static initialisation finds it ready,
// whichever source file is initialised first.
inline std::vector<std::pair<std::string, std::function<void()>>>& Registry() {
    static std::vector<std::pair<std::string, std::function<void()>>> tests;
    return tests;
}

// Its constructor does the work: a static object of this type adds a test before main runs.
struct Register {
    Register(const char* name, std::function<void()> fn) { Registry().emplace_back(name, fn); }
};

// Counts a failure and returns, so the test goes on; code that relies on a checked condition needs
// its own guard.
template <typename A, typename B>
void Equal(const A& actual, const B& expected, const char* expr, const char* file, int line,
           const std::string& context) {
    if (actual == expected)
        return;
    std::ostringstream out;
    out << file << ":" << line << ": " << expr << "\n    actual:   [" << actual
        << "]\n    expected: [" << expected << "]";
    if (!context.empty())
        out << "\n    case: " << context;
    std::cerr << out.str() << "\n";
    ++Failures();
}

inline int RunAll(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    for (const auto& [name, fn] : Registry()) {
        // The argument matches any part of a name: "Form" also runs FormPages.
        if (!only.empty() && name.find(only) == std::string::npos)
            continue;
        // The counter covers the whole run, so a test failed if the count rose during it.
        const int before = Failures();
        fn();
        std::cout << (Failures() == before ? "PASS " : "FAIL ") << name << std::endl;
    }
    std::cout << (Failures() ? "FAILED" : "OK") << " (" << Failures() << " failed checks)"
              << std::endl;
    return Failures() ? 1 : 0;
}

} // namespace check

// Declares the function, registers it, then opens its definition, to which the braces behind
// TEST(...) belong.
#define TEST(name)                                                                                 \
    static void name();                                                                            \
    static check::Register name##_registered(#name, name);                                         \
    static void name()

// A macro, so that the source text and location are those of the check.
#define CHECK_EQ_CTX(actual, expected, context)                                                    \
    check::Equal((actual), (expected), #actual " == " #expected, __FILE__, __LINE__, (context))
#define CHECK_EQ(actual, expected) CHECK_EQ_CTX(actual, expected, std::string())
#define CHECK(cond) CHECK_EQ_CTX(static_cast<bool>(cond), true, std::string())
#define CHECK_CTX(cond, context) CHECK_EQ_CTX(static_cast<bool>(cond), true, context)
