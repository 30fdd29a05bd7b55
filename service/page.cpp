#include "service/page.h"

#include "protocol/resultbox.h"

namespace tolkoran::service {

namespace {

constexpr std::string_view kHead = "<!DOCTYPE html>\n<html><head><meta charset=utf-8>"
                                   "<title>Tolkoran</title></head><body>\n";
constexpr std::string_view kTail = "\n</body></html>\n";

} // namespace

std::string RenderResultPage(std::string_view translation) {
    std::string page(kHead);
    page += kResultBoxStart;
    page += EscapeForResultBox(translation);
    page += kResultBoxEnd;
    page += kTail;
    return page;
}

std::string RenderErrorPage(int status, std::string_view reason, std::string_view message) {
    std::string page(kHead);
    page += "<h1>" + std::to_string(status) + " ";
    page += EscapeForResultBox(reason);
    page += "</h1>\n<p>";
    page += EscapeForResultBox(message);
    page += "</p>";
    page += kTail;
    return page;
}

std::string NotInstalledMessage(std::string_view pairCode,
                                const std::vector<std::string>& installedCodes) {
    std::string message = "The language pair \"" + std::string(pairCode) + "\" is not installed";
    if (installedCodes.empty()) {
        message += ", and no pairs are installed.";
        return message;
    }
    message += "; the installed pairs are ";
    for (std::size_t i = 0; i < installedCodes.size(); ++i) {
        if (i > 0)
            message += i + 1 == installedCodes.size() ? " and " : ", ";
        message += installedCodes[i];
    }
    message += ".";
    return message;
}

} // namespace tolkoran::service
