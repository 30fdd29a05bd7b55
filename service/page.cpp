#include "service/page.h"

#include "protocol/pairs.h"
#include "protocol/resultbox.h"

namespace tolkoran::service {

namespace {

constexpr std::string_view kHead =
    "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8>"
    "<meta name=viewport content=\"width=device-width, initial-scale=1\">"
    "<title>Tolkoran</title>\n<style>"
    "body{font-family:sans-serif;max-width:50em;margin:1em auto;padding:0 1em}"
    "#result_box{white-space:pre-wrap;border:1px solid #aaa;padding:.5em;margin:1em 0}"
    "textarea{width:100%;box-sizing:border-box;font:inherit}"
    "option.unavailable{color:#888}"
    "</style></head><body>\n";
constexpr std::string_view kTail = "\n</body></html>\n";

void AppendForm(std::string& page, const FormState& form) {
    int chosen = FindLangPair(form.langPair);
    if (chosen < 0)
        chosen = kDefaultLangPair;
    page += "<form method=post action=\"";
    page += kTranslatePath;
    page += "\" accept-charset=utf-8>\n<p><textarea name=text rows=8 cols=60 "
            "aria-label=\"Text to translate\" autofocus>\n";
    // The line break above is dropped by the HTML parser, so that a text
    // starting with a line break keeps it.
    page += EscapeHtml(form.text);
    page += "</textarea>\n<p><select name=langpair aria-label=\"Language pair\">\n";
    for (std::size_t i = 0; i < kLangPairs.size(); ++i) {
        page += "<option value=\"";
        page += EscapeHtml(kLangPairs[i].code);
        if (form.routes && i < form.routes->size() && !(*form.routes)[i].available) {
            // Still selectable: a request then answers why.
            const std::string& reason = (*form.routes)[i].reason;
            page += "\" class=unavailable title=\"";
            page += EscapeHtml(reason.empty() ? "Not installed" : reason);
        }
        page += static_cast<int>(i) == chosen ? "\" selected>" : "\">";
        page += EscapeHtml(kLangPairs[i].caption);
        page += "</option>\n";
    }
    page += "</select>\n<button type=submit>Translate</button>\n</form>";
}

} // namespace

std::string RenderFormPage(const FormState& form) {
    std::string page(kHead);
    page += "<h1>Tolkoran</h1>\n";
    AppendForm(page, form);
    page += kTail;
    return page;
}

std::string RenderResultPage(std::string_view translation, const FormState& form) {
    std::string page(kHead);
    page += kResultBoxStart;
    page += EscapeForResultBox(translation);
    page += kResultBoxEnd;
    page += "\n";
    AppendForm(page, form);
    page += kTail;
    return page;
}

std::string RenderErrorPage(int status, std::string_view reason, std::string_view message,
                            const FormState* form) {
    std::string page(kHead);
    page += "<h1>" + std::to_string(status) + " ";
    page += EscapeForResultBox(reason);
    page += "</h1>\n<p>";
    page += EscapeForResultBox(message);
    page += "</p>";
    if (form) {
        page += "\n";
        AppendForm(page, *form);
    }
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
