/*
 * Parses a JSON text by recursive descent into a tree of JsonValue, and decodes the escapes of
 * JSON strings to UTF-8. ParseJson runs a Parser over the text: Value looks at one character,
 * picks the method for that kind of value, and Object and Array call Value again for what they
 * hold. These methods share one position, which moves only forward, and one error text, and the
 * first failure ends the whole parse. Strings are first measured and then decoded by
 * UnescapeJsonString, which can also be called on its own.
 */
#include "service/json.h"

#include "service/form.h"

#include <charconv>

namespace tolkoran::service {

namespace {

// Bounds the recursion of Value, Object and Array, and so the stack a hostile or broken text can
// use. The outermost value has depth 0 and depths up to 63 pass: 64 arrays inside each other parse
// if the innermost is empty, but a number in that innermost one would be at depth 64 and fails.
constexpr int kMaxDepth = 64;

// The four hex digits at `at`, or -1.
long Hex4(std::string_view s, std::size_t at) {
    // Tested before the loop, so that digits cut off by the end of the text give -1 and nothing is
    // read past it.
    if (at + 4 > s.size())
        return -1;
    long value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int d = HexValue(s[i]);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// Writes a code point as one to four UTF-8 bytes, the first telling the length and the others
// carrying six bits each. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C,
// which is E2 82 AC. Surrogates are not filtered here; the caller replaces or combines them first.
void AppendUtf8(unsigned long cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Holds a view of the text and a reference to the caller's error string, so both must outlive it.
// The position is never reset, so a Parser serves for one call of Document.
class Parser {
public:
    Parser(std::string_view text, std::string& error) : text_(text), error_(error) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        SkipBlanks();
        if (!Value(value, 0))
            return std::nullopt;
        SkipBlanks();
        if (pos_ != text_.size()) {
            Fail("unexpected characters after the JSON value");
            return std::nullopt;
        }
        return value;
    }

private:
    // Returns false so that a caller can report and leave in one statement. A message already
    // there is kept, which is why ParseJson clears the string before parsing: a leftover one would
    // hide the new failure.
    bool Fail(const std::string& what) {
        if (error_.empty())
            error_ = what + " at byte " + std::to_string(pos_);
        return false;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Compares only the word's own length. In "truex" the word matches and the "x" is left for the
    // caller, which fails on it because it expects a separator, a closing bracket or the end.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            return Fail("unknown value");
        pos_ += word.size();
        return true;
    }

    // Expects blanks to be skipped already and a fresh `value`: the "false" case sets no boolean
    // and relies on the default, and the containers append to what is there.
    bool Value(JsonValue& value, int depth) {
        if (depth >= kMaxDepth)
            return Fail("JSON nested too deeply");
        if (pos_ >= text_.size())
            return Fail("unexpected end of the JSON text");
        switch (text_[pos_]) {
        case '{':
            value.type = JsonValue::Type::Object;
            return Object(value, depth);
        case '[':
            value.type = JsonValue::Type::Array;
            return Array(value, depth);
        case '"':
            value.type = JsonValue::Type::String;
            return String(value.string);
        case 't':
            value.type = JsonValue::Type::Bool;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.type = JsonValue::Type::Bool;
            return Literal("false");
        case 'n':
            value.type = JsonValue::Type::Null;
            return Literal("null");
        // Whatever starts no other kind of value lands here, so a stray character such as "]" or
        // "x" is reported by Number as an unknown value.
        default:
            value.type = JsonValue::Type::Number;
            return Number(value.number);
        }
    }

    bool Object(JsonValue& value, int depth) {
        ++pos_; // '{'
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != '"')
                return Fail("expected a member name");
            std::string name;
            if (!String(name))
                return false;
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != ':')
                return Fail("expected \":\"");
            ++pos_;
            SkipBlanks();
            JsonValue member;
            if (!Value(member, depth + 1))
                return false;
            // Repeated names are all kept, in order; Member then finds the first.
            value.members.emplace_back(std::move(name), std::move(member));
            SkipBlanks();
            // A comma commits to another member. In {"a":1,} the loop goes round, finds "}" where
            // a quote must be, and fails, so the empty object needs its own test before the loop.
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Fail("expected \",\" or \"}\"");
        }
    }

    bool Array(JsonValue& value, int depth) {
        ++pos_; // '['
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipBlanks();
            JsonValue item;
            if (!Value(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
            SkipBlanks();
            // As in Object, a comma must be followed by another item: "[1,]" fails in Value at the
            // bracket.
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail("expected \",\" or \"]\"");
        }
    }

    bool String(std::string& out) {
        // Finds the closing quote first, stepping over a backslash together with the character
        // behind it, so that \" does not end the string. A backslash as the last character carries
        // the position one past the end, hence the reset to the text's size below.
        const std::size_t start = ++pos_; // behind the opening quote
        while (pos_ < text_.size() && text_[pos_] != '"')
            pos_ += text_[pos_] == '\\' ? 2 : 1;
        if (pos_ >= text_.size()) {
            pos_ = text_.size();
            return Fail("unterminated string");
        }
        std::string error;
        // The decoder counts its offsets from the start of the string's body, so the place of the
        // opening quote in the whole text is added to its message.
        if (!UnescapeJsonString(text_.substr(start, pos_ - start), out, error)) {
            error_ = error + " (in the string starting at byte " + std::to_string(start - 1) + ")";
            return false;
        }
        ++pos_; // closing quote
        return true;
    }

    bool Number(double& number) {
        // The JSON grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = pos_;
        // Consumes a run of digits and tells whether there was at least one, which the grammar
        // asks for after the point and the exponent too.
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            return pos_ > from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-')
            ++pos_;
        // A leading zero stands alone: of "01" only the "0" is taken, and the caller then fails on
        // the "1".
        if (pos_ < text_.size() && text_[pos_] == '0')
            ++pos_;
        else if (!digits())
            return Fail("unknown value");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits())
                return Fail("malformed number");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                ++pos_;
            if (!digits())
                return Fail("malformed number");
        }
        // The range has passed the grammar above, so the only error left to handle is a magnitude
        // that a double cannot hold, such as 1e999, which becomes 0 without failing the parse.
        const auto result = std::from_chars(text_.data() + start, text_.data() + pos_, number);
        if (result.ec == std::errc::result_out_of_range)
            number = 0; // out of range of a double: not a value the answers need
        return true;
    }

    std::string_view text_;
    std::string& error_;
    std::size_t pos_ = 0;
};

} // namespace

// Searches linearly. The pointer leads into `members` and holds only as long as this value lives
// and its members are not changed.
const JsonValue* JsonValue::Member(std::string_view name) const {
    if (type != Type::Object)
        return nullptr;
    for (const auto& member : members)
        if (member.first == name)
            return &member.second;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
    error.clear();
    return Parser(text, error).Document();
}

// `body` must not point into `out`, which is cleared first. On failure `out` keeps what was
// decoded so far; on success `error` is left untouched.
bool UnescapeJsonString(std::string_view body, std::string& out, std::string& error) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    out.clear();
    // Enough for the whole result, since no escape decodes to more bytes than it is written with:
    // six characters give at most three bytes, a pair's twelve give four.
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            error = "unescaped quote at byte " + std::to_string(i);
            return false;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            error = "raw control character at byte " + std::to_string(i);
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= body.size()) {
            error = "lone backslash at byte " + std::to_string(i);
            return false;
        }
        const char e = body[++i];
        switch (e) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            const long unit = Hex4(body, i + 1);
            if (unit < 0) {
                error = "\\u without four hex digits at byte " + std::to_string(i - 1);
                return false;
            }
            // Leaves `i` on the last hex digit; the loop's own increment steps past it.
            i += 4;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A high surrogate: a low one must follow as another \u.
                const long low = i + 2 < body.size() && body[i + 1] == '\\' && body[i + 2] == 'u'
                                     ? Hex4(body, i + 3)
                                     : -1;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    AppendUtf8(0x10000 + ((static_cast<unsigned long>(unit) - 0xD800) << 10) +
                                   (static_cast<unsigned long>(low) - 0xDC00),
                               out);
                    i += 6;
                } else {
                    out += kReplacement;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                out += kReplacement; // a low surrogate on its own
            } else {
                AppendUtf8(static_cast<unsigned long>(unit), out);
            }
            break;
        }
        default:
            error =
                "unknown escape \"\\" + std::string(1, e) + "\" at byte " + std::to_string(i - 1);
            return false;
        }
    }
    return true;
}

} // namespace tolkoran::service
