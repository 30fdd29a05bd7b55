// OpenCC conversion throughput in the service's engine beside the `opencc`
// command on the same text, in one run:
//   bench_opencc [MEGABYTES]
// Both convert the same Simplified Chinese text with s2twp.json; the
// command's time includes its start and the loading of its dictionaries,
// so a second, small conversion with it gives that fixed cost apart.
// Figures: bench/README.md.
#include "service/local/chinese.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Seconds the `opencc` command takes for one file, or -1.
double RunCommand(const std::string& in, const std::string& out) {
    const std::string command = "opencc -c s2twp.json -i " + in + " -o " + out;
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 8;
    // Everyday sentences with line breaks, repeated to the size asked for.
    const std::string paragraph =
        "汉语是世界上使用人数最多的语言之一。我们用软件和鼠标处理信息，网络让交流更方便。\n"
        "这个程序把简体中文转换成台湾正体，包括词汇：内存、打印机、软件、数据库。\n\n";
    std::string text;
    while (text.size() < megabytes * 1e6)
        text += paragraph;

    char dir[] = "/tmp/bench-opencc-XXXXXX";
    if (!::mkdtemp(dir)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string in = std::string(dir) + "/in.txt", out = std::string(dir) + "/out.txt";
    const std::string small = std::string(dir) + "/small.txt";
    std::ofstream(in, std::ios::binary) << text;
    std::ofstream(small, std::ios::binary) << paragraph;

    tolkoran::service::ChineseScripts engine;
    if (!engine.LoadErrors().empty()) {
        std::cerr << engine.LoadErrors().front() << "\n";
        return 1;
    }
    const auto start = Clock::now();
    const tolkoran::service::Outcome outcome = engine.Convert("zh-CN|zh-TW", text);
    const double engineSeconds = Seconds(start);

    const double commandSeconds = RunCommand(in, out);
    const double fixedSeconds = RunCommand(small, out + ".small");
    std::ifstream result(out, std::ios::binary);
    const std::string commandText((std::istreambuf_iterator<char>(result)),
                                  std::istreambuf_iterator<char>());
    for (const std::string& file : {in, out, small, out + ".small"})
        std::remove(file.c_str());
    ::rmdir(dir);
    if (commandSeconds < 0 || fixedSeconds < 0) {
        std::cerr << "the opencc command failed\n";
        return 1;
    }

    const double mb = static_cast<double>(text.size()) / 1e6;
    const double convertOnly = commandSeconds - fixedSeconds;
    std::printf("text: %.1f MB of Simplified Chinese, s2twp.json, one run\n", mb);
    std::printf("service engine: %.3f s, %.1f MB/s\n", engineSeconds, mb / engineSeconds);
    std::printf("opencc command: %.3f s, %.1f MB/s (start and loading %.3f s; without them "
                "%.1f MB/s)\n",
                commandSeconds, mb / commandSeconds, fixedSeconds,
                convertOnly > 0 ? mb / convertOnly : 0.0);
    std::printf("ratio engine/command throughput: %.2f (without the command's start: %.2f)\n",
                commandSeconds / engineSeconds,
                convertOnly > 0 ? convertOnly / engineSeconds : 0.0);
    // The command reads its input in blocks of about 1 MB and converts each
    // alone, so a phrase across a block boundary may come out differently.
    std::size_t differing = outcome.text.size() == commandText.size() ? 0 : std::string::npos;
    for (std::size_t i = 0; differing != std::string::npos && i < commandText.size(); ++i)
        differing += outcome.text[i] != commandText[i];
    if (differing == std::string::npos)
        std::printf("output: lengths differ (%zu against %zu bytes)\n", outcome.text.size(),
                    commandText.size());
    else
        std::printf("output: %zu of %zu bytes differ\n", differing, commandText.size());
    return 0;
}
