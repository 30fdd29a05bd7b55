/*
 * Builds the service's answers as strings: whole HTML pages, and plain sentences for two kinds of
 * refusal. The page functions start from kHead, add their own part and close with kTail, and they
 * share AppendForm for the translate form. The request's text, the captions and the route reasons
 * are escaped at the point where they are appended, so callers pass them raw. The message
 * functions return text without markup. No state is kept between calls.
 */
#include "service/http/page.h"

#include "protocol/pairs.h"
#include "protocol/serviceconf.h"
#include "protocol/wire.h"

#include <ostream> // boost/beast/http/status.hpp needs it first

#include <boost/beast/http/status.hpp>

namespace tolkoran::service {

namespace {

// Ends with the body element open, so whatever starts from this must finish with kTail. The
// "unavailable" class styled here is the one AppendForm puts on options.
constexpr std::string_view kHead =
    "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8>"
    "<meta name=viewport content=\"width=device-width, initial-scale=1\">"
    "<title>Tolkoran</title>\n<style>"
    "body{font-family:sans-serif;max-width:50em;margin:1em auto;padding:0 1em}"
    "#result_box{white-space:pre-wrap;border:1px solid #aaa;padding:.5em;margin:1em 0}"
    "#dictionary_box{white-space:pre-wrap;border-left:3px solid #aaa;padding:0 .5em;margin:1em 0}"
    "#error_box{border:1px solid #c33;background:#fee;padding:.5em;margin:1em 0}"
    "textarea{width:100%;box-sizing:border-box;font:inherit}"
    "option.unavailable{color:#888}"
    "</style></head><body>\n";
constexpr std::string_view kTail = "\n</body></html>\n";

// Appends to a page that the caller has begun and will close. The option list comes from
// kLangPairs, so a code in the form that is not listed there is never written out.
void AppendForm(std::string& page, const FormState& form) {
    // A negative index means the code is not in kLangPairs. Falling back to the default keeps
    // `chosen` an index that the loop below can meet and mark as selected.
    int chosen = FindLangPair(form.langPair);
    if (chosen < 0)
        chosen = kDefaultLangPair;
    page += "<form method=post action=\"";
    page += kTranslatePath;
    page += "\" accept-charset=utf-8>\n<p><textarea name=";
    page += kKeyText;
    page += " rows=8 cols=60 aria-label=\"Text to translate\" autofocus>\n";
    // The line break above is dropped by the HTML parser, so that a text
    // starting with a line break keeps it.
    page += EscapeHtml(form.text);
    page += "</textarea>\n<p><select name=";
    page += kKeyLangPair;
    page += " aria-label=\"Language pair\">\n";
    for (std::size_t i = 0; i < kLangPairs.size(); ++i) {
        page += "<option value=\"";
        page += EscapeHtml(kLangPairs[i].code);
        // Routes are matched to pairs by position, not by code, so the vector must be in the order
        // of kLangPairs. A shorter vector leaves the remaining pairs unmarked, and a null pointer
        // leaves all of them unmarked.
        if (form.routes && i < form.routes->size() && !(*form.routes)[i].available) {
            // Still selectable: a request then answers why.
            const std::string& reason = (*form.routes)[i].reason;
            // The leading quote closes the value attribute, and the title's own quote stays open
            // for the line that ends the tag. An unavailable chosen pair without a reason thus
            // ends in: class=unavailable title="Not installed" selected>.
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

std::string RenderResultPage(std::string_view translation, const FormState& form,
                             std::string_view entry, std::string_view dictionary) {
    std::string page(kHead);
    page += kResultBoxStart;
    page += EscapeForResultBox(translation);
    page += kResultBoxEnd;
    page += "\n";
    // The entry alone decides: a dictionary name passed with an empty entry adds nothing to the
    // page.
    if (!entry.empty()) {
        page += DictionaryBox(dictionary, entry);
        page += "\n";
    }
    AppendForm(page, form);
    page += kTail;
    return page;
}

std::string RenderErrorPage(int status, std::string_view reason, const FormState* form) {
    namespace http = boost::beast::http;
    // A number Beast does not know becomes its unknown status, whose phrase is written in angle
    // brackets. That is why the phrase is escaped below, while the heading still shows the number
    // as it was given.
    const auto phrase = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
    std::string page(kHead);
    page += "<h1>" + std::to_string(status) + " ";
    page += EscapeHtml(std::string_view(phrase.data(), phrase.size()));
    page += "</h1>\n";
    page += ErrorBox(reason);
    if (form) {
        page += "\n";
        AppendForm(page, *form);
    }
    page += kTail;
    return page;
}

namespace {

// "English to German (en|de)" for a pair of the program's list, else the
// code in quotation marks.
std::string PairName(std::string_view code) {
    const int index = FindLangPair(code);
    if (index < 0)
        return "\"" + std::string(code) + "\"";
    return std::string(kLangPairs[static_cast<std::size_t>(index)].caption) + " (" +
           std::string(code) + ")";
}

} // namespace

// Puts together two sentences: what is missing and what there is instead, then whereFrom. The
// latter brings its own full stop, so both returns only put ". " in front of it.
std::string NotInstalledMessage(std::string_view pairCode,
                                const std::vector<std::string>& installedCodes) {
    // Where the pair can come from: Debian's packages where it has them, and
    // a server named in the file this service reads (its real path).
    const std::string_view packages = DebianPackages(pairCode);
    const std::string whereFrom =
        (packages.empty() ? "Debian has no package for it; an Apertium APy or LibreTranslate "
                            "server that offers it can be named"
                          : "Installing " + std::string(packages) +
                                " from Debian brings it, or an Apertium APy or LibreTranslate "
                                "server that offers it can be named") +
        " with the service's --remote or --apy option or in " + ServiceConfPath() + ".";
    std::string message =
        "The language pair " + PairName(pairCode) + " is not available on this machine";
    // Handled apart because the list below would otherwise announce pairs and name none.
    if (installedCodes.empty())
        return message + ", where no pairs are installed. " + whereFrom;
    message += "; the pairs available are ";
    for (std::size_t i = 0; i < installedCodes.size(); ++i) {
        // The separator goes before each name but the first. With three codes, i = 1 gives ", "
        // and i = 2, the last, gives " and ", which reads "A, B and C"; with two codes the only
        // separator is " and ".
        if (i > 0)
            message += i + 1 == installedCodes.size() ? " and " : ", ";
        // An installed pair may be missing from kLangPairs; it is then listed by its bare code,
        // since there is no caption to show.
        const int index = FindLangPair(installedCodes[i]);
        message += index < 0 ? installedCodes[i]
                             : std::string(kLangPairs[static_cast<std::size_t>(index)].caption);
    }
    return message + ". " + whereFrom;
}

// The division rounds down, so the stated size is never above the real limit: 1048576 bytes read
// as 1024 KiB, and 1500 bytes as 1 KiB.
std::string TooLargeMessage(std::size_t limit) {
    // The program sends its text form-encoded, where a space or a line
    // break takes three bytes.
    return "The text is longer than the service accepts (at most " + std::to_string(limit / 1024) +
           " KiB per request, a space or line break counting three bytes); please translate it "
           "in smaller parts.";
}

} // namespace tolkoran::service
