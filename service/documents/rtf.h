// RTF writes characters outside ASCII as escapes ("\'e9" in the document's
// code page, "\u233?" as Unicode with a fallback), which Apertium's RTF
// handler misreads in a UTF-8 locale and splits words at. So they become
// UTF-8 before the handler and Unicode escapes again after it.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran::service::documents {

// The RTF with its "\'hh" and "\uN" escapes (and their fallbacks) as UTF-8
// characters; "\ucN" words become "\uc1", the fallback RtfFromUtf8 writes.
std::string RtfToUtf8(std::string_view rtf);

// Every UTF-8 character outside ASCII as "\uN?", with "\uc1" declared
// behind the header, so that any RTF reader gets the characters.
std::string RtfFromUtf8(std::string_view rtf);

} // namespace tolkoran::service::documents
